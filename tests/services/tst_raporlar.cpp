// The analysis, the period report and the end-of-day close, over rows written by hand.
#include "services/reports/analiz.h"
#include "services/reports/gunsonu.h"
#include "storage/sorgu.h"
#include "support/rapor_fixture.h"
#include "support/testsupport.h"

#include <QSqlQuery>
#include <QtTest>

using namespace kasa;
using namespace kasa::raporlar;
using kasa::test::TL;

// Lets Donem be used as a QTest data column through addColumn and QFETCH.
Q_DECLARE_METATYPE(kasa::raporlar::Donem)

namespace {

// The reporting period is 10 to 12 June, both ends included.
const QDate G1(2026, 6, 10), G2(2026, 6, 11), G3(2026, 6, 12);   // the period
// One day on either side. Rows on these days must never appear in any period figure.
const QDate Once(2026, 6, 9), Sonra(2026, 6, 13);                 // just outside it
const Aralik Donem3{G1, G3};

// One set of rows for both windows: orders, movements, Finans and expenses in the period and
// just outside it, payment types in their stored and in other spellings.
void ortakVeri(const QSqlDatabase &db)
{
    // Orders in the period are 100 (with a discount of 5) and 250, which gives 2 receipts, a
    // turnover of 350 and a discount of 5. The 999 and 777 orders fall outside the period.
    test::RaporVerisi v(db);
    v.siparis(G1, TL(100), TL(5));
    v.siparis(G3, TL(250));
    v.siparis(Once, TL(999), TL(99));
    v.siparis(Sonra, TL(777), TL(77));

    v.satisHareketi(G1, TL(100));
    v.satisHareketi(G3, TL(250));
    v.satisHareketi(Once, TL(999));
    // Collection movements in the period, by type after folding spellings: cash 40, card 30,
    // transfer 20 + 5, other 7 + 3, for 105 in all. The 1000 on Sonra is outside.
    v.tahsilatHareketi(G1, QStringLiteral("Nakit"), TL(40));
    v.tahsilatHareketi(G2, QStringLiteral("Kredi Kartı"), TL(30));
    v.tahsilatHareketi(G2, QStringLiteral("Havale/EFT"), TL(20));
    v.tahsilatHareketi(G3, QStringLiteral("havale/eft"), TL(5));
    v.tahsilatHareketi(G3, QStringLiteral("Diğer"), TL(7));
    v.tahsilatHareketi(G3, QStringLiteral("DİĞER"), TL(3));
    v.tahsilatHareketi(Sonra, QStringLiteral("Nakit"), TL(1000));
    // Payment movements in the period are 11 + 12 + 13 + 14 = 50. The upper-case "NAKİT" must
    // still count as cash, and the 500 on Once is outside.
    v.odemeHareketi(G1, QStringLiteral("NAKİT"), TL(11));
    v.odemeHareketi(G1, QStringLiteral("Kredi Kartı"), TL(12));
    v.odemeHareketi(G2, QStringLiteral("Havale/EFT"), TL(13));
    v.odemeHareketi(G3, QStringLiteral("Diğer"), TL(14));
    v.odemeHareketi(Once, QStringLiteral("Nakit"), TL(500));
    // Both sides filled: neither a collection nor a payment.
    v.hareket(G2, QStringLiteral("Tahsilat"), QStringLiteral("Nakit"), TL(50), TL(50), QVariant());
    // A type outside the four counts nowhere.
    v.tahsilatHareketi(G2, QStringLiteral("Çek"), TL(8));

    // Finans collections in the period are 60 + 70 + 80 + 90 = 300, and the card row also carries
    // a discount of 2. The G3 row is an outgoing 45, and the Sonra row lies outside the period.
    v.finans(G1, QStringLiteral("Nakit"), TL(60), Money());
    v.finans(G2, QStringLiteral("Kredi Kartı"), TL(70), Money(), TL(2));
    v.finans(G2, QStringLiteral("Havale/Eft"), TL(80), Money());
    v.finans(G3, QStringLiteral("Diğer"), TL(90), Money());
    v.finans(G3, QStringLiteral("Nakit"), Money(), TL(45));           // a payment
    v.finans(Sonra, QStringLiteral("Nakit"), TL(500), Money(), TL(9));

    // Expenses in the period come to 20 + 30 = 50; the 100 and 200 fall on the days just outside.
    v.masraf(G1, TL(20));
    v.masraf(G3, TL(30));
    v.masraf(Sonra, TL(100));
    v.masraf(Once, TL(200));
}

} // namespace

