// The Excel menu of the finance screen: export into the documents folder and open it, or
// open the import.
#include "services/exchange/exceldisaaktar.h"
#include "storage/sorgu.h"
#include "support/programlar.h"
#include "support/pencereler.h"
#include "support/testsupport.h"
#include "support/xlsuretici.h"
#include "support/xlsx_okuyucu.h"
#include "ui/exchange/TFormExcelSec.h"
#include "ui/exchange/TFormExceldenAktar.h"
#include "ui/pencere.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;

namespace {
// Builds a QString from a UTF-8 literal, so the Turkish button texts and file names compare as the
// widgets show them.
QString s(const char *t) { return QString::fromUtf8(t); }
}

class TestExcelSec : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void denetimler();
    void disaAktarVeAc();
    void acilamayanKitap();
    void musteriYoksa();
    void iceAktarPenceresi();

private:
    // The home folder for the whole test case; it lives as long as the test object, so every test
    // function exports into the same temporary documents folder.
    QTemporaryDir m_ev;
};

void TestExcelSec::initTestCase()
{
    test::xlsOkuyucuKur();
    // The documents folder of a user of our own.
    qputenv("HOME", QFile::encodeName(m_ev.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_ev.filePath(QStringLiteral(".config"))));
    // If this failed, the exports of later tests would land outside the temporary folder.
    QVERIFY(TFormExcelSec::hedefKlasor().startsWith(m_ev.path()));
}

void TestExcelSec::denetimler()
{
    test::GeciciVeritabani vt;
    TFormExcelSec w(vt.db());
    QCOMPARE(w.findChild<QPushButton *>("sButton1")->text(), s("CARİ/MÜŞTERİLERİ\nEXCEL OLARAK\nDIŞARI AKTAR"));
    QCOMPARE(w.findChild<QPushButton *>("sButton2")->text(), s("CARİ/MÜŞTERİLERİ\nEXCEL OLARAK\nİÇERİ AKTAR"));
    QCOMPARE(w.findChild<QPushButton *>("sButton3")->text(), s("KAPAT"));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestExcelSec::disaAktarVeAc()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    d.dosyaAcSonucu = true;
    // The fixed clock gives the timestamp in the exported name: 4 March 2025 09:30:00 becomes
    // "04.03.2025 09.30.00", as checked below.
    test::SabitSaat saat(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 0)));
    calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)"),
             {s("ŞÜKRÜ"), s("05321234567"), qint64(5000000)});
    TFormExcelSec w(vt.db());
    w.findChild<QPushButton *>("sButton1")->click();
    // With dosyaAcSonucu true, the open request is the only dialog record; no message follows it.
    QCOMPARE(d.kayitlar.size(), 1);
    QCOMPARE(d.kayitlar[0].tur, QStringLiteral("dosyaAc"));
    const QString yol = d.kayitlar[0].metin;
    QCOMPARE(yol, QDir(TFormExcelSec::hedefKlasor()).filePath(s("Müşteriler 04.03.2025 09.30.00.xlsx")));
    const test::XlsxSayfa x = test::xlsxOku(yol);
    QVERIFY2(x.ok, qPrintable(x.hata));
    QCOMPARE(x["B3"], QVariant(s("ŞÜKRÜ")));
    QCOMPARE(x["D4"], QVariant(500.0));
}

void TestExcelSec::acilamayanKitap()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    d.dosyaAcSonucu = false;
    calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES ('A', '05320000000', 0)"));
    TFormExcelSec w(vt.db());
    w.findChild<QPushButton *>("sButton1")->click();
    // With opening refused there are two records: the open request, whose text is the path, and
    // then the message naming that path.
    QCOMPARE(d.kayitlar.size(), 2);
    const QString yol = d.kayitlar[0].metin;
    // The workbook stays on disk even though it could not be opened.
    QVERIFY(QFile::exists(yol));
    QCOMPARE(d.sonMesaj(), exceldisaaktar::Mesaj::acilamadi(yol));
}

void TestExcelSec::musteriYoksa()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TFormExcelSec w(vt.db());
    w.findChild<QPushButton *>("sButton1")->click();
    QCOMPARE(d.mesajlar(), QStringList{s("Lütfen Önce Müşteri Ekleyiniz.")});
    // The one record is the warning itself; no dosyaAc request follows it.
    QCOMPARE(d.kayitlar.size(), 1);   // nothing opened
}

void TestExcelSec::iceAktarPenceresi()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QTemporaryDir dir;
    int yenileme = 0;
    // The callback counts refreshes; a QPointer is used because the menu is deleted when it
    // closes, which the end of the test checks with isNull.
    QPointer<TFormExcelSec> w = new TFormExcelSec(vt.db(), [&] { ++yenileme; });
    QWidget finans;
    // Opening the menu as a secondary window disables its owner until the menu closes.
    ikincilPencereAc(w, &finans);
    QVERIFY(!finans.isEnabled());

    w->findChild<QPushButton *>("sButton2")->click();
    // The import window is found among the open windows; while it is up, the menu itself is
    // disabled.
    QPointer<TFormExceldenAktar> aktar = acikPencere<TFormExceldenAktar>();
    QVERIFY(aktar);
    QVERIFY(!w->isEnabled());

    const QString yol = dir.filePath(QStringLiteral("m.xls"));
    // A one-sheet workbook with a header row and one customer row; its telephone number is looked
    // up in the database afterwards.
    QVERIFY(test::xlsYaz(yol, {test::XlsSayfa{QStringLiteral("Sayfa1"), {{s("Ad"), s("Tel")}, {s("YENİ"), s("05320000009")}}}}));
    // The queued path is what the import window's file dialog returns.
    d.dosyalar.enqueue(yol);
    aktar->findChild<QPushButton *>("BitBtn18")->click();
    aktar->findChild<QPushButton *>("BitBtn16")->click();
    // The two presses have run the import, and the menu's refresh callback has fired exactly once.
    QCOMPARE(yenileme, 1);
    // QTRY is needed because the import window goes away through deferred deletion, not at once.
    QTRY_VERIFY(aktar.isNull());
    QVERIFY(w->isEnabled());
    QCOMPARE(tekDeger(vt.db(), QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE TelefonNumarasi = '05320000009'")).toString(),
             s("YENİ"));

    // Each press makes a new import window.
    w->findChild<QPushButton *>("sButton2")->click();
    TFormExceldenAktar *ikinci = acikPencere<TFormExceldenAktar>();
    QVERIFY(ikinci);
    // A fresh window, with nothing loaded from the earlier import.
    QVERIFY(!ikinci->yuklu());
    // While it is open the menu cannot be used; closed, the menu closes with "KAPAT".
    w->findChild<QPushButton *>("sButton3")->click();
    // "KAPAT" is ignored while the import window is open, so the menu still exists.
    QVERIFY(!w.isNull());
    // Closing the import window without importing gives control back to the menu.
    ikinci->findChild<QPushButton *>("BitBtn21")->click();
    QTRY_VERIFY(w->isEnabled());
    w->findChild<QPushButton *>("sButton3")->click();
    QTRY_VERIFY(w.isNull());
    // Only after the menu closes is the finance widget enabled again.
    QVERIFY(finans.isEnabled());
}

QTEST_MAIN(TestExcelSec)
#include "tst_excelsec.moc"
