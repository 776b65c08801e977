#include "services/admin/guvenlik.h"

#include "core/clock.h"
#include "core/sifre.h"
#include "storage/kullanicilar.h"

namespace kasa::guvenlik {

Giris girisKontrol(const QSqlDatabase &db, const QString &entry)
{
    if (entry.isEmpty())
        return Giris::BosGiris;
    if (kullanicilar::bosMu(db))
        return Giris::KullaniciYok;
    return kullanicilar::ozetVarMi(db, sifreOzeti(entry)) ? Giris::Kabul : Giris::Red;
}

QString hatirlananOzet(const QSqlDatabase &db) { return kullanicilar::birinciSifre(db).value_or(QString()); }

Degisim sifreDegistir(const QSqlDatabase &db, const QString &eski, const QString &yeni, const QString &dogrula,
                      const QString &remembered)
{
    using O = Degisim::Odak;
    if (yeni != dogrula)
        return {false, Mesaj::SifrelerFarkli, O::Dogrulama};
    if (eski.isEmpty())
        return {false, Mesaj::EskiSifreGiriniz, O::Yok};
    if (yeni.isEmpty())
        return {false, Mesaj::YeniSifreGiriniz, O::Yok};
    if (dogrula.isEmpty())
        return {false, Mesaj::DogrulamaGiriniz, O::Yok};
    if (sifreOzeti(eski) != remembered)
        return {false, Mesaj::EskiSifreYanlis, O::EskiSifre};
    kullanicilar::birinciSifreyiYaz(db, sifreOzeti(yeni), Clock::instance().now());
    return {true, Mesaj::Guncellendi, O::Yok};
}

} // namespace kasa::guvenlik
