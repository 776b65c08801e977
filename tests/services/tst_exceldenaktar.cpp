// Reading .xls sheets, the row checks and the customer import.
#include "services/exchange/exceldenaktar.h"
#include "services/exchange/xls_okuyucu.h"
#include "storage/hata.h"
#include "storage/musteri_aktarim.h"
#include "storage/sorgu.h"
#include "support/programlar.h"
#include "storage/veritabani.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/tutarlilik.h"
#include "support/xlsuretici.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
namespace M = kasa::exceldenaktar::Mesaj;

namespace {

// Converts a UTF-8 literal to QString, so the Turkish letters in names and messages reach the
// reader, checks and database intact.
QString s(const char *t) { return QString::fromUtf8(t); }

// One spreadsheet row for XlsSayfa, given as a name cell and a phone cell; a QVariant lets a cell
// be text or a number.
QVariantList satir(const QVariant &ad, const QVariant &tel) { return {ad, tel}; }

// Builds an in-memory sheet with the two fixed headers, so dogrula and aktar can be tested without
// a file; each inner list is one data row, name first.
xls::Tablo tablo(const QList<QStringList> &satirlar)
{
    xls::Tablo t;
    t.basliklar = {s("Adı Soyadı"), s("Telefon")};
    t.satirlar = satirlar;
    return t;
}

// A customer row as read back from Musteriler; operator== compares all three fields so QCOMPARE on
// whole lists checks names, phones and debts together.
struct MusteriSatiri {
    QString ad, tel;
    qint64 borc;
    bool operator==(const MusteriSatiri &o) const { return ad == o.ad && tel == o.tel && borc == o.borc; }
};
// QTest finds this overload when a QCOMPARE of MusteriSatiri fails and prints the row as "name /
// phone / debt".
char *toString(const MusteriSatiri &m)
{
    return QTest::toString(QStringLiteral("%1 / %2 / %3").arg(m.ad, m.tel).arg(m.borc));
}

// Reads every customer ordered by MusteriNo, so expected lists follow insertion order; a renamed
// customer keeps its place, as with "Yeni Ad" first in ekleVeYenidenAdlandir.
QList<MusteriSatiri> musteriler(const QSqlDatabase &db)
{
    QList<MusteriSatiri> l;
    Sorgu q(db, QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi, ToplamBorc FROM Musteriler ORDER BY MusteriNo"));
    q.exec();
    while (q.next())
        l << MusteriSatiri{q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()};
    return l;
}

// Inserts a customer by plain SQL, outside any import, with a chosen debt so tests can check the
// import leaves ToplamBorc untouched.
void musteriEkle(const QSqlDatabase &db, const QString &ad, const QString &tel, qint64 borc)
{
    calistir(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)"),
             {ad, tel, borc});
}

// The number of customers and the name list the triggers keep, against the rows themselves.
#define SAYACLAR_DOGRU(db)                                                                                   \
    do {                                                                                                     \
        const QList<test::Ihlal> ihlaller = test::musteriSayaclariDenetle(db);                                     \
        QVERIFY2(ihlaller.isEmpty(), qPrintable(test::metin(ihlaller)));                                     \
    } while (false)

// The stored customer count; tests compare it with the expected number of rows after each kind of
// change.
qint64 sayac(const QSqlDatabase &db) { return tekDeger(db, QStringLiteral("SELECT Adet FROM musteri_sayisi")).toLongLong(); }

} // namespace

class TestExceldenAktar : public QObject {
    Q_OBJECT
private slots:
    // The reader setup runs once before any test reads a workbook.
    void initTestCase() { test::xlsOkuyucuKur(); }
    void sayfaMetinOlarakOkunur();
    void cokSatir();
    void okunamayanDosyalar_data();
    void okunamayanDosyalar();
    void cokertenKitap();
    void yardimciSorunlari_data();
    void yardimciSorunlari();
    void dogrulama_data();
    void dogrulama();
    void ekleVeYenidenAdlandir();
    void hepsiVarsaEklenmez();
    void ayniTelefonluIkiMusteri();
    void yenidenAdlandirmaHatasiSayilir();
    void eklemeHatasiHicbirSeyYazmaz();
    void sayacTopluEklemedeDogru();
    void sayacBaskaKasaylaDogru();
};

