#include "core/money.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kasa {
namespace {

using i128 = __int128;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Divides by a power of ten, rounding half away from zero.
i128 bolYuvarla(i128 value, i128 divisor)
{
    const bool negative = value < 0;
    i128 mag = negative ? -value : value;
    i128 q = mag / divisor;
    if ((mag % divisor) * 2 >= divisor)
        ++q;
    return negative ? -q : q;
}

qint64 sinirla(i128 v)
{
    if (v > kMax)
        return kMax;
    if (v < kMin)
        return kMin;
    return qint64(v);
}

// Groups of three with "." between them: 1234567 -> "1.234.567".
QString binlikli(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

// The amount rounded to two decimals, as sign, whole digits and two decimal digits.
struct IkiOndalik {
    bool negative = false;
    QString whole;
    QString cents;
};

IkiOndalik ikiOndalik(qint64 raw)
{
    const i128 hundredths = bolYuvarla(i128(raw), 100);
    const bool negative = hundredths < 0;
    const i128 mag = negative ? -hundredths : hundredths;
    IkiOndalik r;
    // A value that rounds to zero is shown without a sign.
    r.negative = negative && mag != 0;
    r.whole = QString::number(quint64(mag / 100));
    r.cents = QStringLiteral("%1").arg(quint64(mag % 100), 2, 10, QLatin1Char('0'));
    return r;
}

} // namespace

Money Money::fromDouble(double value)
{
    if (std::isnan(value))
        return Money();
    if (std::isinf(value))
        return fromRaw(value > 0 ? kMax : kMin);
    // Round the shortest decimal text that reads back as this double rather than its binary
    // value: 1.00005 is meant as 1.00005, not as 1.0000499999...
    char buf[1200];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec == std::errc()) {
        const auto parsed = parse(QString::fromLatin1(buf, res.ptr - buf).replace(QLatin1Char('.'), QLatin1Char(',')));
        if (parsed)
            return *parsed;
    }
    return fromRaw(value > 0 ? kMax : kMin);
}

std::optional<Money> Money::parse(const QString &text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char('.'));
    if (s.isEmpty())
        return std::nullopt;

    qsizetype i = 0;
    bool negative = false;
    if (s.at(0) == QLatin1Char('-') || s.at(0) == QLatin1Char('+')) {
        negative = s.at(0) == QLatin1Char('-');
        ++i;
    }

    i128 whole = 0;
    int wholeDigits = 0;
    i128 frac = 0;          // the first four decimals
    int fracDigits = 0;
    bool roundUp = false;   // the fifth decimal is 5 or more
    bool comma = false;
    // Well past the largest amount; stops the accumulator from overflowing on long input.
    constexpr i128 cap = i128(kMax) * 10;

    for (; i < s.size(); ++i) {
        const QChar ch = s.at(i);
        if (ch == QLatin1Char(',')) {
            if (comma)
                return std::nullopt;
            comma = true;
            continue;
        }
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        const int d = ch.unicode() - '0';
        if (!comma) {
            whole = whole * 10 + d;
            if (whole > cap)
                return std::nullopt;
            ++wholeDigits;
        } else {
            if (fracDigits < 4)
                frac = frac * 10 + d;
            else if (fracDigits == 4)
                roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (wholeDigits == 0 && fracDigits == 0)
        return std::nullopt;   // "", "-", ","

    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    i128 mag = whole * Scale + frac + (roundUp ? 1 : 0);
    const i128 value = negative ? -mag : mag;
    if (value > kMax || value < kMin)
        return std::nullopt;
    return fromRaw(qint64(value));
}

QString Money::toCurrency() const
{
    const IkiOndalik p = ikiOndalik(m_raw);
    return (p.negative ? QStringLiteral("-") : QString()) + binlikli(p.whole) + QLatin1Char(',') + p.cents;
}

QString Money::toFixed() const
{
    const IkiOndalik p = ikiOndalik(m_raw);
    return (p.negative ? QStringLiteral("-") : QString()) + p.whole + QLatin1Char(',') + p.cents;
}

QString Money::toPlain() const
{
    const bool negative = m_raw < 0;
    const quint64 mag = negative ? quint64(0) - quint64(m_raw) : quint64(m_raw);
    QString out = negative ? QStringLiteral("-") : QString();
    out += QString::number(mag / Scale);
    quint64 frac = mag % Scale;
    if (frac != 0) {
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        out += QLatin1Char(',') + digits;
    }
    return out;
}

Money Money::times(Money other) const
{
    // The exact product has eight decimals; 128 bits hold it for any pair of amounts.  A
    // result beyond the range of an amount is held at the limit rather than wrapped around.
    return fromRaw(sinirla(bolYuvarla(i128(m_raw) * i128(other.m_raw), Scale)));
}

} // namespace kasa
