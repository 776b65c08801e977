#include "services/money/masraf.h"

#include "core/tutarsiniri.h"
#include "storage/hata.h"

namespace kasa::masraf {

masraflar::Aralik bugun(const QDate &today) { return {today, today}; }
// No end day: from 30 days back, everything newer counts, whatever date it carries.
masraflar::Aralik sonOtuzGun(const QDate &today) { return {today.addDays(-30), QDate()}; }

Toplamlar toplamlar(const QSqlDatabase &db, const QDate &today)
{
    return {masraflar::toplam(db, bugun(today)), masraflar::toplam(db, sonOtuzGun(today))};
}

bool tutarGecerliMi(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

Sonuc kaydet(const QSqlDatabase &db, const QDate &today, const QString &baslik, const QString &aciklama,
             const QString &tutar)
{
    // The field lets only digits through; anything else (or a number too large to hold) is
    // refused like an empty amount, so nothing wrong is ever booked.
    const std::optional<Money> miktar = tutarGecerliMi(tutar) ? Money::parse(tutar) : std::nullopt;
    if (!miktar)
        return {false, Mesaj::TutarBos, Sonuc::Odak::Tutar};
    if (!sinir::sinirda(*miktar))
        return {false, sinir::tavanMesaji(QStringLiteral("Tutar")), Sonuc::Odak::Tutar};
    if (baslik.isEmpty())
        return {false, Mesaj::BaslikBos, Sonuc::Odak::Baslik};
    try {
        masraflar::ekle(db, today, baslik, aciklama, *miktar);
    } catch (const VeritabaniHatasi &e) {
        return {false, e.mesaj(), Sonuc::Odak::Baslik};
    }
    return {true, Mesaj::Kaydedildi, Sonuc::Odak::Yok};
}

Sonuc aralikKontrol(const QDate &bas, const QDate &bit, const QDate &today)
{
    const QDate yarin = today.addDays(1);
    if (bas > yarin)
        return {false, Mesaj::BaslangicGelecek, Sonuc::Odak::Baslangic};
    if (bit > yarin)
        return {false, Mesaj::BitisGelecek, Sonuc::Odak::Bitis};
    if (bas > bit)
        return {false, Mesaj::BaslangicSonra, Sonuc::Odak::Bitis};
    return {true, QString(), Sonuc::Odak::Yok};
}

Money aralikToplami(const QSqlDatabase &db, const QDate &bas, const QDate &bit)
{
    return masraflar::toplam(db, {bas, bit});
}

bool sil(const QSqlDatabase &db, qint64 kimlik) { return masraflar::sil(db, kimlik); }

QList<masraflar::Gider> liste(const QSqlDatabase &db, const masraflar::Aralik &aralik)
{
    return masraflar::liste(db, aralik);
}

} // namespace kasa::masraf
