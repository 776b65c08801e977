#include "services/admin/yedekleme.h"
#include "storage/yedek.h"

namespace kasa::yedekleme {

QString hedefAdi(const QString &chosen, const QDate &day)
{
    return chosen + day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".db");
}

Sonuc yedekle(const QSqlDatabase &db, const QString &chosen, const QDate &day)
{
    QString err;
    if (yedek::veritabaniniKopyala(db, hedefAdi(chosen, day), &err))
        return {true, Mesaj::Basarili, {}};
    return {false, Mesaj::Hata, err};
}

} // namespace kasa::yedekleme
