// The progress bar of long operations: Turkish caption, a cancel button that stops the
// operation where stopping is safe, none where it is not, and nothing shown for a short one.
#include "ui/ilerlemepenceresi.h"

#include <QApplication>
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
};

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
