/*
 * Tests the fixed-point Money type, whose raw value counts ten-thousandths, so 150 is held as
 * 1500000. Text is parsed with a comma for decimals and dots dropped as group marks, rounding half
 * away from zero to four decimals and refusing anything outside the qint64 range. The same raw is
 * then written in several text forms, multiplied, and built from doubles. The format test reads
 * its own output back through parse, so both directions are checked against each other.
 */
#include "core/money.h"

#include <QTest>
#include <cmath>
#include <limits>

using kasa::Money;

class TstMoney : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseRejects_data();
    void parseRejects();
    void format_data();
    void format();
    void times_data();
    void times();
    void fromDouble_data();
    void fromDouble();
};

void TstMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");

    // Raw is the amount times 10000: "1.234,50" is 1234.50, giving 12345000.
    QTest::newRow("whole") << "150" << qint64(1500000);
    QTest::newRow("thousands and decimals") << "1.234,50" << qint64(12345000);
    QTest::newRow("negative fraction") << "-0,5" << qint64(-5000);
    QTest::newRow("plus sign") << "+3" << qint64(30000);
    QTest::newRow("blanks around") << "  12,5 \t" << qint64(125000);
    QTest::newRow("three decimals") << "0,125" << qint64(1250);
    QTest::newRow("four decimals kept") << "1,2345" << qint64(12345);
    QTest::newRow("fifth decimal 4 drops") << "1,23454" << qint64(12345);
    // A fifth decimal is rounded into the fourth, half away from zero: "1,23455" is 12345.5
    // ten-thousandths, giving 12346, and "-1,23455" gives -12346.
    QTest::newRow("fifth decimal 5 rounds up") << "1,23455" << qint64(12346);
    QTest::newRow("negative half away from zero") << "-1,23455" << qint64(-12346);
    QTest::newRow("smallest half rounds up") << "0,00005" << qint64(1);
    QTest::newRow("smallest negative half") << "-0,00005" << qint64(-1);
    QTest::newRow("below half") << "0,0000499999" << qint64(0);
    // 9,99995 is 99999.5 ten-thousandths, which rounds to 100000, a whole 10.
    QTest::newRow("rounding carries into whole") << "9,99995" << qint64(100000);
    QTest::newRow("millions") << "1.000.000" << qint64(10000000000);
    // Dots are removed wherever they stand, so this reads as 1234, not as twelve point three four.
    QTest::newRow("dots anywhere are dropped") << "12.34" << qint64(12340000);
    QTest::newRow("leading comma") << ",5" << qint64(5000);
    QTest::newRow("trailing comma") << "5," << qint64(50000);
    // Leading zeros past nineteen digits still parse, so length alone does not reject; compare the
    // "far too long" row.
    QTest::newRow("leading zeros") << "000000000000000000000000012" << qint64(120000);
    QTest::newRow("negative zero") << "-0" << qint64(0);
    // These are the two qint64 limits read as ten-thousandths; the smallest is written without
    // dots because groups are optional.
    QTest::newRow("largest") << "922.337.203.685.477,5807" << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << "-922337203685477,5808" << std::numeric_limits<qint64>::min();
}

void TstMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    const auto m = Money::parse(text);
    // Checked first so the dereference below never runs on an empty result, and the text is
    // printed on failure.
    QVERIFY2(m.has_value(), qPrintable(text));
    QCOMPARE(m->raw(), raw);
}

void TstMoney::parseRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("only dots") << "..";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("comma alone") << ",";
    QTest::newRow("letters") << "abc";
    QTest::newRow("trailing letter") << "12a";
    // Only one comma is allowed and inner blanks are refused, although blanks around the text are
    // trimmed.
    QTest::newRow("two commas") << "1,2,3";
    QTest::newRow("blank inside") << "1 234";
    QTest::newRow("two signs") << "--5";
    QTest::newRow("sign after digits") << "5-";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("non-latin digit") << QString::fromUtf8("٣");
    QTest::newRow("just past largest") << "922337203685477,5808";
    QTest::newRow("just past smallest") << "-922337203685477,5809";
    // This rounds up to 922337203685477,5808, one past the largest, so the range is checked after
    // rounding.
    QTest::newRow("rounding past largest") << "922337203685477,58075";
    QTest::newRow("far too long") << "99999999999999999999999999999999999999999";
}

void TstMoney::parseRejects()
{
    QFETCH(QString, text);
    QVERIFY2(!Money::parse(text).has_value(), qPrintable(text));
}

