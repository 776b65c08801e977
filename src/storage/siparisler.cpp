#include "storage/siparisler.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::siparisler {

Toplam gunToplami(const QSqlDatabase &db, const QDate &d)
{
    Sorgu q(db, QStringLiteral("SELECT count(*), coalesce(sum(Tutar), 0) FROM uretim_hizmet "
                               "WHERE VerilisTarihi >= ? AND VerilisTarihi < ?"));
    q.bindAll({tarih::gun(d), tarih::gunSonrasi(d)}).exec();
    Toplam t;
    if (q.next()) {
        t.adet = q.value(0).toLongLong();
        t.tutar = paraOku(q.value(1));
    }
    return t;
}

} // namespace kasa::siparisler