// The target sheet is written second, behind another sheet, so the read must pick it by name
// rather than by position.
void TestExceldenAktar::sayfaMetinOlarakOkunur()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(s("müşteri listesi.xls"));
    test::XlsSayfa diger{s("Liste"), {{s("yanlış sayfa")}}};
    test::XlsSayfa sayfa1{s("Sayfa1"),
                          {{s("Adı Soyadı"), s("Telefon"), QVariant()},
                           {s("ÇİĞDEM ŞAHİN"), s("05321234567"), s("not")},
                           {s("ali veli"), 5321234567.0, 12.5},
                           {QVariant(), QVariant(), QVariant()},
                           {s("  "), s("05"), 7.0},
                           {},
                           {}}};
    QVERIFY(test::xlsYaz(yol, {diger, sayfa1}));
    const xls::Sonuc r = xls::sayfaOku(yol, QStringLiteral("Sayfa1"));
    QVERIFY2(r.ok(), qPrintable(r.hata));
    // An empty header cell is named by its column, here the third as "F3".
    QCOMPARE(r.tablo.basliklar, (QStringList{s("Adı Soyadı"), s("Telefon"), s("F3")}));
    const QList<QStringList> beklenen{{s("ÇİĞDEM ŞAHİN"), s("05321234567"), s("not")},
                                      {s("ali veli"), s("5321234567"), s("12.5")},
                                      {QString(), QString(), QString()},
                                      {s("  "), s("05"), s("7")}};
    // Numbers come back as text without a trailing ".0" (7.0 gives "7", 12.5 gives "12.5") and
    // lose a leading zero. A fully empty row in the middle stays as three empty strings and spaces
    // are not trimmed, but the two empty rows at the end are dropped.
    QCOMPARE(r.tablo.satirlar, beklenen);

    // The sheet name is matched as the spreadsheet does, without regard to case.
    QVERIFY(test::xlsYaz(yol, {test::XlsSayfa{s("SAYFA1"), {{s("a"), s("b")}}}}));
    // The same path is rewritten with one sheet named "SAYFA1"; asking for "Sayfa1" must still
    // find it.
    QVERIFY(xls::sayfaOku(yol, QStringLiteral("Sayfa1")).ok());
}

void TestExceldenAktar::cokSatir()
{
    // Enough strings that the shared string table runs over into CONTINUE records.
    QTemporaryDir dir;
    test::XlsSayfa sayfa{s("Sayfa1"), {{s("Ad"), s("Tel")}}};
    for (int i = 0; i < 1500; ++i)
        sayfa.satirlar << satir(s("MÜŞTERİ %1 ÇĞİÖŞÜ").arg(i), QStringLiteral("053%1").arg(i, 8, 10, QLatin1Char('0')));
    QVERIFY(test::xlsYaz(dir.filePath("cok.xls"), {sayfa}));
    const xls::Sonuc r = xls::sayfaOku(dir.filePath("cok.xls"), QStringLiteral("Sayfa1"));
    QVERIFY2(r.ok(), qPrintable(r.hata));
    // satirSayisi counts data rows only; the header row is not among the 1500.
    QCOMPARE(r.tablo.satirSayisi(), 1500);
    QCOMPARE(r.tablo.satirlar[0], (QStringList{s("MÜŞTERİ 0 ÇĞİÖŞÜ"), s("05300000000")}));
    QCOMPARE(r.tablo.satirlar[1499], (QStringList{s("MÜŞTERİ 1499 ÇĞİÖŞÜ"), s("05300001499")}));
    QVERIFY(exceldenaktar::dogrula(r.tablo).tamam());
}

