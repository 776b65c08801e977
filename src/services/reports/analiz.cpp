/*
 * Maps a period button to a date range and to the two windows' title texts, and builds the figures
 * of the two period windows from the storage layer's order, movement and finance summaries. Each
 * builder runs its own queries on the range it is given, so callers first get the range from
 * donemAraligi and then pass it to satisTahsilatAnalizi or donemRaporu. The two builders share the
 * order summary and the top lists but differ in where collections come from and in whether
 * payments are added back.
 */
#include "services/reports/analiz.h"
#include "storage/masraflar.h"

namespace kasa::raporlar {

Aralik donemAraligi(Donem d, const QDate &today, const Aralik &secili)
{
    switch (d) {
    case Donem::Bugun:
        return {today, today};
    case Donem::Dun:
        return {today.addDays(-1), today.addDays(-1)};
    case Donem::BuHafta:
        // dayOfWeek(): Monday 1 ... Sunday 7.
        return {today.addDays(1 - today.dayOfWeek()), today};
    case Donem::BuAy:
        // From the first of the current month up to today, so on the 1st the range is a single
        // day.
        return {QDate(today.year(), today.month(), 1), today};
    case Donem::TumZamanlar:
        return {IlkGun, today};
    case Donem::TarihAraligi:
        return secili;
    }
    // Reached only for a value outside the enum; the picked range is given back as for
    // TarihAraligi.
    return secili;
}

QString analizBasligi(Donem d)
{
    switch (d) {
    case Donem::Bugun: return QStringLiteral("Bugünün Satış ve Tahsilat Analizi");
    case Donem::Dun: return QStringLiteral("Dünün Satış ve Tahsilat Analizi");
    case Donem::BuHafta: return QStringLiteral("Bu Haftanın Satış ve Tahsilat Analizi");
    case Donem::BuAy: return QStringLiteral("Bu Ayın Satış ve Tahsilat Analizi");
    case Donem::TumZamanlar: return QStringLiteral("Tüm Zamanların Satış ve Tahsilat Analizi");
    case Donem::TarihAraligi: return QStringLiteral("Tarih Aralığı Satış ve Tahsilat Analizi");
    }
    // An empty title for a value outside the enum.
    return {};
}

QString raporAltBasligi(Donem d)
{
    switch (d) {
    case Donem::Bugun: return QStringLiteral("BUGÜNÜN RAPORU");
    case Donem::Dun: return QStringLiteral("DÜNÜN RAPORU");
    case Donem::BuHafta: return QStringLiteral("BU HAFTANIN RAPORU");
    case Donem::BuAy: return QStringLiteral("BU AYIN RAPORU");
    case Donem::TumZamanlar: return QStringLiteral("TÜM ZAMANLARIN RAPORU");
    case Donem::TarihAraligi: return QStringLiteral("TARİH ARALIĞI RAPORU");
    }
    return {};
}

QString tutarMetni(Money m) { return m.toPattern(); }

SatisTahsilatAnalizi satisTahsilatAnalizi(const QSqlDatabase &db, const Aralik &a)
{
    const analiz::SiparisOzeti s = analiz::siparisler(db, a);
    const analiz::HareketOzeti h = analiz::hareketler(db, a);
    SatisTahsilatAnalizi r;
    r.fisSayisi = s.fisSayisi;
    r.satisTutar = s.tutar;
    r.indirim = s.indirim;
    r.tahsilat = h.tahsilat;
    r.odeme = h.odeme;
    // Example: turnover 1000, collections 600, payments 100 gives an open account of 1000 − 600 +
    // 100 = 500.
    r.acikHesap = h.ciro - h.tahsilat.toplam() + h.odeme.toplam();
    r.enCokIslem = analiz::enCokIslem(db, a);
    r.enCokMusteri = analiz::enCokMusteri(db, a);
    return r;
}

DonemRaporu donemRaporu(const QSqlDatabase &db, const Aralik &a)
{
    const analiz::SiparisOzeti s = analiz::siparisler(db, a);
    const analiz::HareketOzeti h = analiz::hareketler(db, a);
    const analiz::FinansOzeti f = analiz::finans(db, a);
    DonemRaporu r;
    r.fisSayisi = s.fisSayisi;
    r.satisTutar = s.tutar;
    // The discount adds what Finans records on collections to the orders' own discount, so it can
    // exceed SatisTahsilatAnalizi::indirim for the same range.
    r.indirim = f.indirim + s.indirim;
    // Example: turnover 1000 and Finans collections 600 give 400, whatever the payments were.
    r.acikHesap = h.ciro - f.tahsilat.toplam();
    r.tahsilat = f.tahsilat;
    r.toplamOdenen = h.odeme.toplam();
    r.masraf = masraflar::toplam(db, {a.bas, a.bit});
    // Example: sales 1000 and expenses 150 give a cash figure of 850; collections and payments
    // play no part.
    r.kasa = s.tutar - r.masraf;
    r.enCokIslem = analiz::enCokIslem(db, a);
    r.enCokMusteri = analiz::enCokMusteri(db, a);
    return r;
}

QList<DonemRaporu::Dilim> DonemRaporu::dilimler() const
{
    // The last four slices split the Finans collections by type, so together they equal
    // tahsilat.toplam().
    return {{QStringLiteral("Ciro"), satisTutar},
            {QStringLiteral("İndirim"), indirim},
            {QStringLiteral("Açık Hesap"), acikHesap},
            {QStringLiteral("Nakit"), tahsilat.nakit},
            {QStringLiteral("Kart"), tahsilat.kart},
            {QStringLiteral("Havale/EFT"), tahsilat.havaleEft},
            {QStringLiteral("Diğer"), tahsilat.diger}};
}

} // namespace kasa::raporlar
