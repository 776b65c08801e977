#include "storage/sepet.h"
#include "storage/sorgu.h"

#include <QSqlQuery>

namespace kasa::sepet {

Money toplam(const QSqlDatabase &db)
{
    return paraOku(tekDeger(db, QStringLiteral("SELECT coalesce(sum(tutar), 0) FROM gecici_uretim_hizmet")));
}

SepetModeli::SepetModeli(const QSqlDatabase &db, QObject *parent) : QSqlQueryModel(parent), m_db(db) { yenile(); }

void SepetModeli::yenile()
{
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("SELECT IslemAdi, miktar, fiyat, tutar, ID FROM gecici_uretim_hizmet ORDER BY ID"));
    setQuery(std::move(q));
}

qint64 SepetModeli::satirId(int row) const { return QSqlQueryModel::data(index(row, 4)).toLongLong(); }

int SepetModeli::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : SutunSayisi; }

QVariant SepetModeli::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid())
        return {};
    if (idx.column() != IslemAdi) {
        if (role == Qt::DisplayRole)
            return paraOku(QSqlQueryModel::data(idx)).toCurrency();
        if (role == Qt::TextAlignmentRole)
            return int(idx.column() == Miktar ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    }
    return QSqlQueryModel::data(idx, role);
}

QVariant SepetModeli::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        static const char *titles[] = {"İşlem Adı", "Miktar", "Fiyat", "Tutar"};
        if (section >= 0 && section < SutunSayisi)
            return QString::fromUtf8(titles[section]);
    }
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QSqlQueryModel::headerData(section, o, role);
}

} // namespace kasa::sepet