// tur picks how the file at the test path is made; mesaj is the exact error expected. For the
// missing file it is built in the test itself because it holds the path.
void TestExceldenAktar::okunamayanDosyalar_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("metin dosyasi") << 0 << xls::Mesaj::KitapDegil;
    QTest::newRow("xlsx") << 1 << xls::Mesaj::KitapDegil;
    QTest::newRow("yarim kalmis") << 2 << xls::Mesaj::Bozuk;
    QTest::newRow("Sayfa1 yok") << 3 << xls::Mesaj::sayfaYok(QStringLiteral("Sayfa1"));
    QTest::newRow("dosya yok") << 4 << QString();
}

void TestExceldenAktar::okunamayanDosyalar()
{
    QFETCH(int, tur);
    QFETCH(QString, mesaj);
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("musteriler.xls"));
    const QByteArray gecerli = test::xlsUret({test::XlsSayfa{s("Sayfa1"), {{s("Ad"), s("Tel")}, {s("A"), s("05321234567")}}}});
    QFile f(yol);
    switch (tur) {
    case 0:
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Ad;Telefon\nAli;05321234567\n");
        break;
    case 1:
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A ZIP signature followed by zero bytes, the shape an xlsx file starts with.
        f.write(QByteArray("PK\x03\x04", 4) + QByteArray(2000, '\0'));
        break;
    case 2:
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first half of a workbook that reads correctly when whole.
        f.write(gecerli.left(gecerli.size() / 2));
        break;
    case 3:
        // Here f was never opened; the workbook is written whole, but its only sheet is "Sheet1".
        f.close();
        QVERIFY(test::xlsYaz(yol, {test::XlsSayfa{s("Sheet1"), {{s("Ad"), s("Tel")}}}}));
        break;
    case 4:
        // Nothing is written, so the file does not exist; the expected message is Acilamadi
        // followed by the path with native separators.
        mesaj = xls::Mesaj::Acilamadi + QDir::toNativeSeparators(yol);
        break;
    }
    // Closing flushes what was written before the reader opens the same path.
    f.close();
    const xls::Sonuc r = xls::sayfaOku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(r.hata, mesaj);
    // Every failure gives an empty table, never a partial one.
    QCOMPARE(r.tablo.satirSayisi(), 0);
}

// The fixture must exist, or the test would pass on a missing-file error instead of the crash
// case.
void TestExceldenAktar::cokertenKitap()
{
    // One byte changed in a workbook of 1,500 rows makes the reader library crash; read through
    // the helper, it is a message and this process goes on.
    const QString yol = QStringLiteral(KASAVERO_FIXTURES "/fuzz/xls/sst-tek-bayt-coker.xls");
    QVERIFY(QFile::exists(yol));
    const xls::Sonuc r = xls::sayfaOku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(r.hata, xls::Mesaj::Coktu);
    QCOMPARE(r.tablo.satirSayisi(), 0);
    // The helper is the program itself: it reads a sound workbook right after.
    QTemporaryDir dir;
    QVERIFY(test::xlsYaz(dir.filePath("iyi.xls"), {test::XlsSayfa{s("Sayfa1"), {{s("Ad"), s("Tel")}, {s("A"), s("05321234567")}}}}));
    // A good read right after the crash shows the crash did not end this process or leave the
    // reader unusable.
    QVERIFY(xls::sayfaOku(dir.filePath("iyi.xls"), QStringLiteral("Sayfa1")).ok());
}

