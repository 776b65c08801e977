#include "core/siparisno.h"

namespace kasa {

qint64 siradakiSiparisNo(bool ordersExist, const QString &counter, std::optional<qint64> greatestNumber)
{
    if (!ordersExist)
        return IlkSiparisNo;
    const QString c = counter.trimmed();
    if (!c.isEmpty()) {
        bool ok = false;
        const qint64 n = c.toLongLong(&ok);
        if (ok)
            return n + 1;
        // A counter that is not a number cannot be raised; fall back to what the tables hold
        // instead of failing the order.
    }
    return greatestNumber.value_or(IlkSiparisNo - 1) + 1;
}

} // namespace kasa
