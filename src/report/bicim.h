#pragma once
// How values print: the display formats of text objects and the plain forms of values.
//
// Display formats:
//   "%<w>.<d>n"  number with "." between thousands and "," before <d> decimals ("%2.2n":
//                1.234,50), rounded half away from zero; <w> is accepted and ignored.
//   "%<w>.<d>f"  the same without thousands separators.
//   a date/time pattern with Qt's letters (dd.MM.yyyy, hh:mm): applies to the parts a value
//                has, so "hh:mm" shows a time or a date-time as hours and minutes and leaves a
//                bare date in its plain form.
// Text meets a number format by being read in the program's own form ("1.234,5"); empty text
// stays empty and text that is no number prints as it is.
#include <QString>
#include <QVariant>
#include <optional>

namespace kasa::rapor {

// A value read as a number of ten-thousandths: kasa::Money, integers, double, or text in the
// program's form. Empty, null or non-numeric values give nullopt.
std::optional<qint64> onBindeOku(const QVariant &deger);

// Ten-thousandths printed with `ondalik` decimals (0..4), half away from zero.
QString sayiYaz(qint64 onBinde, int ondalik, bool binlikAyraci);

// The plain form of a value: text as is, whole numbers in digits, fractions with "," and no
// trailing zeros, money likewise, dates dd.MM.yyyy, times hh:mm:ss, a date-time at midnight
// as its date.
QString duzMetin(const QVariant &deger);

// A value through a display format (see above); an empty format gives the plain form.
QString bicimle(const QVariant &deger, const QString &bicim);

// True for a well-formed number format; `ondalik` and `binlik` receive its parts.
bool sayiBicimi(const QString &bicim, int *ondalik = nullptr, bool *binlik = nullptr);

// A QVariant holding money as ten-thousandths (kasa::Money).
QVariant paraDegeri(qint64 onBinde);

} // namespace kasa::rapor
