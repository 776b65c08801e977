/*
 * Books, totals, lists, deletes and prints the shop's expenses, with each step resting on one or
 * two masraflar storage calls. kaydet checks the typed amount first (digits only, then parsing,
 * then the limit) and the title after it. Refusals from the engine are turned into a Ret on the
 * title field. aralikKontrol checks a filter range against tomorrow's date. giderRaporu builds a
 * streamed report whose rows are fetched in chunks keyed by the last row's id.
 */
#include "services/money/masraf.h"

#include "core/tutarsiniri.h"
#include "report/yerlesik.h"
#include "storage/girdihatasi.h"

namespace kasa::masraf {

// Both ends of the range are the same date, so the range covers a single day.
masraflar::Aralik bugun(const QDate &today) { return {today, today}; }
// No end day: from 30 days back, everything newer counts, whatever date it carries.
masraflar::Aralik sonOtuzGun(const QDate &today) { return {today.addDays(-30), QDate()}; }

Toplamlar toplamlar(const QSqlDatabase &db, const QDate &today)
{
    // Two separate total queries, today's first. For a today of 31 March, the second range starts
    // on 1 March and has no end.
    return {masraflar::toplam(db, bugun(today)), masraflar::toplam(db, sonOtuzGun(today))};
}

bool tutarGecerliMi(const QString &text)
{
    // An empty text is refused here, so an untouched field reads as an empty amount rather than as
    // zero.
    if (text.isEmpty())
        return false;
    // Only ASCII digits pass, so "12,50", "-5" and " 7" are all refused.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void kaydet(const QSqlDatabase &db, const QDate &today, const QString &baslik, const QString &aciklama,
            const QString &tutar)
{
    // The field lets only digits through; anything else (or a number too large to hold) is
    // refused like an empty amount, so nothing wrong is ever booked.
    const std::optional<Money> miktar = tutarGecerliMi(tutar) ? Money::parse(tutar) : std::nullopt;
    // The order of the checks decides the field named: with both amount and title wrong, the user
    // is sent to the amount.
    if (!miktar)
        throw Ret(Mesaj::TutarBos, Alan::Tutar);
    if (!sinir::sinirda(*miktar))
        throw Ret(sinir::tavanMesaji(QStringLiteral("Tutar")), Alan::Tutar);
    if (baslik.isEmpty())
        throw Ret(Mesaj::BaslikBos, Alan::Baslik);
    // Only GirdiHatasi is converted; any other exception passes through unchanged.
    try {
        masraflar::ekle(db, today, baslik, aciklama, *miktar);
    } catch (const GirdiHatasi &e) {
        // What the engine refused was typed: the user corrects it from the title on.
        throw Ret(e.mesaj(), Alan::Baslik);
    }
}

Sonuc<void> aralikKontrol(const QDate &bas, const QDate &bit, const QDate &today)
{
    using S = Sonuc<void>;
    // Tomorrow itself is allowed. With today the 10th, a start on the 11th passes and a start on
    // the 12th is refused.
    const QDate yarin = today.addDays(1);
    if (bas > yarin)
        return S::ret(Mesaj::BaslangicGelecek, Alan::Baslangic);
    if (bit > yarin)
        return S::ret(Mesaj::BitisGelecek, Alan::Bitis);
    // Equal dates pass as a single day. The refusal names the end field, not the start.
    if (bas > bit)
        return S::ret(Mesaj::BaslangicSonra, Alan::Bitis);
    return S();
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

rapor::Rapor giderRaporu(const QSqlDatabase &db, const masraflar::Aralik &aralik)
{
    // The lambda captures a copy of the handle and the range by value, because it runs later,
    // while pages are laid out, after this function has returned.
    const QSqlDatabase baglanti = db;
    // An invalid sonKimlik means the first chunk, read from the start; otherwise reading continues
    // after that id. An empty chunk leaves sonAnahtar unset.
    auto oku = [baglanti, aralik](const QVariant &sonKimlik, int adet) {
        rapor::ParcaliKaynak::Parca p;
        const QList<masraflar::Gider> giderler = masraflar::parca(
            baglanti, aralik, sonKimlik.isValid() ? std::optional<qint64>(sonKimlik.toLongLong()) : std::nullopt, adet);
        for (const masraflar::Gider &g : giderler)
            p.satirlar.append({g.kimlik, g.tarih, g.adi, g.aciklama, QVariant::fromValue(g.miktar)});
        if (!giderler.isEmpty())
            p.sonAnahtar = giderler.last().kimlik;
        return p;
    };
    auto t = std::make_shared<const rapor::ParcaliKaynak>(
        QStringList{QStringLiteral("Kimlik"), QStringLiteral("Tarih"), QStringLiteral("GiderAdi"),
                    QStringLiteral("GiderAciklamasi"), QStringLiteral("Miktar")},
        int(masraflar::sayi(db, aralik)), oku);
    rapor::Rapor r = rapor::yerlesik::rapor(QStringLiteral("frxReportMASRAFGIDERLER"));
    // Binds the chunked source to the dataset name of the built-in report; setAkisli turns on the
    // part-at-a-time reading.
    r.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"), t);
    r.setAkisli(true);
    return r;
}

} // namespace kasa::masraf