// Each row gives the workbook name the fake helper reacts to and the exact message; "dogru" is the
// one success and expects an empty message.
void TestExceldenAktar::yardimciSorunlari_data()
{
    // The stand-in helper fails as the workbook's name says; each failure is one clear message
    // and no row, within the limits.
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("coker") << s("coker") << xls::Mesaj::Coktu;
    QTest::newRow("asili") << s("asili") << xls::Mesaj::sureAsildi(1);
    QTest::newRow("islemci") << s("islemci") << xls::Mesaj::sureAsildi(1);
    QTest::newRow("bellek siniri") << s("bellek") << xls::Mesaj::BellekAsildi;
    QTest::newRow("cop") << s("cop") << xls::Mesaj::Anlasilamadi;
    QTest::newRow("farkli genislik") << s("genislik") << xls::Mesaj::Anlasilamadi;
    QTest::newRow("bilinmeyen hata kodu") << s("hatakodu") << xls::Mesaj::Anlasilamadi;
    QTest::newRow("sonu gelmeyen cikti") << s("sonsuz") << xls::Mesaj::CokBuyuk;
    QTest::newRow("cikis kodu") << s("cikiskodu") << xls::Mesaj::Coktu;
    QTest::newRow("dogru yanit") << s("dogru") << QString();
}

void TestExceldenAktar::yardimciSorunlari()
{
    QFETCH(QString, ad);
    QFETCH(QString, mesaj);
    QTemporaryDir dir;
    const QString yol = dir.filePath(ad + QStringLiteral(".xls"));
    QVERIFY(test::bosXlsYaz(yol));
    // The fake helper object lives until the end of the test, so the read below goes through it.
    const test::SahteXlsYardimcisi sahte(1000);
    QElapsedTimer t;
    t.start();
    const xls::Sonuc r = xls::sayfaOku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(r.hata, mesaj);
    // Even the hanging and busy cases must return within eight seconds, so the reader's limit ends
    // them rather than waiting on the helper.
    QVERIFY2(t.elapsed() < 8000, qPrintable(QString::number(t.elapsed())));
    // Only the success case yields rows: the single row the fake returns.
    if (mesaj.isEmpty())
        QCOMPARE(r.tablo.satirlar, (QList<QStringList>{{s("Ali"), s("05321234567")}}));
    else
        QCOMPARE(r.tablo.satirSayisi(), 0);
}

// Each row gives sheet rows and the one message dogrula must return, empty when all rows pass.
void TestExceldenAktar::dogrulama_data()
{
    QTest::addColumn<QList<QStringList>>("satirlar");
    QTest::addColumn<QString>("mesaj");
    const QStringList iyi{s("Ali Veli"), s("05321234567")};
    // No data rows at all passes with an empty message.
    QTest::newRow("baslik yalniz") << QList<QStringList>{} << QString();
    QTest::newRow("hepsi gecerli") << QList<QStringList>{iyi, {s("Ayşe"), s("05551112233")}} << QString();
    QTest::newRow("ad bos") << QList<QStringList>{iyi, {QString(), s("05321234567")}} << M::AdBos;
    QTest::newRow("telefon bos") << QList<QStringList>{{s("Ali"), QString()}} << M::TelefonBos;
    // A phone stored as a number loses its leading zero: ten digits give Telefon11, not Telefon05.
    QTest::newRow("sayi olarak telefon") << QList<QStringList>{{s("Ali"), s("5321234567")}} << M::Telefon11;
    QTest::newRow("12 hane") << QList<QStringList>{{s("Ali"), s("053212345678")}} << M::Telefon11;
    QTest::newRow("05 degil") << QList<QStringList>{{s("Ali"), s("15321234567")}} << M::Telefon05;
    // Each row is tested in full before the next: the first failing row decides.
    QTest::newRow("ilk hatali satir") << QList<QStringList>{iyi, {s("Ali"), s("1532123456")}, {QString(), QString()}}
                                      << M::Telefon11;
    // Both cells are bad, yet AdBos is returned: the name is checked before the phone.
    QTest::newRow("satirda sira") << QList<QStringList>{{QString(), s("x")}} << M::AdBos;
    // A row with no phone cell is treated as an empty phone.
    QTest::newRow("tek sutun") << QList<QStringList>{{s("Ali")}} << M::TelefonBos;
}

void TestExceldenAktar::dogrulama()
{
    QFETCH(QList<QStringList>, satirlar);
    QFETCH(QString, mesaj);
    // mesaj() holds only the first failure, so each row expects exactly one message.
    QCOMPARE(exceldenaktar::dogrula(tablo(satirlar)).mesaj(), mesaj);
}

