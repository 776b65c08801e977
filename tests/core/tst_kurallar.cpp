// Small rules of the core: version order, screen scale, order numbers.
#include "core/olcek.h"
#include "core/siparisno.h"
#include "core/surum.h"

#include <QTest>
#include <optional>

using namespace kasa;

using OptNo = std::optional<qint64>;
// Registers std::optional<qint64> with Qt's meta-type system so it can serve as a data column and
// be read back with QFETCH.
Q_DECLARE_METATYPE(OptNo)

class TstKurallar : public QObject {
    Q_OBJECT
private slots:
    void surum_data();
    void surum();
    void olcek_data();
    void olcek();
    void siparisNo_data();
    void siparisNo();
};

// Each row gives the expected sign of comparing candidate with current. Parts compare as text, so
// "10" sorts below "2" and "a" above "B" by code point. A version that is a prefix of another is
// smaller, and the empty string is below any version.
void TstKurallar::surum_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("order");

    QTest::newRow("last part higher") << "5.7.1.0.3" << "5.7.1.0.2" << 1;
    QTest::newRow("shorter but higher") << "5.8" << "5.7.1.0.2" << 1;
    QTest::newRow("two digits compare as text") << "5.7.1.0.10" << "5.7.1.0.2" << -1;
    QTest::newRow("equal") << "5.7.1.0.2" << "5.7.1.0.2" << 0;
    QTest::newRow("prefix is smaller") << "5.7.1.0" << "5.7.1.0.2" << -1;
    QTest::newRow("longer with same start is greater") << "5.7.1.0.2.1" << "5.7.1.0.2" << 1;
    QTest::newRow("empty is smallest") << "" << "5.7.1.0.2" << -1;
    QTest::newRow("case counts") << "a" << "B" << 1;
}

void TstKurallar::surum()
{
    QFETCH(QString, candidate);
    QFETCH(QString, current);
    QFETCH(int, order);
    const int c = surumKarsilastir(candidate, current);
    // Only the sign is checked, so any positive or negative magnitude from the comparison passes.
    QCOMPARE((c > 0) - (c < 0), order);
    QCOMPARE(surumDahaYeni(candidate, current), order > 0);
    // Swapping the arguments must flip the sign, and equal versions give zero both ways.
    const int back = surumKarsilastir(current, candidate);
    QCOMPARE((back > 0) - (back < 0), -order);
}

void TstKurallar::olcek_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("factor");

    // By the rows, widths below 1024 and from 1025 to 1027 give 1.0. Exactly 1024 divides by 977,
    // and 1977 and wider divide by 2247 whatever the reference. From 1028 to 1976 the width is
    // divided by the reference (1171 for the main window, 927 for the password screen), e.g. 1366
    // / 1171 ≈ 1.1665.
    const double ana = ReferansGenislik::AnaPencere;
    QTest::newRow("small screen unscaled") << 800 << ana << 1.0;
    QTest::newRow("1024 own factor") << 1024 << ana << 1024.0 / 977.0;
    QTest::newRow("1025 unscaled") << 1025 << ana << 1.0;
    QTest::newRow("1027 unscaled") << 1027 << ana << 1.0;
    QTest::newRow("1028 first scaled") << 1028 << ana << 1028.0 / 1171.0;
    QTest::newRow("1366") << 1366 << ana << 1366.0 / 1171.0;
    QTest::newRow("1976 last by reference") << 1976 << ana << 1976.0 / 1171.0;
    QTest::newRow("1977 wide") << 1977 << ana << 1977.0 / 2247.0;
    QTest::newRow("2560 wide") << 2560 << ana << 2560.0 / 2247.0;
    QTest::newRow("password screen reference") << 1366 << ReferansGenislik::Guvenlik << 1366.0 / 927.0;
    QTest::newRow("1024 ignores reference") << 1024 << ReferansGenislik::Guvenlik << 1024.0 / 977.0;
    QTest::newRow("wide ignores reference") << 3840 << ReferansGenislik::Guvenlik << 3840.0 / 2247.0;
}

void TstKurallar::olcek()
{
    QFETCH(int, width);
    QFETCH(double, reference);
    QFETCH(double, factor);
    // QCOMPARE on doubles is a fuzzy compare, so the quotient need not match bit for bit.
    QCOMPARE(ekranOlcegi(width, reference), factor);
}

// Without existing orders the result is 7000001 whatever the other inputs. With orders, a counter
// that reads as a whole number after trimming gives counter + 1, even beside a higher greatest
// (7000005 → 7000006 with 7000010). An empty, garbage or partly numeric counter falls back to
// greatest + 1, and with neither the start 7000001 is used.
void TstKurallar::siparisNo_data()
{
    QTest::addColumn<bool>("ordersExist");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<OptNo>("greatest");
    QTest::addColumn<qint64>("next");

    QTest::newRow("no orders, no counter") << false << "" << OptNo() << qint64(7000001);
    QTest::newRow("no orders, counter ignored") << false << "7000005" << OptNo() << qint64(7000001);
    QTest::newRow("no orders, greatest ignored") << false << "7000005" << OptNo(7000010) << qint64(7000001);
    QTest::newRow("counter raised") << true << "7000005" << OptNo(7000010) << qint64(7000006);
    QTest::newRow("counter with blanks") << true << " 7000005 " << OptNo(7000003) << qint64(7000006);
    QTest::newRow("empty counter uses greatest") << true << "" << OptNo(7000010) << qint64(7000011);
    QTest::newRow("garbage counter uses greatest") << true << "abc" << OptNo(7000010) << qint64(7000011);
    QTest::newRow("half-number counter uses greatest") << true << "7000005x" << OptNo(7000010) << qint64(7000011);
    QTest::newRow("nothing to go on") << true << "" << OptNo() << qint64(7000001);
}

void TstKurallar::siparisNo()
{
    QFETCH(bool, ordersExist);
    QFETCH(QString, counter);
    QFETCH(OptNo, greatest);
    QFETCH(qint64, next);
    QCOMPARE(siradakiSiparisNo(ordersExist, counter, greatest), next);
}

QTEST_GUILESS_MAIN(TstKurallar)
#include "tst_kurallar.moc"