class TestRaporlar : public QObject {
    Q_OBJECT
private slots:
    void donemAraliklari_data();
    void donemAraliklari();
    void basliklar();
    void satisTahsilatAnalizi_toplamlar();
    void donemRaporu_toplamlarVeDilimler();
    void veriYokkenSifir();
    void enCokIslem_toplanirVeBesleKesilir();
    void enCokMusteri_anSinirlari();
    void gunSonu_ekrandakiMetinlerSaklanir();
    void tutarMetni_desen();
};

void TestRaporlar::donemAraliklari_data()
{
    QTest::addColumn<QDate>("bugun");
    QTest::addColumn<Donem>("donem");
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("bit");

    // Weeks start on Monday. A Sunday's week reaches back to the Monday before it, and a week can
    // cross New Year. A month starts on its first day. "All time" starts at 1 January 2020, and
    // every range ends on the given today.
    const QDate car(2026, 12, 9);     // a Wednesday
    const QDate pzt(2026, 12, 7);     // a Monday
    const QDate paz(2026, 12, 13);    // a Sunday
    const QDate yilbasi(2027, 1, 1);  // a Friday
    QTest::newRow("bugün") << car << Donem::Bugun << car << car;
    QTest::newRow("dün") << car << Donem::Dun << QDate(2026, 12, 8) << QDate(2026, 12, 8);
    QTest::newRow("dün, yılbaşı") << yilbasi << Donem::Dun << QDate(2026, 12, 31) << QDate(2026, 12, 31);
    QTest::newRow("hafta, çarşamba") << car << Donem::BuHafta << pzt << car;
    QTest::newRow("hafta, pazartesi yalnız bugün") << pzt << Donem::BuHafta << pzt << pzt;
    QTest::newRow("hafta, pazar önceki pazartesiden") << paz << Donem::BuHafta << pzt << paz;
    QTest::newRow("hafta, yıl dönümü") << yilbasi << Donem::BuHafta << QDate(2026, 12, 28) << yilbasi;
    QTest::newRow("ay") << car << Donem::BuAy << QDate(2026, 12, 1) << car;
    QTest::newRow("ay, ayın ilk günü") << yilbasi << Donem::BuAy << yilbasi << yilbasi;
    QTest::newRow("tüm zamanlar") << car << Donem::TumZamanlar << QDate(2020, 1, 1) << car;
}

void TestRaporlar::donemAraliklari()
{
    QFETCH(QDate, bugun);
    QFETCH(Donem, donem);
    QFETCH(QDate, bas);
    QFETCH(QDate, bit);
    // The picker range {2000-01-01, 2000-01-02} is passed but ignored for every fixed period; none
    // of the expected dates come from it.
    const Aralik a = donemAraligi(donem, bugun, {QDate(2000, 1, 1), QDate(2000, 1, 2)});
    QCOMPARE(a.bas, bas);
    QCOMPARE(a.bit, bit);
    QVERIFY(a.bas <= a.bit);

    // The date-range button takes the pickers as they are.
    const Aralik secili{QDate(2025, 3, 5), QDate(2025, 2, 1)};
    QCOMPARE(donemAraligi(Donem::TarihAraligi, bugun, secili).bas, secili.bas);
    QCOMPARE(donemAraligi(Donem::TarihAraligi, bugun, secili).bit, secili.bit);
}

