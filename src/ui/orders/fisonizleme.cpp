#include "ui/orders/fisonizleme.h"

namespace kasa {
namespace {

// The report engine's preview plugs in here; until then there is nothing to show.
void yerlesikOnizleme(QWidget *, const QSqlDatabase &, const siparistakip::FisAyari &) {}

SiparisFisiOnizleme &kurulu()
{
    static SiparisFisiOnizleme f = yerlesikOnizleme;
    return f;
}

} // namespace

void siparisFisiOnizlemeKur(SiparisFisiOnizleme f) { kurulu() = f ? std::move(f) : SiparisFisiOnizleme(yerlesikOnizleme); }

void siparisFisiOnizle(QWidget *sahibi, const QSqlDatabase &db, const siparistakip::FisAyari &ayar)
{
    kurulu()(sahibi, db, ayar);
}

} // namespace kasa