void TestExceldenAktar::ekleVeYenidenAdlandir()
{
    test::GeciciVeritabani vt;
    musteriEkle(vt.db(), s("ESKİ AD"), s("05321111111"), 1000000);
    // Rows two and three share a phone: the first is added and the third renames it. Row four
    // renames the existing customer, giving two added and two renamed.
    const auto r = exceldenaktar::aktar(vt.db(), tablo({{s("Yeni Müşteri"), s("05322222222")},
                                                        {s("İlk Ad"), s("05323333333")},
                                                        {s("İkinci Ad"), s("05323333333")},
                                                        {s("Yeni Ad"), s("05321111111")}}));
    QCOMPARE(r.eklenen, 2);
    QCOMPARE(r.guncellenen, 2);
    QCOMPARE(r.hatali, 0);
    // The renamed customer keeps its MusteriNo and its debt of 1000000; new customers start at 0.
    const QList<MusteriSatiri> beklenen{{s("Yeni Ad"), s("05321111111"), 1000000},
                                        {s("Yeni Müşteri"), s("05322222222"), 0},
                                        {s("İkinci Ad"), s("05323333333"), 0}};
    QCOMPARE(musteriler(vt.db()), beklenen);
    QCOMPARE(sayac(vt.db()), 3);
    SAYACLAR_DOGRU(vt.db());
}

// Every phone in the sheet already exists, so there are only renames and no inserts, and both
// debts, including the negative one, stay.
void TestExceldenAktar::hepsiVarsaEklenmez()
{
    test::GeciciVeritabani vt;
    musteriEkle(vt.db(), s("A"), s("05320000001"), 0);
    musteriEkle(vt.db(), s("B"), s("05320000002"), -50000);
    const auto r = exceldenaktar::aktar(vt.db(), tablo({{s("B Yeni"), s("05320000002")}, {s("A Yeni"), s("05320000001")}}));
    QCOMPARE(r.eklenen, 0);
    QCOMPARE(r.guncellenen, 2);
    const QList<MusteriSatiri> beklenen{{s("A Yeni"), s("05320000001"), 0}, {s("B Yeni"), s("05320000002"), -50000}};
    QCOMPARE(musteriler(vt.db()), beklenen);
}

void TestExceldenAktar::ayniTelefonluIkiMusteri()
{
    test::GeciciVeritabani vt;
    musteriEkle(vt.db(), s("Birinci"), s("05320000001"), 0);
    musteriEkle(vt.db(), s("İkinci"), s("05320000001"), 0);
    // With two customers sharing a phone the lookup returns 1, the first inserted here. The
    // ten-digit prefix finds nothing, so only the whole number matches.
    QCOMPARE(musteri_aktarim::telefonlaBul(vt.db(), s("05320000001")), std::optional<qint64>(1));
    QCOMPARE(musteri_aktarim::telefonlaBul(vt.db(), s("0532000000")), std::nullopt);
    // Only the customer the lookup returns is renamed; the second with the same phone keeps its
    // name.
    exceldenaktar::aktar(vt.db(), tablo({{s("Yeni"), s("05320000001")}}));
    const QList<MusteriSatiri> beklenen{{s("Yeni"), s("05320000001"), 0}, {s("İkinci"), s("05320000001"), 0}};
    QCOMPARE(musteriler(vt.db()), beklenen);
}

void TestExceldenAktar::yenidenAdlandirmaHatasiSayilir()
{
    test::GeciciVeritabani vt;
    musteriEkle(vt.db(), s("Eski"), s("05320000001"), 0);
    // 51 characters, one more than the 50 allowed for a customer name.
    const QString uzun(51, QLatin1Char('X'));
    // The too-long name is a rename: it is counted in hatali, the customer keeps its old name, and
    // the next row is still added.
    const auto r = exceldenaktar::aktar(vt.db(), tablo({{uzun, s("05320000001")}, {s("Yeni"), s("05320000002")}}));
    QCOMPARE(r.hatali, 1);
    QCOMPARE(r.eklenen, 1);
    QCOMPARE(r.guncellenen, 0);
    const QList<MusteriSatiri> beklenen{{s("Eski"), s("05320000001"), 0}, {s("Yeni"), s("05320000002"), 0}};
    QCOMPARE(musteriler(vt.db()), beklenen);
    // The success text joins its two lines with "\r\n" and ends with the count of failed rows.
    QCOMPARE(M::basari(r.hatali),
             s("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\r\nKaydedilirken Sorun Yaşanan : 1"));
}