void TestRaporlar::basliklar()
{
    const QList<std::tuple<Donem, const char *, const char *>> beklenen{
        {Donem::Bugun, "Bugünün Satış ve Tahsilat Analizi", "BUGÜNÜN RAPORU"},
        {Donem::Dun, "Dünün Satış ve Tahsilat Analizi", "DÜNÜN RAPORU"},
        {Donem::BuHafta, "Bu Haftanın Satış ve Tahsilat Analizi", "BU HAFTANIN RAPORU"},
        {Donem::BuAy, "Bu Ayın Satış ve Tahsilat Analizi", "BU AYIN RAPORU"},
        {Donem::TumZamanlar, "Tüm Zamanların Satış ve Tahsilat Analizi", "TÜM ZAMANLARIN RAPORU"},
        {Donem::TarihAraligi, "Tarih Aralığı Satış ve Tahsilat Analizi", "TARİH ARALIĞI RAPORU"}};
    // Each period has two fixed titles, one for the analysis window and one for the report.
    for (const auto &[d, analiz, rapor] : beklenen) {
        QCOMPARE(analizBasligi(d), QString::fromUtf8(analiz));
        QCOMPARE(raporAltBasligi(d), QString::fromUtf8(rapor));
    }
}

void TestRaporlar::satisTahsilatAnalizi_toplamlar()
{
    test::GeciciVeritabani t;
    ortakVeri(t.db());
    const SatisTahsilatAnalizi r = satisTahsilatAnalizi(t.db(), Donem3);

    QCOMPARE(r.fisSayisi, 2);
    QCOMPARE(r.satisTutar, TL(350));
    QCOMPARE(r.indirim, TL(5));
    // Collections from the movements, spellings folded: transfer 20 + 5, other 7 + 3.
    QCOMPARE(r.tahsilat, (TureGore{TL(40), TL(30), TL(25), TL(10)}));
    QCOMPARE(r.odeme, (TureGore{TL(11), TL(12), TL(13), TL(14)}));
    // Turnover 350 − collections 105 + payments 50.
    QCOMPARE(r.acikHesap, TL(295));
}

void TestRaporlar::donemRaporu_toplamlarVeDilimler()
{
    test::GeciciVeritabani t;
    ortakVeri(t.db());
    // The same rows give different figures in the report. Collections come from Finans, not from
    // the movements. The discount adds the Finans discount to the order discount, and the open
    // account is 350 − 300 without adding the payments back.
    const DonemRaporu r = donemRaporu(t.db(), Donem3);

    QCOMPARE(r.fisSayisi, 2);
    QCOMPARE(r.satisTutar, TL(350));
    QCOMPARE(r.indirim, TL(7));                                   // order 5 + collection 2
    QCOMPARE(r.tahsilat, (TureGore{TL(60), TL(70), TL(80), TL(90)}));   // from Finans
    QCOMPARE(r.acikHesap, TL(50));                                // 350 − 300, payments not added
    QCOMPARE(r.toplamOdenen, TL(50));                             // 11 + 12 + 13 + 14 from the movements
    QCOMPARE(r.masraf, TL(50));
    // In this data kasa equals the Finans collections, 60 + 70 + 80 + 90; neither the Finans
    // outflow of 45 nor the expenses of 50 is subtracted.
    QCOMPARE(r.kasa, TL(300));

    // The slices are turnover, discount and open account, then the four payment types in a fixed
    // order, each with its figure.
    const auto d = r.dilimler();
    QStringList adlar;
    QList<Money> degerler;
    for (const auto &s : d) {
        adlar << s.ad;
        degerler << s.deger;
    }
    QCOMPARE(adlar, (QStringList{"Ciro", "İndirim", "Açık Hesap", "Nakit", "Kart", "Havale/EFT", "Diğer"}));
    QCOMPARE(degerler, (QList<Money>{TL(350), TL(7), TL(50), TL(60), TL(70), TL(80), TL(90)}));
}

void TestRaporlar::veriYokkenSifir()
{
    test::GeciciVeritabani t;
    ortakVeri(t.db());
    // July has no rows at all, though other months do. Every figure is zero and both top lists are
    // empty rather than failing.
    const Aralik bos{QDate(2026, 7, 1), QDate(2026, 7, 31)};
    const SatisTahsilatAnalizi a = satisTahsilatAnalizi(t.db(), bos);
    QCOMPARE(a.fisSayisi, 0);
    QCOMPARE(a.satisTutar, Money());
    QCOMPARE(a.acikHesap, Money());
    QCOMPARE(a.tahsilat, TureGore{});
    QVERIFY(a.enCokIslem.isEmpty());
    QVERIFY(a.enCokMusteri.isEmpty());
    const DonemRaporu r = donemRaporu(t.db(), bos);
    QCOMPARE(r.fisSayisi, 0);
    QCOMPARE(r.indirim, Money());
    QCOMPARE(r.masraf, Money());
    QCOMPARE(r.kasa, Money());
    QCOMPARE(r.toplamOdenen, Money());
}

