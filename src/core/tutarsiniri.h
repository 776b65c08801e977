#pragma once
// The limits of what the shop books, and checked arithmetic for what is booked.  One amount
// (an order, a line, a collection, a payment, an expense, a discount, a balance) is at most
// 1.000.000.000,00 TL either way; a line's quantity at most 1.000.000.  No shop of this kind
// books a billion, and the limit keeps any sum of stored amounts far inside 64 bits, so
// nothing can wrap: a result past the limit is a refusal with a message.  The database holds
// the same limit on every amount column.
#include "core/money.h"

#include <QString>
#include <optional>

namespace kasa::sinir {

inline constexpr qint64 TavanRaw = 1'000'000'000LL * Money::Scale;
inline constexpr qint64 MiktarTavaniRaw = 1'000'000LL * Money::Scale;

constexpr bool sinirda(Money m) { return m.raw() >= -TavanRaw && m.raw() <= TavanRaw; }
constexpr bool miktarSinirinda(Money m) { return m.raw() >= -MiktarTavaniRaw && m.raw() <= MiktarTavaniRaw; }

// nullopt when the result leaves ±TavanRaw (whatever the operands, nothing wraps).
std::optional<Money> topla(Money a, Money b);
std::optional<Money> cikar(Money a, Money b);
// Quantity × price, rounded as Money::times.
std::optional<Money> carp(Money a, Money b);

// The refusals: `alan` names the field ("Tutar", "İndirim", "Bakiye").
QString tavanMesaji(const QString &alan);
QString miktarTavanMesaji();

} // namespace kasa::sinir