void TestExceldenAktar::eklemeHatasiHicbirSeyYazmaz()
{
    test::GeciciVeritabani vt;
    musteriEkle(vt.db(), s("Eski"), s("05320000001"), 0);
    const QString uzun(51, QLatin1Char('X'));
    QString mesaj;
    try {
        // Here the too-long name is a new customer: the insert throws VeritabaniHatasi, and the
        // add and rename before it in the same import are undone too.
        exceldenaktar::aktar(vt.db(), tablo({{s("Yeni"), s("05320000002")}, {s("Yeniden"), s("05320000001")},
                                             {uzun, s("05320000003")}}));
    } catch (const VeritabaniHatasi &e) {
        mesaj = e.mesaj();
    }
    QCOMPARE(mesaj, QString::fromUtf8("\"Müşteri Adı\" alanı çok uzun: en fazla 50 karakter olabilir."));
    const QList<MusteriSatiri> beklenen{{s("Eski"), s("05320000001"), 0}};
    QCOMPARE(musteriler(vt.db()), beklenen);
    QCOMPARE(sayac(vt.db()), 1);
    SAYACLAR_DOGRU(vt.db());
    // The next import counts from there: a refused one left nothing of its difference behind.
    exceldenaktar::aktar(vt.db(), tablo({{s("Yeni"), s("05320000002")}}));
    // From a count of 1 one added customer gives 2, so the failed import left the count unchanged.
    QCOMPARE(sayac(vt.db()), 2);
    SAYACLAR_DOGRU(vt.db());
}

// Thousands of customers in one import, a stopped import, customers removed one by one and by
// one statement of many rows, then customers added again one by one outside any import: the
// count and the name list stay those of the rows after each.
void TestExceldenAktar::sayacTopluEklemedeDogru()
{
    test::GeciciVeritabani vt;
    const QSqlDatabase db = vt.db();
    musteriEkle(db, s("Önceki"), s("05320000001"), 0);
    QList<QStringList> satirlar;
    for (int i = 0; i < 3000; ++i)
        satirlar << QStringList{QStringLiteral("MÜŞTERİ %1").arg(i % 700), QStringLiteral("0550%1").arg(i, 7, 10, QLatin1Char('0'))};
    satirlar << QStringList{s("Önceki Yeni"), s("05320000001")};   // a rename among them
    const auto r = exceldenaktar::aktar(db, tablo(satirlar));
    QCOMPARE(r.eklenen, 3000);
    QCOMPARE(r.guncellenen, 1);
    // One customer before plus 3000 added; the rename in the last row does not change the count.
    QCOMPARE(sayac(db), 3001);
    SAYACLAR_DOGRU(db);

    // Stopped half way: nothing of it stays, neither rows nor count.
    QList<QStringList> ikinci;
    for (int i = 0; i < 200; ++i)
        ikinci << QStringList{QStringLiteral("İKİNCİ %1").arg(i), QStringLiteral("0551%1").arg(i, 7, 10, QLatin1Char('0'))};
    // The callback returns false once 100 rows are done, stopping the import; the count stays
    // 3001, so nothing of it was kept.
    const auto d = exceldenaktar::aktar(db, tablo(ikinci), [](qint64 yapilan, qint64) { return yapilan < 100; });
    QVERIFY(d.durduruldu);
    QCOMPARE(sayac(db), 3001);

    // One customer added and one imported customer deleted leave the count at 3001.
    musteri_aktarim::ekle(db, s("Tek Tek"), s("05329999999"));
    calistir(db, QStringLiteral("DELETE FROM Musteriler WHERE TelefonNumarasi = ?"), {s("05500000007")});
    QCOMPARE(sayac(db), 3001);
    // Deletes phones for indexes 0 to 1999 except 7, already gone: 1999 rows, so 3001 becomes
    // 1002.
    calistir(db, QStringLiteral("DELETE FROM Musteriler WHERE TelefonNumarasi LIKE '0550%' AND TelefonNumarasi < '05500002000'"));
    QCOMPARE(sayac(db), 1002);
    SAYACLAR_DOGRU(db);
    {
        // Fifty adds and one delete in one transaction: 1002 + 50 - 1 = 1051 after the commit.
        Transaction tx(db);
        for (int i = 0; i < 50; ++i)
            musteri_aktarim::ekle(db, QStringLiteral("SONRA %1").arg(i % 3), QStringLiteral("0552%1").arg(i, 7, 10, QLatin1Char('0')));
        calistir(db, QStringLiteral("DELETE FROM Musteriler WHERE TelefonNumarasi = ?"), {s("05520000003")});
        tx.commit();
    }
    QCOMPARE(sayac(db), 1051);
    // The stored count must equal the count of the rows themselves.
    QCOMPARE(sayac(db), musteri_aktarim::sayi(db));
    SAYACLAR_DOGRU(db);
}