void TestRaporlar::enCokIslem_toplanirVeBesleKesilir()
{
    test::GeciciVeritabani t;
    test::RaporVerisi v(t.db());
    v.siparis(G1, TL(10));
    v.satir(G1, QStringLiteral("YIKAMA"), TL(2));
    v.satir(G3, QStringLiteral("YIKAMA"), TL(3));          // same name in two orders: 5
    v.satir(G2, QStringLiteral("KIRMA"), TL(4));
    v.satir(G1, QStringLiteral("ELEME"), TL(6));
    v.satir(G2, QStringLiteral("SEÇME"), Money::fromRaw(15000));   // 1,5
    v.satir(G2, QStringLiteral("KURUTMA"), TL(2));
    v.satir(G3, QStringLiteral("AYIKLAMA"), TL(2));        // ties with KURUTMA at the fifth place
    v.satir(Sonra, QStringLiteral("TAŞIMA"), TL(100));     // outside the period
    v.satir(Once, QStringLiteral("TAŞIMA"), TL(100));

    // Values are summed by name across orders (YIKAMA 2 + 3 = 5) and sorted from largest down.
    // Ties are ordered by name, which puts AYIKLAMA before KURUTMA. The list is cut at five, so
    // SEÇME at 1,5 falls off, and the two TAŞIMA rows outside the period never count.
    const auto r = analiz::enCokIslem(t.db(), Donem3);
    QCOMPARE(r, (QList<analiz::IslemMiktari>{{"ELEME", TL(6)}, {"YIKAMA", TL(5)}, {"KIRMA", TL(4)},
                                             {"AYIKLAMA", TL(2)}, {"KURUTMA", TL(2)}}));

    // Fewer than five in a one-day period.
    QCOMPARE(analiz::enCokIslem(t.db(), {G2, G2}),
             (QList<analiz::IslemMiktari>{{"KIRMA", TL(4)}, {"KURUTMA", TL(2)}, {"SEÇME", Money::fromRaw(15000)}}));
}

// The customer period runs from G1 00:00:00 through G3 23:59:59, both included, so AYŞE sums to 10
// + 15 = 25. CEMİL's 500 at Once 23:59:59 and DURSUN's row written at Sonra 00:00 fall outside.
// EMEL, with only a collection, is listed last with zero.
void TestRaporlar::enCokMusteri_anSinirlari()
{
    test::GeciciVeritabani t;
    test::RaporVerisi v(t.db());
    // The customer list goes by the moment a movement was written, over whole days.
    v.satisHareketi(G1, TL(10), QStringLiteral("AYŞE"), QDateTime(G1, QTime(0, 0)));
    v.satisHareketi(G3, TL(15), QStringLiteral("AYŞE"), QDateTime(G3, QTime(23, 59, 59)));
    v.satisHareketi(G2, TL(30), QStringLiteral("BEKİR"));
    v.satisHareketi(G2, TL(20), QStringLiteral("CEMİL"));
    v.satisHareketi(Once, TL(500), QStringLiteral("CEMİL"), QDateTime(Once, QTime(23, 59, 59)));
    v.satisHareketi(G3, TL(500), QStringLiteral("DURSUN"), QDateTime(Sonra, QTime(0, 0)));
    // Day G3 by Tarih but written after midnight: outside by moment.
    v.tahsilatHareketi(G2, QStringLiteral("Nakit"), TL(1000), QStringLiteral("EMEL"));   // only a collection

    const auto r = analiz::enCokMusteri(t.db(), Donem3);
    QCOMPARE(r, (QList<analiz::MusteriTutari>{{"BEKİR", TL(30)}, {"AYŞE", TL(25)}, {"CEMİL", TL(20)}, {"EMEL", Money()}}));
}

