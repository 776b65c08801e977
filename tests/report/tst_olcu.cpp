// Measuring a text object's height: a text that fits is one line, a longer one grows line by
// line, and the quick one-line check never keeps a text on one line that does not fit.
#include "report/cizici.h"

#include <QtTest>

using namespace kasa::rapor;

class TstOlcu : public QObject {
    Q_OBJECT
private slots:
    void uzadikcaSatirEklenir_data();
    void uzadikcaSatirEklenir();
};

void TstOlcu::uzadikcaSatirEklenir_data()
{
    QTest::addColumn<QString>("kelime");
    QTest::addColumn<double>("punto");
    QTest::addColumn<bool>("kalin");
    QTest::newRow("rakam") << QStringLiteral("12.345,67") << 8.0 << false;
    QTest::newRow("turkce") << QStringLiteral("ÇİĞDEM ŞÜKRÜ") << 10.0 << true;
    QTest::newRow("genis harf") << QStringLiteral("WWMMWW") << 9.0 << false;
}

void TstOlcu::uzadikcaSatirEklenir()
{
    QFETCH(QString, kelime);
    QFETCH(double, punto);
    QFETCH(bool, kalin);
    Nesne n;
    n.punto = punto;
    n.kalin = kalin;
    const double genislik = 30;
    const double tekSatir = metinYuksekligi(n, QString(), genislik);
    QCOMPARE(metinYuksekligi(n, kelime.left(3), genislik), tekSatir);

    // Words added one at a time: the height never falls and grows to several lines; the same
    // words each on a line of their own never need less room.
    QString metin;
    double onceki = tekSatir;
    for (int i = 0; i < 12; ++i) {
        metin += (metin.isEmpty() ? QString() : QStringLiteral(" ")) + kelime;
        const double h = metinYuksekligi(n, metin, genislik);
        QVERIFY2(h >= onceki - 1e-9, qPrintable(metin));
        const double ayriSatirlar = metinYuksekligi(n, QString(metin).replace(u' ', u'\n'), genislik);
        QVERIFY2(ayriSatirlar >= h - 1e-9, qPrintable(metin));
        onceki = h;
    }
    QVERIFY(onceki > 2.5 * tekSatir);
    // Twelve words cannot fit a 30 mm line; two narrow ones can.
    QVERIFY(metinYuksekligi(n, QStringLiteral("1 2"), genislik) == tekSatir);
}

QTEST_MAIN(TstOlcu)
#include "tst_olcu.moc"