// Another till adds and removes customers while an import is under way: neither waits for the other (the import does not hold the count's row), and
// after both the count is that of the rows.  Only on the server: a SQLite file takes one
// writer at a time.
void TestExceldenAktar::sayacBaskaKasaylaDogru()
{
    if (!test::sunucuTesti())
        QSKIP("needs the test server: on SQLite the import holds the file's one write lock");
    test::GeciciVeritabani vt;
    const QSqlDatabase db = vt.db();
    musteriEkle(db, s("Gidecek"), s("05320000001"), 0);
    QString hata;
    // A second connection to the same database, named apart, acts as the other till.
    const auto ikinci = Veritabani::ac(vt.yol(), &hata, QStringLiteral("ikinci_kasa"));
    QVERIFY2(ikinci, qPrintable(hata));
    const QSqlDatabase kasa = ikinci->db();
    // Were the import to hold the count's row, the other till would wait for it: refused
    // after two seconds instead of hanging the test.
    calistir(kasa, QStringLiteral("SET lock_timeout = '2s'"));

    QList<QStringList> satirlar;
    for (int i = 0; i < 400; ++i)
        satirlar << QStringList{QStringLiteral("AKTARILAN %1").arg(i), QStringLiteral("0550%1").arg(i, 7, 10, QLatin1Char('0'))};
    int araya = 0;
    // The callback adds a customer through the other connection when done % 100 is 50 (50, 150,
    // 250, 350 of 400 rows) and deletes "Gidecek" at 120. The total is 1 + 400 + 4 - 1 = 404.
    const auto r = exceldenaktar::aktar(db, tablo(satirlar), [&](qint64 yapilan, qint64) {
        if (yapilan % 100 == 50) {
            musteri_aktarim::ekle(kasa, QStringLiteral("KASA %1").arg(araya), QStringLiteral("0560%1").arg(araya, 7, 10, QLatin1Char('0')));
            ++araya;
        }
        if (yapilan == 120)
            calistir(kasa, QStringLiteral("DELETE FROM Musteriler WHERE AdiSoyadi = ?"), {s("Gidecek")});
        return true;
    });
    QCOMPARE(r.eklenen, 400);
    QCOMPARE(araya, 4);
    QCOMPARE(sayac(db), 404);
    QCOMPARE(sayac(db), musteri_aktarim::sayi(db));
    SAYACLAR_DOGRU(db);
}

// Runs the tests with a QCoreApplication only, with no GUI.
QTEST_GUILESS_MAIN(TestExceldenAktar)
#include "tst_exceldenaktar.moc"
