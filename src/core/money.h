#pragma once
// Amounts and quantities: a signed 64-bit count of ten-thousandths (four decimals), the
// "currency" of the database.  Never a double in storage or in sums.
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace kasa {

class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static constexpr Money fromUnits(qint64 whole) { return fromRaw(whole * Scale); }
    // Rounds to the nearest ten-thousandth (half away from zero).
    static Money fromDouble(double value);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    // Parses text typed by the user or taken back from a formatted field: "," is the decimal
    // separator, "." separates thousands and is dropped first, blanks around are ignored,
    // an optional leading "-" or "+".  More than four decimals are rounded half away from zero.
    // Empty, non-numeric or out-of-range text gives nullopt.
    static std::optional<Money> parse(const QString &text);

    // Currency format with an empty symbol: "1.234,50", "-1.234,50", "0,00".
    QString toCurrency() const;
    // Pattern "#,##0.00": same digits as the currency format ("1.234,50").
    QString toPattern() const { return toCurrency(); }
    // Fixed with two decimals and no thousands separator: "1234,50".
    QString toFixed() const;
    // Shortest plain decimal text: "150,5", "3", "0,125".
    QString toPlain() const;

    // Product of a quantity and a price, both with four decimals, rounded half away from zero.
    Money times(Money other) const;

    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Money operator-() const { return fromRaw(-m_raw); }
    Money &operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money &operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 m_raw = 0;
};

} // namespace kasa
