#pragma once
// Orders (uretim_hizmet): the figures the sale screen shows.
#include "core/money.h"
#include <QDate>
#include <QSqlDatabase>

namespace kasa::siparisler {

struct Toplam {
    qint64 adet = 0;
    Money tutar;
};

// Orders taken on day `d` (by VerilisTarihi): count and sum of Tutar.
Toplam gunToplami(const QSqlDatabase &db, const QDate &d);

} // namespace kasa::siparisler
