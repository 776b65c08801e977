/*
 * Checks the start-up password by hashing the entry and looking for that digest among the stored
 * ones. Changes the password only after the old one matches the digest remembered when the window
 * opened, then writes the new digest and the current time.
 */
#include "services/admin/guvenlik.h"

#include "core/clock.h"
#include "core/sifre.h"
#include "storage/kullanicilar.h"

namespace kasa::guvenlik {

Giris girisKontrol(const QSqlDatabase &db, const QString &entry)
{
    if (entry.isEmpty())
        return Giris::BosGiris;
    // With no users stored, the result is KullaniciYok rather than Red, so the caller can tell the
    // two apart.
    if (kullanicilar::bosMu(db))
        return Giris::KullaniciYok;
    return kullanicilar::ozetVarMi(db, sifreOzeti(entry)) ? Giris::Kabul : Giris::Red;
}

QString hatirlananOzet(const QSqlDatabase &db) { return kullanicilar::birinciSifre(db).value_or(QString()); }

void sifreDegistir(const QSqlDatabase &db, const QString &eski, const QString &yeni, const QString &dogrula,
                   const QString &remembered)
{
    // The mismatch check comes first, so differing entries report SifrelerFarkli even when one of
    // them is empty.
    if (yeni != dogrula)
        throw Ret(Mesaj::SifrelerFarkli, Alan::Dogrulama);
    if (eski.isEmpty())
        throw Ret(Mesaj::EskiSifreGiriniz);
    if (yeni.isEmpty())
        throw Ret(Mesaj::YeniSifreGiriniz);
    if (dogrula.isEmpty())
        throw Ret(Mesaj::DogrulamaGiriniz);
    if (sifreOzeti(eski) != remembered)
        throw Ret(Mesaj::EskiSifreYanlis, Alan::EskiSifre);
    kullanicilar::birinciSifreyiYaz(db, sifreOzeti(yeni), Clock::instance().now());
}

} // namespace kasa::guvenlik
