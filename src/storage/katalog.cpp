#include "storage/katalog.h"
#include "storage/sorgu.h"

namespace kasa::katalog {

QList<Islem> sirali(const QSqlDatabase &db)
{
    Sorgu q(db, QStringLiteral("SELECT no, YapilacakIslemAdi, Sira, Fiyat FROM YapilacakIslemler ORDER BY Sira ASC, no ASC"));
    q.exec();
    QList<Islem> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), paraOku(q.value(3))});
    return out;
}

} // namespace kasa::katalog