// Currency text groups thousands with dots and shows two decimals, and fixed shows two decimals
// without groups. Plain keeps up to four decimals and drops trailing zeros and a bare comma.
void TstMoney::format_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<qint64>("rounded");   // the amount the two-decimal texts read back as

    QTest::newRow("thousands") << qint64(12345000) << "1.234,50" << "1234,50" << "1234,5" << qint64(12345000);
    QTest::newRow("negative thousands") << qint64(-12345000) << "-1.234,50" << "-1234,50" << "-1234,5" << qint64(-12345000);
    QTest::newRow("zero") << qint64(0) << "0,00" << "0,00" << "0" << qint64(0);
    QTest::newRow("whole") << qint64(1500000) << "150,00" << "150,00" << "150" << qint64(1500000);
    QTest::newRow("one decimal") << qint64(1505000) << "150,50" << "150,50" << "150,5" << qint64(1505000);
    QTest::newRow("small whole") << qint64(30000) << "3,00" << "3,00" << "3" << qint64(30000);
    // Two-decimal forms round half a cent away from zero: raw 1250 is 0,125, shown as 0,13, which
    // reads back as 1300.
    QTest::newRow("half cent rounds up") << qint64(1250) << "0,13" << "0,13" << "0,125" << qint64(1300);
    QTest::newRow("negative half cent away from zero") << qint64(-1250) << "-0,13" << "-0,13" << "-0,125" << qint64(-1300);
    QTest::newRow("below half cent") << qint64(12349) << "1,23" << "1,23" << "1,2349" << qint64(12300);
    // -0,0049 rounds to zero, and the two-decimal forms print 0,00 with no minus while the plain
    // form keeps it.
    QTest::newRow("tiny negative shows no sign") << qint64(-49) << "0,00" << "0,00" << "-0,0049" << qint64(0);
    // Rounding 999,995 up to 1000,00 happens before grouping, so the separator appears.
    QTest::newRow("rounding adds a group") << qint64(9999950) << "1.000,00" << "1000,00" << "999,995" << qint64(10000000);
    QTest::newRow("hundred has no separator") << qint64(1000000) << "100,00" << "100,00" << "100" << qint64(1000000);
    QTest::newRow("exactly a thousand") << qint64(10000000) << "1.000,00" << "1000,00" << "1000" << qint64(10000000);
    QTest::newRow("millions") << qint64(1234567890000) << "123.456.789,00" << "123456789,00" << "123456789" << qint64(1234567890000);
    // ,5807 rounds down to ,58, so the two-decimal forms of the limits stay in range and read back
    // as 9223372036854775800 and its negative.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "922.337.203.685.477,58"
                             << "922337203685477,58" << "922337203685477,5807" << qint64(9223372036854775800);
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-922.337.203.685.477,58"
                              << "-922337203685477,58" << "-922337203685477,5808" << qint64(-9223372036854775800);
}

void TstMoney::format()
{
    QFETCH(qint64, raw);
    QFETCH(QString, currency);
    QFETCH(QString, fixed);
    QFETCH(QString, plain);
    QFETCH(qint64, rounded);

    const Money m = Money::fromRaw(raw);
    QCOMPARE(m.toCurrency(), currency);
    // The pattern form must equal the currency form in every row.
    QCOMPARE(m.toPattern(), currency);
    QCOMPARE(m.toFixed(), fixed);
    QCOMPARE(m.toPlain(), plain);

    // Every text reads back: the plain one exactly, the two-decimal ones as the rounded amount.
    QCOMPARE(Money::parse(plain)->raw(), raw);
    QCOMPARE(Money::parse(currency)->raw(), rounded);
    QCOMPARE(Money::parse(fixed)->raw(), rounded);
}

// The product of two raws has eight decimals and is rounded back to four, half away from zero. So
// 1,2345 × 1,2345 = 1,52399025 ends in ,5240 (raw 15240), and 0,5 × 0,0001 = 0,00005 rounds to raw
// 1.
void TstMoney::times_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("simple") << "2" << "1,5" << qint64(30000);
    QTest::newRow("fractional quantity") << "2,5" << "12,40" << qint64(310000);
    QTest::newRow("negative quantity") << "-3" << "10" << qint64(-300000);
    QTest::newRow("eight decimals rounded") << "1,2345" << "1,2345" << qint64(15240);   // 1,52399025
    QTest::newRow("half rounds away from zero") << "0,5" << "0,0001" << qint64(1);
    QTest::newRow("negative half") << "-0,5" << "0,0001" << qint64(-1);
    QTest::newRow("below half") << "0,4999" << "0,0001" << qint64(0);
    QTest::newRow("thirds") << "0,3333" << "3" << qint64(9999);
    // Both raws are 10^10, so their product 10^20 exceeds the qint64 limit of about 9.22 × 10^18
    // before scaling back. The expected 10^16 needs that intermediate held without overflow.
    QTest::newRow("raws overflow 64 bits") << "1.000.000" << "1.000.000" << qint64(10000000000000000);
    // Results beyond the range are held at the nearest limit instead of wrapping.
    QTest::newRow("beyond range held at limit") << "922.337.203.685.477" << "2"
                                                << std::numeric_limits<qint64>::max();
    QTest::newRow("beyond range negative") << "-922.337.203.685.477" << "2"
                                           << std::numeric_limits<qint64>::min();
}

void TstMoney::times()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(qint64, raw);
    const Money q = *Money::parse(quantity);
    const Money p = *Money::parse(price);
    QCOMPARE(q.times(p).raw(), raw);
    // Both operand orders must give the same raw.
    QCOMPARE(p.times(q).raw(), raw);
}

// 0.1 + 0.2 is not exactly 0.3 as a double, yet the expected raw is 3000. The rows expect decimal
// halves at the fifth place to round away from zero, values past the range or infinite to
// saturate, and NaN to give 0.
void TstMoney::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("plain") << 150.5 << qint64(1505000);
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << qint64(3000);
    QTest::newRow("decimal half rounds up") << 1.00005 << qint64(10001);
    QTest::newRow("negative half") << -1.00005 << qint64(-10001);
    QTest::newRow("below half") << 2.00004999 << qint64(20000);
    QTest::newRow("tiny") << 1e-300 << qint64(0);
    QTest::newRow("too large") << 1e30 << std::numeric_limits<qint64>::max();
    QTest::newRow("too small") << -1e30 << std::numeric_limits<qint64>::min();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << std::numeric_limits<qint64>::max();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void TstMoney::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QCOMPARE(Money::fromDouble(value).raw(), raw);
}

QTEST_GUILESS_MAIN(TstMoney)
#include "tst_money.moc"
