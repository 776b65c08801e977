// The customer list export: the workbook's cells, numbers and texts, the total row, the name.
#include "services/exchange/exceldisaaktar.h"
#include "services/sonuc.h"
#include "storage/sorgu.h"
#include "support/testsupport.h"
#include "support/xlsx_okuyucu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
namespace M = kasa::exceldisaaktar::Mesaj;

namespace {

QString s(const char *t) { return QString::fromUtf8(t); }

void musteri(const QSqlDatabase &db, const QString &ad, const QString &tel, const QVariant &borc, const QString &kara = {})
{
    calistir(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc, BabaAdi) VALUES (?, ?, ?, ?)"),
             {ad, tel, borc, kara});
}

// Fixed moment for every export here, so file names are predictable: 31.01.2025 14:05:09 becomes
// "Müşteriler 31.01.2025 14.05.09.xlsx", with dots as separators in both the date and the time.
const QDateTime An(QDate(2025, 1, 31), QTime(14, 5, 9));

} // namespace

class TestExcelDisaAktar : public QObject {
    Q_OBJECT
private slots:
    void hucreDuzeni();
    void tekMusteri();
    void musteriYok();
    void dosyaAdlari();
    void yazilamayanKlasor();
};

// Four customers cover a positive balance, a negative one, a NULL one and the smallest raw unit.
// Rows 1 and 2 are the title and the column headers, the customers follow from row 3, and the
// total comes last.
void TestExcelDisaAktar::hucreDuzeni()
{
    test::GeciciVeritabani vt;
    QTemporaryDir dir;
    // ToplamBorc is stored as a raw integer with four decimal places. The trailing comment's
    // display value follows from 12345000 / 10000 = 1234.5.
    musteri(vt.db(), s("AYŞE YILMAZ"), s("05321234567"), qint64(12345000));        // 1.234,50
    musteri(vt.db(), s("ÇINAR KURUYEMİŞ LTD. ŞTİ."), s("05550000000"), qint64(-250000), s("1"));   // credit, blacklisted
    musteri(vt.db(), s("ALİ"), s("05441112233"), QVariant());                      // empty balance
    musteri(vt.db(), s("VELİ"), s("05001112233"), qint64(1));                      // 0,0001

    const auto r = exceldisaaktar::disaAktar(vt.db(), dir.path(), An);
    QVERIFY(!r.durduruldu);
    QCOMPARE(r.musteri, 4);
    QCOMPARE(r.yol, dir.filePath(s("Müşteriler 31.01.2025 14.05.09.xlsx")));
    const test::XlsxSayfa x = test::xlsxOku(r.yol);
    QVERIFY2(x.ok, qPrintable(x.hata));

    QCOMPARE(x["A1"], QVariant(s("POS")));
    QCOMPARE(x["A2"], QVariant(s("MÜŞTERİ NO")));
    QCOMPARE(x["B2"], QVariant(s("MÜŞTERİ ADI SOYADI")));
    QCOMPARE(x["C2"], QVariant(s("TELEFON NUMARASI")));
    QCOMPARE(x["D2"], QVariant(s("BAKİYE")));

    // Expected cells for each row: the customer number as a double (its 1-based position), name,
    // phone and balance as raw / 10000. So 12345000 gives 1234.5, -250000 gives -25.0, NULL gives
    // 0.0 and 1 gives 0.0001.
    const QList<QVariantList> beklenen{{1.0, s("AYŞE YILMAZ"), s("05321234567"), 1234.5},
                                       {2.0, s("ÇINAR KURUYEMİŞ LTD. ŞTİ."), s("05550000000"), -25.0},
                                       {3.0, s("ALİ"), s("05441112233"), 0.0},
                                       {4.0, s("VELİ"), s("05001112233"), 0.0001}};
    // Customer k lands on sheet row k + 3 because the title and header take rows 1 and 2; the last
    // of four customers is on row 6.
    for (int k = 0; k < beklenen.size(); ++k) {
        const QString n = QString::number(k + 3);
        QCOMPARE(x[QStringLiteral("A") + n], beklenen[k][0]);
        QCOMPARE(x[QStringLiteral("B") + n], beklenen[k][1]);
        QCOMPARE(x[QStringLiteral("C") + n], beklenen[k][2]);   // text: the leading zero stays
        QCOMPARE(x[QStringLiteral("D") + n], beklenen[k][3]);
        // The format only rounds the display to two decimals; the stored value keeps 0.0001, as
        // the D-column compares above show.
        QCOMPARE(x.bicimler.value(QStringLiteral("D") + n), QStringLiteral("#,##0.00"));
    }
    // The total right under the last customer, as a number.
    QCOMPARE(x.sonSatir(), 7);
    // The total row fills only C and D: the label goes in C and A stays absent, as checked below.
    QCOMPARE(x["C7"], QVariant(s("TOPLAM :")));
    // 1234.5 - 25 + 0 + 0.0001 = 1209.5001, the same sum as the raw 12095001 that the result
    // reports in toplam.
    QCOMPARE(x["D7"].toDouble(), 1209.5001);
    QCOMPARE(x.bicimler.value(QStringLiteral("D7")), QStringLiteral("#,##0.00"));
    QVERIFY(!x.hucreler.contains(QStringLiteral("A7")));
    QCOMPARE(r.toplam, Money::fromRaw(12095001));

    // Every column fitted to its longest content.
    QCOMPARE(x.genislikler.keys(), (QList<int>{1, 2, 3, 4}));
    // Widths are keyed by 1-based column index, and each is at least the character count of that
    // column's longest text, header included.
    QVERIFY(x.genislikler[2] >= s("ÇINAR KURUYEMİŞ LTD. ŞTİ.").size());
    QVERIFY(x.genislikler[1] >= s("MÜŞTERİ NO").size());
    QVERIFY(x.genislikler[2] > x.genislikler[4]);
}

