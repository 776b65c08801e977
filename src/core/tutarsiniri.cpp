#include "core/tutarsiniri.h"

namespace kasa::sinir {
namespace {
std::optional<Money> sinirli(__int128 v)
{
    if (v > TavanRaw || v < -TavanRaw)
        return std::nullopt;
    return Money::fromRaw(qint64(v));
}
} // namespace

std::optional<Money> topla(Money a, Money b) { return sinirli(__int128(a.raw()) + b.raw()); }
std::optional<Money> cikar(Money a, Money b) { return sinirli(__int128(a.raw()) - b.raw()); }

std::optional<Money> carp(Money a, Money b)
{
    // times() holds a product past 64 bits at the limit of 64 bits, which is past ours.
    return sinirli(a.times(b).raw());
}

QString tavanMesaji(const QString &alan)
{
    return QStringLiteral("\"%1\" çok büyük: bir tutar en fazla %2 TL olabilir.")
        .arg(alan, Money::fromRaw(TavanRaw).toCurrency());
}

QString miktarTavanMesaji()
{
    return QStringLiteral("\"Miktar\" çok büyük: bir satırın miktarı en fazla %1 olabilir.")
        .arg(Money::fromRaw(MiktarTavaniRaw).toCurrency().chopped(3));
}

} // namespace kasa::sinir
