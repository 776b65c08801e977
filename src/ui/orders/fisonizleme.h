#pragma once
// The preview of the order receipt (layout frxUretimHizmetFormu over the rows of Tablo3 and
// the business profile), shown by the reprints.  It returns when the preview closes.
#include "services/orders/siparistakip.h"

#include <QSqlDatabase>
#include <functional>

class QWidget;

namespace kasa {

using SiparisFisiOnizleme =
    std::function<void(QWidget *sahibi, const QSqlDatabase &db, const siparistakip::FisAyari &ayar)>;

// Replaces the preview (tests record it; nullptr brings the program's own back).
void siparisFisiOnizlemeKur(SiparisFisiOnizleme f);
void siparisFisiOnizle(QWidget *sahibi, const QSqlDatabase &db, const siparistakip::FisAyari &ayar);

} // namespace kasa
