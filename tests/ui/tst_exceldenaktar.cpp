// The customer import window: instructions, loading with its checks, the import.
#include "services/exchange/exceldenaktar.h"
#include "services/exchange/xls_okuyucu.h"
#include "storage/sorgu.h"
#include "support/programlar.h"
#include "support/testsupport.h"
#include "support/xlsuretici.h"
#include "ui/exchange/TFormExceldenAktar.h"
#include "ui/pencere.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
namespace M = kasa::exceldenaktar::Mesaj;

namespace {

// Turns a UTF-8 literal into a QString, so the Turkish letters in the expected texts and rows
// arrive intact.
QString s(const char *t) { return QString::fromUtf8(t); }

// Counts every row in Musteriler; the tests use it to show that a failed load or import inserted
// nothing.
qint64 musteriSayisi(const QSqlDatabase &db) { return tekDeger(db, QStringLiteral("SELECT COUNT(*) FROM Musteriler")).toLongLong(); }

// A workbook with sheet "Sayfa1": the heading row and the given rows.
QString kitap(const QTemporaryDir &dir, const QString &ad, const QList<QVariantList> &satirlar,
              const QString &sayfa = QStringLiteral("Sayfa1"))
{
    // The heading row goes first, so the given rows start on the sheet's second row; the sheet
    // name defaults to "Sayfa1", which the window requires.
    test::XlsSayfa x{sayfa, {{s("Adı Soyadı"), s("Telefon Numarası")}}};
    x.satirlar += satirlar;
    const QString yol = dir.filePath(ad);
    // A workbook that cannot be written stops the whole run, since every check that follows would
    // depend on it.
    if (!test::xlsYaz(yol, {x}))
        qFatal("workbook not written");
    return yol;
}

// Builds n rows that pass every check: with bas 0 and i 12 the name is "MÜŞTERİ 12" and the phone
// is "0532" plus 12 padded to seven digits, "05320000012", eleven digits starting with 05;
// different bas values give different phones.
QList<QVariantList> gecerliSatirlar(int n, int bas = 0)
{
    QList<QVariantList> l;
    for (int i = 0; i < n; ++i)
        l << QVariantList{s("MÜŞTERİ %1").arg(bas + i), QStringLiteral("0532%1").arg(bas + i, 7, 10, QLatin1Char('0'))};
    return l;
}

// Members are built in declaration order, so the database and the fake dialogs exist before the
// window is created with vt.db(); the refresh callback only counts its calls in yenilemeler.
struct Pencere {
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QTemporaryDir dir;
    int yenilemeler = 0;
    // The QPointer turns null when the window frees itself after a successful import, so the
    // destructor deletes it only while it still exists.
    QPointer<TFormExceldenAktar> pw = new TFormExceldenAktar(vt.db(), [this] { ++yenilemeler; });
    // Bound once to the window; it must not be used after pw has become null.
    TFormExceldenAktar &w = *pw;

    ~Pencere() { delete pw; }
    QLabel *label29() { return w.findChild<QLabel *>("Label29"); }
    QTableView *grid() { return w.findChild<QTableView *>("DBGrid1"); }
    // Queues the path as the fake dialog's answer to the file choice, then presses the load
    // button, so the load runs synchronously inside the click.
    void yukle(const QString &yol)
    {
        d.dosyalar.enqueue(yol);
        w.findChild<QPushButton *>("BitBtn18")->click();
    }
    void aktar() { w.findChild<QPushButton *>("BitBtn16")->click(); }
};

} // namespace

class TestExceldenAktarPenceresi : public QObject {
    Q_OBJECT
private slots:
    // Sets up the xls reader once, before any test loads a workbook.
    void initTestCase() { test::xlsOkuyucuKur(); }
    void denetimlerVeTalimat();
    void yuklemeVeAktarim();
    void ikinciYuklemeReddedilir();
    void gecersizSatirlar_data();
    void gecersizSatirlar();
    void yalnizBaslik();
    void okunamayanDosya_data();
    void okunamayanDosya();
    void eklemeHatasi();
};

