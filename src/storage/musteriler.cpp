#include "storage/musteriler.h"
#include "storage/sorgu.h"

namespace kasa::musteriler {

std::optional<QString> adiSoyadi(const QSqlDatabase &db, const QString &musteriNo)
{
    bool ok = false;
    const qint64 no = musteriNo.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    Sorgu q(db, QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(no).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

} // namespace kasa::musteriler
