// The progress bar of long operations: Turkish caption, a cancel button that stops the
// operation where stopping is safe, none where it is not, and nothing shown for a short one.
#include "storage/sorgu.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "ui/exchange/TFormExcelSec.h"
#include "ui/ilerlemepenceresi.h"
#include "ui/sale/TMdiForm.h"
#include "services/admin/yedekleme.h"
#include "services/exchange/exceldisaaktar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

using namespace kasa;

class TestIlerlemePenceresi : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { IlerlemePenceresi::gecikmeyiKur(700); }
    void iptalDugmesiDurdurur();
    void durdurulamayanIsteDugmeYok();
    void kisaIsteGorunmez();
    void yedeklemeIptalEdilir();
    void disaAktarmaIptalEdilir();
};

namespace {

// Presses "İptal" on the progress window as soon as it shows, the way a person would while the
// work runs; counts the presses.
class IptalEden : public QObject {
public:
    IptalEden()
    {
        connect(&m_zaman, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QLatin1String("Ilerleme") || !d->isVisible() || d->wasCanceled())
                return;
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("İptal") && b->isVisible()) {
                    b->click();
                    ++basildi;
                }
        });
        m_zaman.start(0);
    }
    int basildi = 0;

private:
    QTimer m_zaman;
};

QStringList dosyalar(const QString &klasor)
{
    return QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void yaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

} // namespace

// "Veritabanı yedekle" on the sale screen, stopped half-way: no backup file, no temporary file,
// and a backup of the same name from earlier in the day keeps its content.
void TestIlerlemePenceresi::yedeklemeIptalEdilir()
{
    // The server's backup is stopped through the same window in the services' tests.
    YALNIZ_SQLITE("a copy of the SQLite file");
    IlerlemePenceresi::gecikmeyiKur(0);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    test::SabitSaat saat(QDateTime(QDate(2026, 1, 2), QTime(18, 0)));
    // About 40 MB: many slices of the copy, some tenths of a second.
    calistir(vt.db(), "CREATE TABLE dolgu (x)");
    calistir(vt.db(), "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 10000) "
                      "INSERT INTO dolgu SELECT randomblob(4000) FROM c");
    QTemporaryDir hedef;
    const QString eski = hedef.filePath("kasa02.01.2026.db");
    yaz(eski, "SABAHKİ YEDEK");
    TMdiForm f(vt.db(), TMdiForm::Secenekler{false, true});
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    d.dosyalar.enqueue(hedef.filePath("kasa"));
    IptalEden iptal;
    f.findChild<QAction *>("V2")->trigger();
    QCOMPARE(iptal.basildi, 1);
    QCOMPARE(d.mesajlar(), QStringList{yedekleme::Mesaj::Durduruldu});
    QCOMPARE(dosyalar(hedef.path()), QStringList{"kasa02.01.2026.db"});
    QCOMPARE(oku(eski), QByteArray("SABAHKİ YEDEK"));
    QVERIFY(!f.findChild<QProgressDialog *>("Ilerleme"));
}

// "DIŞARI AKTAR" stopped half-way: no workbook written, an earlier one of that name untouched.
void TestIlerlemePenceresi::disaAktarmaIptalEdilir()
{
    IlerlemePenceresi::gecikmeyiKur(0);
    QTemporaryDir ev;
    qputenv("HOME", QFile::encodeName(ev.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev.filePath(QStringLiteral(".config"))));
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    test::SabitSaat saat(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 0)));
    calistir(vt.db(), "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 30000) "
                      "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) "
                      "SELECT 'MÜŞTERİ ' || i, '053' || (10000000 + i), i * 10000 FROM c");
    const QString klasor = TFormExcelSec::hedefKlasor();
    QVERIFY(klasor.startsWith(ev.path()));
    QVERIFY(QDir().mkpath(klasor));
    const QString eski = QDir(klasor).filePath(QStringLiteral("Müşteriler 04.03.2025 09.30.00.xlsx"));
    yaz(eski, "ESKİ KİTAP");
    TFormExcelSec w(vt.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    IptalEden iptal;
    w.findChild<QPushButton *>("sButton1")->click();
    QCOMPARE(iptal.basildi, 1);
    QCOMPARE(d.mesajlar(), QStringList{exceldisaaktar::Mesaj::Durduruldu});
    QCOMPARE(dosyalar(klasor), QStringList{QFileInfo(eski).fileName()});
    QCOMPARE(oku(eski), QByteArray("ESKİ KİTAP"));
    QVERIFY(!d.kayitlar.isEmpty() && d.kayitlar.last().tur == QStringLiteral("mesaj"));
}

void TestIlerlemePenceresi::iptalDugmesiDurdurur()
{
    IlerlemePenceresi::gecikmeyiKur(0);
    QWidget ana;
    ana.show();
    IlerlemePenceresi p(&ana, QStringLiteral("Veritabanı yedekleniyor..."));
    const Ilerleme f = p.bildirim();
    QVERIFY(f(0, 200));
    auto *d = ana.findChild<QProgressDialog *>("Ilerleme");
    QVERIFY(d);
    QTRY_VERIFY(d->isVisible());
    QVERIFY(d->isModal());
    QCOMPARE(d->labelText(), QStringLiteral("Veritabanı yedekleniyor..."));
    auto *iptal = d->findChild<QPushButton *>();
    QVERIFY(iptal);
    QCOMPARE(iptal->text(), QStringLiteral("İptal"));
    QVERIFY(f(100, 200));
    QCOMPARE(d->findChild<QProgressBar *>()->value() * 2, d->findChild<QProgressBar *>()->maximum());
    iptal->click();
    QVERIFY(!f(101, 200));
    QVERIFY(!f(102, 200));   // and stays stopped
    QVERIFY(p.durduruldu());
}

void TestIlerlemePenceresi::durdurulamayanIsteDugmeYok()
{
    IlerlemePenceresi::gecikmeyiKur(0);
    QWidget ana;
    ana.show();
    IlerlemePenceresi p(&ana, QStringLiteral("Geri yükleniyor..."), false);
    const Ilerleme f = p.bildirim();
    QVERIFY(f(0, 10));
    auto *d = ana.findChild<QProgressDialog *>("Ilerleme");
    QTRY_VERIFY(d->isVisible());
    QVERIFY(!d->findChild<QPushButton *>());
    d->cancel();   // Escape or the window's close box
    QVERIFY(f(5, 10));
    QVERIFY(f(10, 10));
    QVERIFY(!p.durduruldu());
}

void TestIlerlemePenceresi::kisaIsteGorunmez()
{
    QWidget ana;
    ana.show();
    {
        IlerlemePenceresi p(&ana, QStringLiteral("Kısa iş"));
        const Ilerleme f = p.bildirim();
        for (int i = 0; i <= 100; ++i)
            QVERIFY(f(i, 100));
        QVERIFY(!ana.findChild<QProgressDialog *>("Ilerleme")->isVisible());
    }
    // Gone with the operation.
    QVERIFY(!ana.findChild<QProgressDialog *>("Ilerleme"));
}

QTEST_MAIN(TestIlerlemePenceresi)
#include "tst_ilerlemepenceresi.moc"
