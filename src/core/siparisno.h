#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kasa {

// The order-number rule.  `counter` is the stored settings text (may be empty or garbage),
// `ordersExist` whether any order row exists, `greatestNumber` the greatest HizmetNo of the
// orders and order lines together.  Gives the first candidate; the caller then raises it while
// the number is taken.
inline constexpr qint64 IlkSiparisNo = 7000001;
qint64 siradakiSiparisNo(bool ordersExist, const QString &counter, std::optional<qint64> greatestNumber);

} // namespace kasa