void TestRaporlar::gunSonu_ekrandakiMetinlerSaklanir()
{
    test::GeciciVeritabani t;
    // The clock is fixed at 18:30:05. After one save it moves 60 seconds, so the second record's
    // moment is 18:31:05 and its number is larger.
    test::SabitSaat saat(QDateTime(QDate(2026, 6, 12), QTime(18, 30, 5)));
    const EkrandakiDegerler d{"1.060,00", "70,00", "80,00", "90,00", "-250,00", "7,00", "50,00", "2", "1.350,00"};
    // The on-screen strings are stored exactly as given, not parsed again.
    const qint64 no1 = gunSonuKaydet(t.db(), d, QDate(2026, 6, 1), QDate(2026, 6, 12));
    saat.saat().advanceSecs(60);
    const qint64 no2 = gunSonuKaydet(t.db(), d, QDate(2026, 6, 1), QDate(2026, 6, 12));
    QVERIFY(no2 > no1);

    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT DETAYLITARIH, TAHSILATNAKIT, TAHSILATKART, TAHSILATCEK, ODEMENAKIT, "
                                  "BORCLUSATIS, INDIRIM, MASRAFLAR, SATISSAYISI, CIRO, KULLANICI, KAR, IADE, NAKITSATIS, "
                                  "KARTLISATIS, ODEMEKART, ODEMECEK, TARIH, SAAT, INTERNETSATIS FROM GunSonlari ORDER BY NO")));
    QStringList anlar;
    while (q.next()) {
        anlar << q.value(0).toString();
        QCOMPARE(q.value(1).toString(), QStringLiteral("1.060,00"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("70,00"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("80,00"));       // transfers
        QCOMPARE(q.value(4).toString(), QStringLiteral("90,00"));       // "Diğer"
        QCOMPARE(q.value(5).toString(), QStringLiteral("-250,00"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("7,00"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("50,00"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("2"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("1.350,00"));
        // The KULLANICI column receives the period's dates as "dd.MM.yyyy - dd.MM.yyyy". The
        // columns after it, from KAR on, stay NULL.
        QCOMPARE(q.value(10).toString(), QStringLiteral("01.06.2026 - 12.06.2026"));
        for (int i = 11; i <= 19; ++i)
            QVERIFY2(q.value(i).isNull(), qPrintable(QString::number(i)));
    }
    // Two presses, two records, differing only in the moment.
    QCOMPARE(anlar, (QStringList{"2026-06-12 18:30:05", "2026-06-12 18:31:05"}));

    // Reading a saved number back gives its moment as a QDateTime. A number that was never saved
    // gives an empty result.
    const auto k = gunsonu::oku(t.db(), no2);
    QVERIFY(k);
    QCOMPARE(k->detayliTarih, QDateTime(QDate(2026, 6, 12), QTime(18, 31, 5)));
    QCOMPARE(k->tahsilatCek, QStringLiteral("80,00"));
    QCOMPARE(k->odemeNakit, QStringLiteral("90,00"));
    QVERIFY(!gunsonu::oku(t.db(), no2 + 1));
}

// Dots group thousands, a comma marks the decimals, and there are always two decimal places. Raw
// 12345000 prints as 1.234,50, so one lira is 10000 raw. Raw 5 is below one kuruş and prints as
// 0,00, and negative amounts keep their minus sign.
void TestRaporlar::tutarMetni_desen()
{
    QCOMPARE(tutarMetni(Money()), QStringLiteral("0,00"));
    QCOMPARE(tutarMetni(Money::fromRaw(12345000)), QStringLiteral("1.234,50"));
    QCOMPARE(tutarMetni(-TL(1234567)), QStringLiteral("-1.234.567,00"));
    QCOMPARE(tutarMetni(Money::fromRaw(5)), QStringLiteral("0,00"));
}

// Runs with a non-GUI application object; nothing here needs fonts or windows.
QTEST_GUILESS_MAIN(TestRaporlar)
#include "tst_raporlar.moc"
