#pragma once
// The preview of the order receipt the reprints show: the layout frxUretimHizmetFormu over
// the rows of Tablo3 and the business profile.
#include "services/orders/siparistakip.h"

#include <QSqlDatabase>

class QWidget;

namespace kasa {
namespace rapor {
class Rapor;
class Yazici;
}

// The report object frxUretimHizmetFormu: its built-in layout, or the template last loaded
// into it, which stays until another is loaded.
rapor::Rapor &siparisFormu();

// The printer the order windows preview through: the program's own unless a test installs
// one (nullptr brings the program's own back).
rapor::Yazici &siparisYazicisi();
void siparisYazicisiKur(rapor::Yazici *y);

// Loads the template and sets the printer of `ayar` (a template that cannot be read is
// reported and the layout in memory used), binds Tablo3 and the business profile, and shows
// the modal preview; returns when it closes.
void siparisFisiOnizle(QWidget *sahibi, const QSqlDatabase &db, const siparistakip::FisAyari &ayar);

} // namespace kasa
