// The order lists: what each search, filter and sort selects, how the rows show, the totals,
// and that a long list is read as it is scrolled.
#include "storage/gecmis.h"
#include "storage/iptal.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"
#include "storage/teslim.h"
#include "support/siparis_fixture.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"

#include <QtTest>

using namespace kasa;
using test::SiparisOrnegi;
using test::siparisEkle;

namespace {

// Builds a moment on day d of June 2025, at 10:00 unless an hour is given, so an(14, 9) is 14 June
// 2025 09:00 and an(12, 15, 30) is 12 June 15:30.
QDateTime an(int d, int h = 10, int m = 0, int s = 0) { return QDateTime(QDate(2025, 6, d), QTime(h, m, s)); }

// Reads HizmetNo from every row the model reports, in display order, through ListeModeli::alan. On
// a model read in chunks these are only the rows read so far, so a test that needs every row must
// fetch them first.
QList<qint64> hizmetNolari(const ListeModeli &m)
{
    QList<qint64> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.alan(r, QStringLiteral("HizmetNo")).toLongLong();
    return out;
}

// Collects the display text of one column, row by row, so the formatting the view shows for dates
// and money is what gets compared.
QStringList sutun(const QAbstractItemModel &m, int col)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, col).data().toString();
    return out;
}

// Collects the horizontal header texts in column order.
QStringList basliklar(const QAbstractItemModel &m)
{
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace

// Each slot builds its own test::GeciciVeritabani and fills it itself. Orders added without a
// HizmetNo get 7000001, 7000002 and 7000003 in the order they are added, and some expected lists
// rely on this.
class TestSiparisListeleri : public QObject {
    Q_OBJECT
private slots:
    void gecmisHerSiparisEskidenYeniye();
    void gecmisAramalari_data();
    void gecmisAramalari();
    void gecmisOzetiVeTarihSuzgeci();
    void gecmisUzunListeParcaParcaOkunur();
    void iptalKopyasi();
    void iptalListesiVeAramalari_data();
    void iptalListesiVeAramalari();
    void iptalTarihSuzgeciIptalGununeBakar();
    void teslimGunleriVeAralik();
    void teslimIslemleri();
};

// Three orders are added out of date order, each with a different flag set (delivered, paid,
// ready). a is 7000001 on 14 June, b is 7000002 on 12 June and c is 7000003 on 13 June, so oldest
// first gives 7000002, 7000003, 7000001.
void TestSiparisListeleri::gecmisHerSiparisEskidenYeniye()
{
    test::GeciciVeritabani t;
    SiparisOrnegi a;
    a.verilis = an(14, 9);
    // The amount is written with a decimal comma. parse yields an optional, and the amount shows
    // as "1.234,50", with a dot between thousands and two decimals.
    a.tutar = Money::parse(QStringLiteral("1234,5")).value();
    a.not_ = QStringLiteral("ACELE");
    a.teslimat = 1;
    siparisEkle(t.db(), a);
    SiparisOrnegi b;
    b.verilis = an(12, 15, 30);
    b.ad = QStringLiteral("VELİ");
    b.paraAlindi = 1;
    siparisEkle(t.db(), b);
    SiparisOrnegi c;
    // Exactly midnight: the date column then shows the day alone, "13.06.2025", while the other
    // rows carry their hour and minute.
    c.verilis = QDateTime(QDate(2025, 6, 13), QTime(0, 0));
    c.hazir = 1;
    siparisEkle(t.db(), c);

    gecmis::GecmisModeli m(t.db());
    m.goster(gecmis::Arama::hepsi());
    // Paid, delivered and ready orders alike, oldest first.
    QCOMPARE(hizmetNolari(m), (QList<qint64>{7000002, 7000003, 7000001}));
    QCOMPARE(basliklar(m), (QStringList{"İşlemTarihi", "MusteriAdi", "Telefon", "Fiş No", "Tutar", "Siparis Notu"}));
    QCOMPARE(sutun(m, gecmis::GecmisModeli::VerilisTarihi),
             (QStringList{"12.06.2025 15:30", "13.06.2025", "14.06.2025 09:00"}));
    // b and c keep the fixture's amount, which shows as "100,00".
    QCOMPARE(sutun(m, gecmis::GecmisModeli::Tutar), (QStringList{"100,00", "100,00", "1.234,50"}));
    QCOMPARE(m.index(2, gecmis::GecmisModeli::SiparisNotu).data().toString(), QStringLiteral("ACELE"));
    // The receipt-number column is centred through the alignment role.
    QCOMPARE(m.index(0, gecmis::GecmisModeli::HizmetNo).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Row 2 is a, the order with teslimat = 1, so TeslimEdildiRolu reports it delivered. Row 0 is
    // b, which is only paid.
    QCOMPARE(m.index(2, 0).data(ListeModeli::TeslimEdildiRolu).toBool(), true);
    QCOMPARE(m.index(0, 0).data(ListeModeli::TeslimEdildiRolu).toBool(), false);
    // islemID gives the row's database id, which is separate from the receipt number.
    QVERIFY(m.islemID(0) > 0);
}

// Each row holds the field searched, the text, and the receipt numbers expected in the order the
// list shows them.
void TestSiparisListeleri::gecmisAramalari_data()
{
    QTest::addColumn<int>("alan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QList<qint64>>("beklenen");
    using A = gecmis::Arama::Alan;
    // Orders: 7000001 ALİ CAN 05321112233, 7000002 IŞIK KAYA 05554443322, 7000070 ışık 05321110000,
    //         7000100 O'NEIL 05001234567, 7000101 A_B 05009999999
    QTest::newRow("fiş no parçası") << int(A::FisNo) << "70" << QList<qint64>{7000001, 7000002, 7000070, 7000100, 7000101};
    // "00" occurs in every receipt number, so all five come back, in ascending number order.
    QTest::newRow("fiş no sıralı") << int(A::FisNo) << "00" << QList<qint64>{7000001, 7000002, 7000070, 7000100, 7000101};
    // Of the five numbers, only 7000070 contains "070"; 7000100 and 7000001 do not.
    QTest::newRow("fiş no sonu") << int(A::FisNo) << "070" << QList<qint64>{7000070};
    QTest::newRow("fiş no yok") << int(A::FisNo) << "999" << QList<qint64>{};
    // Matches by telephone prefix and sorts by telephone. 05321110000 comes before 05321112233, so
    // 7000070 precedes 7000001.
    QTest::newRow("telefon, telefona göre") << int(A::Telefon) << "0532111" << QList<qint64>{7000070, 7000001};
    // Upper-case "IŞIK" also finds lower-case "ışık", so the name match ignores case and maps the
    // Turkish dotless ı to I.
    QTest::newRow("ad, büyük küçük Türkçe") << int(A::MusteriAdi) << "IŞIK" << QList<qint64>{7000002, 7000070};
    // The apostrophe travels as data and matches like any other letter.
    QTest::newRow("ad, kesme işareti") << int(A::MusteriAdi) << "O'NE" << QList<qint64>{7000100};
    // The underscore is matched literally. Taken as a one-character wildcard, "A_" would also
    // match "ALİ CAN" and "IŞIK KAYA".
    QTest::newRow("ad, alt çizgi harfiyen") << int(A::MusteriAdi) << "A_" << QList<qint64>{7000101};
    QTest::newRow("ad, İ ile I ayrı") << int(A::MusteriAdi) << "ALI" << QList<qint64>{};
}

// For each row of the table above, checks both the list and the summary count over one shared set
// of five orders.
void TestSiparisListeleri::gecmisAramalari()
{
    QFETCH(int, alan);
    QFETCH(QString, metin);
    QFETCH(QList<qint64>, beklenen);
    test::GeciciVeritabani t;
    auto ekle = [&](qint64 no, const char *ad, const char *tel) {
        SiparisOrnegi o;
        o.hizmetNo = no;
        o.ad = QString::fromUtf8(ad);
        o.telefon = QString::fromLatin1(tel);
        siparisEkle(t.db(), o);
    };
    // The orders are added out of number and name order, so any order in the result comes from the
    // model's query and not from insertion.
    ekle(7000101, "A_B", "05009999999");
    ekle(7000001, "ALİ CAN", "05321112233");
    ekle(7000070, "ışık", "05321110000");
    ekle(7000002, "IŞIK KAYA", "05554443322");
    ekle(7000100, "O'NEIL", "05001234567");

    gecmis::GecmisModeli m(t.db());
    // The search is built from the row's field and text, and no date range is given.
    m.goster({gecmis::Arama::Alan(alan), metin});
    QCOMPARE(hizmetNolari(m), beklenen);
    // The summary for the same search must count exactly the rows listed.
    QCOMPARE(gecmis::ozet(t.db(), {gecmis::Arama::Alan(alan), metin}).fisSayisi, qint64(beklenen.size()));
}

// Checks how ozet splits amounts into unpaid and paid. Also checks that a date range includes both
// of its end days and leaves delivered orders out.
void TestSiparisListeleri::gecmisOzetiVeTarihSuzgeci()
{
    test::GeciciVeritabani t;
    auto ekle = [&](const char *ad, int gun, QTime saat, int tutar, int odendi, int teslim) {
        SiparisOrnegi o;
        o.ad = QString::fromUtf8(ad);
        o.verilis = QDateTime(QDate(2025, 6, gun), saat);
        o.tutar = Money::fromUnits(tutar);
        o.paraAlindi = odendi;
        o.teslimat = teslim;
        return siparisEkle(t.db(), o).hizmetNo;
    };
    const qint64 a = ekle("AHMET", 10, QTime(0, 0), 100, 0, 0);      // first moment of the range
    const qint64 b = ekle("AYŞE", 12, QTime(23, 59, 59), 40, 1, 0);  // last moment of the range
    ekle("AHMET", 13, QTime(0, 0), 7, 0, 0);                         // the day after
    ekle("AHMET", 11, QTime(12, 0), 1000, 0, 1);                     // delivered
    ekle("AHMET", 9, QTime(23, 59, 59), 3, 1, 0);                    // the day before

    // Without a range all five orders count, the delivered one included: unpaid is 100 + 7 + 1000
    // = 1107 and paid is 40 + 3 = 43.
    const gecmis::Ozet hepsi = gecmis::ozet(t.db(), gecmis::Arama::hepsi());
    QCOMPARE(hepsi.fisSayisi, qint64(5));
    QCOMPARE(hepsi.odenmeyen, Money::fromUnits(1107));
    QCOMPARE(hepsi.odenen, Money::fromUnits(43));

    // The range 10 to 12 June keeps a (10 June 00:00) and b (12 June 23:59:59). It drops the 13
    // June and 9 June orders, and also the delivered order of 11 June. That leaves two receipts,
    // 100 unpaid and 40 paid.
    const gecmis::TarihSuzgeci aralik{QDate(2025, 6, 10), QDate(2025, 6, 12)};
    const gecmis::Ozet acik = gecmis::ozet(t.db(), gecmis::Arama::hepsi(), aralik);
    QCOMPARE(acik.fisSayisi, qint64(2));
    QCOMPARE(acik.odenmeyen, Money::fromUnits(100));
    QCOMPARE(acik.odenen, Money::fromUnits(40));
    gecmis::GecmisModeli m(t.db());
    m.goster(gecmis::Arama::hepsi(), aralik);
    QCOMPARE(hizmetNolari(m), (QList<qint64>{a, b}));

    // The filter narrows the name search, not the whole table.
    const gecmis::Ozet ahmet = gecmis::ozet(t.db(), gecmis::Arama::musteriAdi(QStringLiteral("AHMET")), aralik);
    // Only a remains for AHMET in the range, and a is unpaid, so the paid total is an empty Money.
    QCOMPARE(ahmet.fisSayisi, qint64(1));
    QCOMPARE(ahmet.odenen, Money());
    m.goster(gecmis::Arama::musteriAdi(QStringLiteral("AHMET")), aralik);
    QCOMPARE(hizmetNolari(m), (QList<qint64>{a}));

    // A range without open orders: nothing, zero totals.
    const gecmis::TarihSuzgeci bos{QDate(2025, 7, 1), QDate(2025, 7, 31)};
    const gecmis::Ozet sifir = gecmis::ozet(t.db(), gecmis::Arama::hepsi(), bos);
    QCOMPARE(sifir.fisSayisi, qint64(0));
    QCOMPARE(sifir.odenmeyen, Money());
    QCOMPARE(sifir.odenen, Money());
    m.goster(gecmis::Arama::hepsi(), bos);
    // The list agrees with the summary: it has no rows.
    QCOMPARE(m.rowCount(), 0);
}

// Fills 50000 orders in one statement. Checks that the model reads them in chunks, that the last
// row can still be reached, and that the totals agree with a count made in the test.
void TestSiparisListeleri::gecmisUzunListeParcaParcaOkunur()
{
    test::GeciciVeritabani t;
    const int n = 50000;
    // Order i given (n - i) minutes after 2020-01-01, in each engine's date arithmetic.
    const QString an = test::sunucuTesti()
                           ? QStringLiteral("to_char(TIMESTAMP '2020-01-01' + (? - i) * INTERVAL '1 minute', 'YYYY-MM-DD HH24:MI:SS')")
                           : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', '2020-01-01', '+' || (?-i) || ' minutes')");
    // Row i gets HizmetNo 7000000 + i, Tutar 10000 × (i % 7) and ParaAlindi i % 2. Both
    // placeholders take n: the first ends the recursion and the second places the dates, so a
    // higher i is an older order.
    calistir(t.db(), QStringLiteral(
                         "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) "
                         "INSERT INTO uretim_hizmet (HizmetNo, MusteriAdi, Tutar, ParaAlindi, Hazir, Teslimat, VerilisTarihi) "
                         "SELECT 7000000 + i, 'MÜŞTERİ ' || i, 10000 * (i % 7), i % 2, 0, 0, %1 FROM s").arg(an),
             {n, n});
    gecmis::GecmisModeli m(t.db());
    m.goster(gecmis::Arama::hepsi());
    // The view starts with a first chunk; the rest is read as it scrolls, on both engines.
    QVERIFY(m.rowCount() > 0);
    QVERIFY(m.rowCount() < n);
    QVERIFY(m.canFetchMore());
    // The list runs oldest first, so row 0 is i = n, that is 7050000.
    QCOMPARE(m.alan(0, QStringLiteral("HizmetNo")).toLongLong(), qint64(7000000 + n));
    // Reads chunks until row n − 1 exists. The last row is i = 1, 7000001, the newest order.
    QVERIFY(m.satiraKadarGetir(n - 1));
    QCOMPARE(m.alan(n - 1, QStringLiteral("HizmetNo")).toLongLong(), qint64(7000001));

    // ozet is given the database, not the model, so it covers the whole table however many rows
    // the model has read.
    const gecmis::Ozet o = gecmis::ozet(t.db(), gecmis::Arama::hepsi());
    QCOMPARE(o.fisSayisi, qint64(n));
    // Sum over i of (i % 7) split by parity, computed here independently.
    qint64 tek = 0, cift = 0;
    // Odd i are paid. For i = 1..7, paid adds 1 + 3 + 5 + 0 = 9 and unpaid adds 2 + 4 + 6 = 12.
    // For these comparisons to hold, the stored 10000 × (i % 7) has to equal fromUnits(i % 7).
    for (int i = 1; i <= n; ++i)
        (i % 2 ? tek : cift) += i % 7;
    QCOMPARE(o.odenen, Money::fromUnits(tek));
    QCOMPARE(o.odenmeyen, Money::fromUnits(cift));
}

// Copies an order into uretim_hizmet_iptal and checks which columns carry over.
void TestSiparisListeleri::iptalKopyasi()
{
    test::GeciciVeritabani t;
    SiparisOrnegi o;
    o.ad = QStringLiteral("ŞİŞLİ ÖZ");
    o.not_ = QStringLiteral("NOT TAŞINMAZ");
    o.tutar = Money::parse(QStringLiteral("250,75")).value();
    o.indirim = Money::fromUnits(5);
    o.paraAlindi = 1;
    o.teslimatTarihi = QDate(2025, 6, 20);
    const auto e = siparisEkle(t.db(), o);
    // Sets columns the fixture leaves alone. This way nakit, kart, borc and KullaniciAdi are
    // compared against non-null values, and FindikMiktari is known to be filled in the original.
    calistir(t.db(), QStringLiteral("UPDATE uretim_hizmet SET FindikMiktari = 30000, nakit = 10000, kart = 20000, "
                                    "borc = 30000, KullaniciAdi = 'KASA' WHERE islemID = ?"),
             {e.islemID});

    // Returns the new row's islemID, or nothing when no order has the given islemID, as with
    // e.islemID + 99 on this one-order table.
    const auto yeni = iptal::siparistenKopyala(t.db(), e.islemID, QDate(2025, 6, 15));
    QVERIFY(yeni);
    QVERIFY(!iptal::siparistenKopyala(t.db(), e.islemID + 99, QDate(2025, 6, 15)));

    // Every column named here must be non-null in the original and equal in the copy.
    const QStringList ortak{"MusteriAdi", "MusteriTelefon", "TeslimatTarihi", "HizmetNo", "ParaAlindi", "Tutar",
                            "indirim", "Hazir", "Teslimat", "VerilisTarihi", "TamamlamaTarihi", "KullaniciAdi", "SMS",
                            "MusteriNo", "islemTipi", "Tarih", "nakit", "kart", "borc"};
    for (const QString &f : ortak) {
        const QVariant asil = tekDeger(t.db(), QStringLiteral("SELECT \"%1\" FROM uretim_hizmet WHERE islemID = ?").arg(f),
                                       {e.islemID});
        const QVariant kopya = tekDeger(
            t.db(), QStringLiteral("SELECT \"%1\" FROM uretim_hizmet_iptal WHERE islemID = ?").arg(f), {*yeni});
        QVERIFY2(!asil.isNull() && asil == kopya, qPrintable(f));
    }
    // FindikMiktari and SiparisNotu stay null in the copy, even though FindikMiktari was set above
    // and the order was given a note.
    QVERIFY(tekDeger(t.db(), QStringLiteral("SELECT FindikMiktari FROM uretim_hizmet_iptal")).isNull());
    QVERIFY(tekDeger(t.db(), QStringLiteral("SELECT SiparisNotu FROM uretim_hizmet_iptal")).isNull());
    // The cancellation date is the day passed in, stored as text at midnight.
    QCOMPARE(tekDeger(t.db(), QStringLiteral("SELECT \"İptal_Tarihi\" FROM uretim_hizmet_iptal")).toString(),
             QStringLiteral("2025-06-15 00:00:00"));
}

// Each row holds the field, the text and the expected receipt numbers. For name searches only the
// set of numbers counts.
void TestSiparisListeleri::iptalListesiVeAramalari_data()
{
    QTest::addColumn<int>("alan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QList<qint64>>("beklenen");
    using A = iptal::Arama::Alan;
    // Cancelled: 7000001 IŞIK (1 June), 7000002 İŞİK (3 June), 7000003 ışık (2 June),
    //            7000070 ALİ CAN (paid, 4 June), 7000700 O'NEIL (5 June), 7000004 ISTAKOZ (6 June)
    QTest::newRow("hepsi, en yeni iptal önce") << int(A::Hepsi) << ""
                                               << QList<qint64>{7000004, 7000700, 7000070, 7000002, 7000003, 7000001};
    // "ISIK" finds IŞIK, İŞİK and ışık, so the cancelled-order name search folds dotted and
    // dotless I, and Ş, to plain letters.
    QTest::newRow("ISIK üç yazılışı bulur") << int(A::MusteriAdi) << "ISIK" << QList<qint64>{7000001, 7000002, 7000003};
    // Both words are found even though they come in reverse order, so "CAN ALI" matches "ALİ CAN".
    QTest::newRow("iki kelime, her sırada") << int(A::MusteriAdi) << "CAN ALI" << QList<qint64>{7000070};
    // Leading, trailing and repeated spaces do not count as words.
    QTest::newRow("kelimeler arası boşluklar") << int(A::MusteriAdi) << "  CAN   ALI " << QList<qint64>{7000070};
    QTest::newRow("kesme işareti aranır") << int(A::MusteriAdi) << "O'NEIL" << QList<qint64>{7000700};
    // Text made only of spaces acts as no search and lists every cancelled order.
    QTest::newRow("yalnız boşluk hepsini listeler")
        << int(A::MusteriAdi) << "   " << QList<qint64>{7000070, 7000002, 7000004, 7000001, 7000700, 7000003};
    QTest::newRow("bulunmayan ad boş") << int(A::MusteriAdi) << "ZEYNEP" << QList<qint64>{};
    // "0070" occurs in both 7000070 and 7000700, and the paid order is listed like the rest.
    QTest::newRow("fiş no parçası, ödenmiş de") << int(A::FisNo) << "0070" << QList<qint64>{7000070, 7000700};
    // Only the two telephone numbers beginning with 0555 contain the text.
    QTest::newRow("telefon") << int(A::Telefon) << "0555" << QList<qint64>{7000002, 7000003};
}

// Adds six orders, cancels each on a different day of June, then lists them through IptalModeli.
void TestSiparisListeleri::iptalListesiVeAramalari()
{
    QFETCH(int, alan);
    QFETCH(QString, metin);
    QFETCH(QList<qint64>, beklenen);
    test::GeciciVeritabani t;
    // Each order is copied to the cancelled table with the given day of June as its cancellation
    // day.
    auto ekle = [&](qint64 no, const char *ad, const char *tel, int iptalGunu, int odendi = 0) {
        SiparisOrnegi o;
        o.hizmetNo = no;
        o.ad = QString::fromUtf8(ad);
        o.telefon = QString::fromLatin1(tel);
        o.paraAlindi = odendi;
        const auto e = siparisEkle(t.db(), o);
        QVERIFY(iptal::siparistenKopyala(t.db(), e.islemID, QDate(2025, 6, iptalGunu)));
    };
    ekle(7000001, "IŞIK", "05321110000", 1);
    ekle(7000002, "İŞİK", "05551110000", 3);
    ekle(7000003, "ışık", "05552220000", 2);
    ekle(7000070, "ALİ CAN", "05323330000", 4, 1);
    ekle(7000700, "O'NEIL", "05324440000", 5);
    ekle(7000004, "ISTAKOZ", "05325550000", 6);

    iptal::IptalModeli m(t.db());
    m.goster({iptal::Arama::Alan(alan), metin});
    QList<qint64> bulunan = hizmetNolari(m);
    if (alan == int(iptal::Arama::Alan::MusteriAdi)) {
        // Sorted by name; compare the set, the order of Turkish capitals is the engine's.
        std::sort(bulunan.begin(), bulunan.end());
        std::sort(beklenen.begin(), beklenen.end());
    }
    QCOMPARE(bulunan, beklenen);
    // The cancelled list has four columns.
    QCOMPARE(basliklar(m), (QStringList{"Tarih", "Müşteri Adı", "Telefon", "Siparis Notu"}));
}

// Checks that the date range of the cancelled list goes by cancellation day, not by the day the
// order was taken.
void TestSiparisListeleri::iptalTarihSuzgeciIptalGununeBakar()
{
    test::GeciciVeritabani t;
    auto ekle = [&](const char *ad, QDateTime verilis, QDate iptalGunu) {
        SiparisOrnegi o;
        o.ad = QString::fromUtf8(ad);
        o.verilis = verilis;
        const auto e = siparisEkle(t.db(), o);
        iptal::siparistenKopyala(t.db(), e.islemID, iptalGunu);
        return e.hizmetNo;
    };
    // Taken long before, cancelled inside the range; taken inside, cancelled after.
    const qint64 a = ekle("CAN", an(1), QDate(2025, 6, 12));
    // This order was taken on 10 June, inside the range, but cancelled on 13 June, so it is left
    // out.
    ekle("CAN", an(10), QDate(2025, 6, 13));
    // Cancelled on 10 June, the first day of the range. It is listed after a because the newer
    // cancellation comes first.
    const qint64 c = ekle("ALİ", an(2), QDate(2025, 6, 10));

    iptal::IptalModeli m(t.db());
    const iptal::TarihAraligi aralik{QDate(2025, 6, 10), QDate(2025, 6, 12)};
    m.goster(iptal::Arama::hepsi(), aralik);
    QCOMPARE(hizmetNolari(m), (QList<qint64>{a, c}));
    // The filter stays on a later search.
    m.goster(iptal::Arama::musteriAdi(QStringLiteral("CAN")), m.aralik());
    QCOMPARE(hizmetNolari(m), (QList<qint64>{a}));
}

// Checks which orders the delivery list shows for one day or for a range of days.
void TestSiparisListeleri::teslimGunleriVeAralik()
{
    test::GeciciVeritabani t;
    auto ekle = [&](const char *ad, QDate teslim, int teslimEdildi = 0) {
        SiparisOrnegi o;
        o.ad = QString::fromUtf8(ad);
        o.teslimatTarihi = teslim;
        o.teslimat = teslimEdildi;
        return siparisEkle(t.db(), o).hizmetNo;
    };
    const QDate bugun(2025, 6, 12);
    const qint64 a = ekle("BUGÜN TESLİM EDİLDİ", bugun, 1);
    const qint64 b = ekle("YARIN", bugun.addDays(1));
    const qint64 c = ekle("BUGÜN", bugun);
    const qint64 d = ekle("ÖBÜR GÜN", bugun.addDays(2));
    // A delivery date carrying a time of day still belongs to its day.
    const qint64 e = siparisEkle(t.db(), {}).hizmetNo;
    calistir(t.db(), QStringLiteral("UPDATE uretim_hizmet SET TeslimatTarihi = ? WHERE HizmetNo = ?"),
             {tarih::an(QDateTime(bugun, QTime(16, 45))), e});

    teslim::TeslimModeli m(t.db());
    m.gun(bugun);
    // Today's list holds a, c and e: a although it is already delivered, and e despite its time of
    // day. b and d belong to other days.
    QCOMPARE(hizmetNolari(m), (QList<qint64>{a, c, e}));
    // Row 0 is a, which is marked delivered.
    QCOMPARE(m.index(0, 0).data(ListeModeli::TeslimEdildiRolu).toBool(), true);
    QCOMPARE(m.index(1, 0).data(ListeModeli::TeslimEdildiRolu).toBool(), false);
    QCOMPARE(basliklar(m), (QStringList{"Müşteri Adı", "Sipariş Notu", "Tutar"}));
    m.gun(bugun.addDays(1));
    QCOMPARE(hizmetNolari(m), (QList<qint64>{b}));
    // A range of a single day behaves like gun.
    m.aralik(bugun.addDays(2), bugun.addDays(2));
    QCOMPARE(hizmetNolari(m), (QList<qint64>{d}));
    m.aralik(bugun.addDays(1), bugun.addDays(2));
    // Both ends of the range count, so tomorrow to the day after gives b and d.
    QCOMPARE(hizmetNolari(m), (QList<qint64>{b, d}));
    m.gun(bugun.addDays(5));
    // A day with no deliveries leaves the list empty.
    QCOMPARE(m.rowCount(), 0);
}

// Checks the line items one order shows on the delivery screen.
void TestSiparisListeleri::teslimIslemleri()
{
    test::GeciciVeritabani t;
    SiparisOrnegi o;
    // Each line is a name, a quantity and a per-unit value, and Tutar shows their product: 3 ×
    // 12,5 = 37,50 and 1 × 1500 = 1.500,00.
    o.satirlar = {{QStringLiteral("KIRMA"), Money::fromUnits(3), Money::parse(QStringLiteral("12,5")).value()},
                  {QStringLiteral("YIKAMA"), Money::fromUnits(1), Money::fromUnits(1500)}};
    const auto e = siparisEkle(t.db(), o);
    SiparisOrnegi baska;
    baska.satirlar = {{QStringLiteral("KURUTMA"), Money::fromUnits(1), Money::fromUnits(5)}};
    // This second order's KURUTMA line must not appear in the first order's list.
    siparisEkle(t.db(), baska);

    teslim::IslemModeli m(t.db());
    m.siparis(e.hizmetNo);
    QCOMPARE(basliklar(m), (QStringList{"İşlem Adı", "Miktar", "Tutar"}));
    QCOMPARE(sutun(m, teslim::IslemModeli::IslemAdi), (QStringList{"KIRMA", "YIKAMA"}));
    // Quantities show with two decimals.
    QCOMPARE(sutun(m, teslim::IslemModeli::Miktar), (QStringList{"3,00", "1,00"}));
    QCOMPARE(sutun(m, teslim::IslemModeli::Tutar), (QStringList{"37,50", "1.500,00"}));
    QCOMPARE(m.index(0, teslim::IslemModeli::Miktar).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // With no order given, the list is cleared.
    m.siparis(std::nullopt);
    QCOMPARE(m.rowCount(), 0);
}

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestSiparisListeleri)
#include "tst_siparislisteleri.moc"