void TestExceldenAktarPenceresi::denetimlerVeTalimat()
{
    Pencere p;
    QCOMPARE(p.w.findChild<QLabel *>("Label28")->text(), s("NOT: Kullanım talimatını mutlaka okuyunuz."));
    QCOMPARE(p.w.findChild<QLabel *>("Label20")->text(), s("Excel'i Seç "));
    QCOMPARE(p.w.findChild<QPushButton *>("BitBtn18")->text(), s("(*.xls)"));
    QCOMPARE(p.w.findChild<QPushButton *>("BitBtn15")->text(), s("Kullanım Talimatları"));
    QCOMPARE(p.w.findChild<QPushButton *>("BitBtn16")->text(), s("Excel'i Veritabanına\nYükle / Güncelle"));
    QCOMPARE(p.w.findChild<QPushButton *>("BitBtn21")->text(), s("KAPAT"));
    QCOMPARE(p.label29()->text(), s("Toplam Müşteri Sayısı :"));
    QCOMPARE(p.grid()->selectionBehavior(), QAbstractItemView::SelectRows);

    p.w.findChild<QPushButton *>("BitBtn15")->click();
    QCOMPARE(p.d.sonMesaj(),
             s(".xls örnek dosyayı, C:/KOLVENTA/ Konumundan bulabilirsiniz.\n\n İLK SATIR BAŞLIK GÖREVİ GÖRMEKTEDİR BOŞ "
               "BIRAKINIZ.\nEXCEL SAYFANIZIN ADI \"Sayfa1\" OLARAK BELİRLEMENİZ GEREKİR.  \n\n1.SUTUN Müşteri Adını "
               "barındırmalıdır. \n2.SUTUN Ürünün Telefon Numarasını barındırmalıdır. \nVe en önemlisi Telefon 05 ile "
               "başlamalı ve 11 basmak olmalıdır."));

    // A cancelled file choice changes nothing.
    p.d.temizle();
    p.w.findChild<QPushButton *>("BitBtn18")->click();
    // The one record is the open-file request itself, so no message followed the empty answer.
    QCOMPARE(p.d.kayitlar.size(), 1);
    QCOMPARE(p.d.kayitlar[0].tur, QStringLiteral("ac"));
    QVERIFY(!p.w.yuklu());
}

void TestExceldenAktarPenceresi::yuklemeVeAktarim()
{
    Pencere p;
    // The existing customer shares its phone with the first sheet row, and the second and third
    // rows share one phone: the import keeps the debt of 250000 under the new name, and "Veli",
    // the later of the two duplicates, is the one that stays.
    calistir(p.vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)"),
             {s("ESKİ"), s("05320000001"), 250000});
    const QString yol = kitap(p.dir, s("müşteriler.xls"),
                              {{s("Yeni Ad"), s("05320000001")}, {s("Ali"), s("05320000002")}, {s("Veli"), s("05320000002")}});
    QWidget acan;
    p.w.resize(1000, 600);
    // Opening as a secondary window disables the opener until the window closes; the end of the
    // test checks that it is enabled again.
    ikincilPencereAc(p.pw, &acan);
    QVERIFY(!acan.isEnabled());
    p.yukle(yol);
    QVERIFY2(p.d.mesajlar().isEmpty(), qPrintable(p.d.mesajlar().join(QLatin1Char('|'))));
    QCOMPARE(p.label29()->text(), s("Toplam Müşteri Sayısı :3"));
    QCOMPARE(p.grid()->model()->rowCount(), 3);
    QCOMPARE(p.grid()->model()->index(2, 0).data().toString(), s("Veli"));
    QCOMPARE(p.grid()->model()->headerData(1, Qt::Horizontal).toString(), s("Telefon Numarası"));
    QCOMPARE(p.grid()->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(81, 168, 255));
    // The two columns split the viewport by fixed fractions: at a width of 980 they become 611
    // (980 × 0.623 = 610.54) and 332 (980 × 0.3384 = 331.63).
    const int gen = p.grid()->viewport()->width();
    QCOMPARE(p.grid()->columnWidth(0), qRound(gen * 0.623));
    QCOMPARE(p.grid()->columnWidth(1), qRound(gen * 0.3384));
    QVERIFY(p.w.yuklu());

    p.aktar();
    QCOMPARE(p.d.sonMesaj(), s("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : 0"));
    // The refresh callback runs exactly once after a successful import.
    QCOMPARE(p.yenilemeler, 1);
    QTRY_VERIFY(p.pw.isNull());   // closed and freed
    QVERIFY(acan.isEnabled());
    Sorgu q(p.vt.db(), QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi, ToplamBorc FROM Musteriler ORDER BY MusteriNo"));
    q.exec();
    QStringList satirlar;
    while (q.next())
        satirlar << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    QCOMPARE(satirlar, (QStringList{s("Yeni Ad 05320000001 250000"), s("Veli 05320000002 0")}));
}

