#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kasa {

// The order-number rule.  `counter` is the stored settings text (may be empty or garbage),
// `ordersExist` whether any number was ever given, `greatestNumber` the greatest HizmetNo
// given (live and cancelled orders and their lines).  Gives the first candidate; the caller
// then raises it while the number is taken.
inline constexpr qint64 IlkSiparisNo = 7000001;
qint64 siradakiSiparisNo(bool ordersExist, const QString &counter, std::optional<qint64> greatestNumber);

} // namespace kasa