// With one customer the total sits directly under it on row 4. The raw -1000000 comes out as
// -100.0.
void TestExcelDisaAktar::tekMusteri()
{
    test::GeciciVeritabani vt;
    QTemporaryDir dir;
    musteri(vt.db(), s("TEK"), s("05320000000"), qint64(-1000000));
    const auto r = exceldisaaktar::disaAktar(vt.db(), dir.path(), An);
    const test::XlsxSayfa x = test::xlsxOku(r.yol);
    QVERIFY2(x.ok, qPrintable(x.hata));
    QCOMPARE(x.sonSatir(), 4);
    QCOMPARE(x["B3"], QVariant(s("TEK")));
    QCOMPARE(x["C4"], QVariant(s("TOPLAM :")));
    QCOMPARE(x["D4"], QVariant(-100.0));
}

void TestExcelDisaAktar::musteriYok()
{
    test::GeciciVeritabani vt;
    QTemporaryDir dir;
    // The export is run through dene so that a refusal can be read back through reddedildi and
    // mesaj.
    const auto r = dene([&] { return exceldisaaktar::disaAktar(vt.db(), dir.path(), An); });
    QVERIFY(r.reddedildi());
    QCOMPARE(r.mesaj(), M::MusteriEkleyin);
    // An empty customer table is refused before any workbook is written, so the folder stays
    // empty.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(M::MusteriEkleyin, s("Lütfen Önce Müşteri Ekleyiniz."));
}

void TestExcelDisaAktar::dosyaAdlari()
{
    QTemporaryDir dir;
    // When no file with the timestamped name exists, the plain name is chosen.
    const QString ilk = exceldisaaktar::yeniDosyaAdi(dir.path(), An);
    QCOMPARE(ilk, dir.filePath(s("Müşteriler 31.01.2025 14.05.09.xlsx")));
    // An empty file takes the first name, so the next call must pick another.
    QFile(ilk).open(QIODevice::WriteOnly);
    const QString ikinci = exceldisaaktar::yeniDosyaAdi(dir.path(), An);
    // A taken name gets " (2)" before the extension.
    QCOMPARE(ikinci, dir.filePath(s("Müşteriler 31.01.2025 14.05.09 (2).xlsx")));

    // A second export in the same second makes a new file and leaves the first alone.
    test::GeciciVeritabani vt;
    musteri(vt.db(), s("A"), s("05320000000"), qint64(0));
    const auto r = exceldisaaktar::disaAktar(vt.db(), dir.path(), An);
    QCOMPARE(r.yol, ikinci);
    // The earlier file still has size 0, so the export did not overwrite it.
    QCOMPARE(QFileInfo(ilk).size(), 0);
}

void TestExcelDisaAktar::yazilamayanKlasor()
{
    test::GeciciVeritabani vt;
    musteri(vt.db(), s("A"), s("05320000000"), qint64(0));
    QTemporaryDir dir;
    // A regular file is created where a folder is expected, so the path below it cannot be
    // created.
    const QString dosya = dir.filePath(QStringLiteral("klasor-degil"));
    QFile(dosya).open(QIODevice::WriteOnly);
    const auto r = dene([&] { return exceldisaaktar::disaAktar(vt.db(), dosya + QStringLiteral("/alt"), An); });
    QVERIFY(r.reddedildi());
    // The message only starts with Yazilamadi; further detail follows it.
    QVERIFY(r.mesaj().startsWith(M::Yazilamadi));
}

QTEST_GUILESS_MAIN(TestExcelDisaAktar)
#include "tst_exceldisaaktar.moc"