void TestExceldenAktarPenceresi::ikinciYuklemeReddedilir()
{
    Pencere p;
    p.yukle(kitap(p.dir, QStringLiteral("a.xls"), gecerliSatirlar(2)));
    QVERIFY(p.w.yuklu());
    p.d.temizle();
    // A second load while rows are still loaded is refused with a message before any file is asked
    // for, and the loaded rows stay.
    p.w.findChild<QPushButton *>("BitBtn18")->click();
    QCOMPARE(p.d.mesajlar(), QStringList{s("Aktif Bir işleminiz bulunmktadır.")});
    QCOMPARE(p.d.kayitlar.size(), 1);   // no file was asked for
    QCOMPARE(p.grid()->model()->rowCount(), 2);
}

void TestExceldenAktarPenceresi::gecersizSatirlar_data()
{
    QTest::addColumn<QList<QVariantList>>("satirlar");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("cok gecerliden sonra ad bos")
        << (gecerliSatirlar(300) << QVariantList{QVariant(), s("05321234567")}) << M::AdBos;
    QTest::newRow("sayi olarak telefon")
        << (gecerliSatirlar(3) << QVariantList{s("Ali"), 5321234567.0}) << M::Telefon11;
    QTest::newRow("05 ile baslamayan") << QList<QVariantList>{{s("Ali"), s("15321234567")}} << M::Telefon05;
    QTest::newRow("telefon bos") << QList<QVariantList>{{s("Ali"), QVariant()}} << M::TelefonBos;
}

void TestExceldenAktarPenceresi::gecersizSatirlar()
{
    QFETCH(QList<QVariantList>, satirlar);
    QFETCH(QString, mesaj);
    Pencere p;
    p.yukle(kitap(p.dir, QStringLiteral("hatali.xls"), satirlar));
    QCOMPARE(p.d.mesajlar(), QStringList{mesaj});
    // Nothing stays loaded; the count keeps its text.
    QCOMPARE(p.label29()->text(), s("Toplam Müşteri Sayısı :%1").arg(satirlar.size()));
    QCOMPARE(p.grid()->model()->rowCount(), 0);
    QVERIFY(!p.w.yuklu());
    // With nothing loaded, the import only shows a message and neither writes nor calls the
    // refresh callback.
    p.aktar();
    QCOMPARE(p.d.sonMesaj(), s("Lütfen önce excel verisi ekleyiniz."));
    QCOMPARE(musteriSayisi(p.vt.db()), 0);
    QCOMPARE(p.yenilemeler, 0);

    // Another file can be loaded after a failed one.
    p.yukle(kitap(p.dir, QStringLiteral("duzgun.xls"), gecerliSatirlar(4)));
    QVERIFY(p.w.yuklu());
    QCOMPARE(p.label29()->text(), s("Toplam Müşteri Sayısı :4"));
}

void TestExceldenAktarPenceresi::yalnizBaslik()
{
    Pencere p;
    // A sheet with only the heading loads quietly with a count of 0, yet the import still refuses
    // it as empty.
    p.yukle(kitap(p.dir, QStringLiteral("bos.xls"), {}));
    QVERIFY(p.d.mesajlar().isEmpty());
    QCOMPARE(p.label29()->text(), s("Toplam Müşteri Sayısı :0"));
    p.aktar();
    QCOMPARE(p.d.sonMesaj(), s("Lütfen önce excel verisi ekleyiniz."));
    QCOMPARE(p.yenilemeler, 0);
}

void TestExceldenAktarPenceresi::okunamayanDosya_data()
{
    QTest::addColumn<int>("tur");
    QTest::newRow("kitap degil") << 0;
    QTest::newRow("Sayfa1 yok") << 1;
    QTest::newRow("bozuk") << 2;
    QTest::newRow("okuyucuyu cokerten") << 3;
}

void TestExceldenAktarPenceresi::okunamayanDosya()
{
    QFETCH(int, tur);
    Pencere p;
    QString yol;
    QString mesaj;
    // tur 0 is an HTML file named .xls, 1 is a valid workbook without a "Sayfa1" sheet, 2 is a
    // workbook with its last 1024 bytes cut off, and 3 is a stored file that crashes the reader.
    if (tur == 0) {
        yol = p.dir.filePath(QStringLiteral("liste.xls"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><table><tr><td>Ali</td></tr></table></html>");
        mesaj = xls::Mesaj::KitapDegil;
    } else if (tur == 1) {
        yol = kitap(p.dir, QStringLiteral("liste.xls"), gecerliSatirlar(2), QStringLiteral("Müşteriler"));
        mesaj = xls::Mesaj::sayfaYok(QStringLiteral("Sayfa1"));
    } else if (tur == 2) {
        yol = kitap(p.dir, QStringLiteral("liste.xls"), gecerliSatirlar(2));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.resize(f.size() - 1024);
        mesaj = xls::Mesaj::Bozuk;
    } else {
        // A workbook that crashes the reader library: the window stays, with the message.
        yol = QStringLiteral(KASAVERO_FIXTURES "/fuzz/xls/sst-tek-bayt-coker.xls");
        mesaj = xls::Mesaj::Coktu;
    }
    p.yukle(yol);
    QCOMPARE(p.d.mesajlar(), QStringList{mesaj});
    // Unlike rows that fail their checks, an unreadable file leaves the count without a number.
    QCOMPARE(p.label29()->text(), s("Toplam Müşteri Sayısı :"));
    QCOMPARE(p.grid()->model()->rowCount(), 0);
    QVERIFY(!p.w.yuklu());
    QCOMPARE(musteriSayisi(p.vt.db()), 0);
}

void TestExceldenAktarPenceresi::eklemeHatasi()
{
    // A name longer than the field stops the import with the engine's message; nothing stays.
    Pencere p;
    QList<QVariantList> satirlar = gecerliSatirlar(5);
    // Loading accepts the 60-character name because the row checks test only emptiness and the
    // phone; the failure comes at insert time.
    satirlar << QVariantList{QString(60, QLatin1Char('A')), s("05329999999")};
    p.yukle(kitap(p.dir, QStringLiteral("uzun.xls"), satirlar));
    QVERIFY(p.w.yuklu());
    p.aktar();
    // The failure is shown with the error icon as the last dialog.
    QCOMPARE(p.d.kayitlar.last().simge, Diyaloglar::Simge::Hata);
    QVERIFY2(p.d.sonMesaj().contains(QString::fromUtf8("\"Müşteri Adı\" alanı çok uzun")), qPrintable(p.d.sonMesaj()));
    // None of the five valid rows before the long name is kept either.
    QCOMPARE(musteriSayisi(p.vt.db()), 0);
    QCOMPARE(p.yenilemeler, 0);
}

QTEST_MAIN(TestExceldenAktarPenceresi)
#include "tst_exceldenaktar.moc"
