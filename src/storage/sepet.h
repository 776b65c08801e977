#pragma once
// The basket of the order being entered (gecici_uretim_hizmet) as the sale screen shows it.
#include "core/money.h"
#include <QSqlDatabase>
#include <QSqlQueryModel>

namespace kasa::sepet {

// Sum of tutar over the basket lines.
Money toplam(const QSqlDatabase &db);

// Read model for the basket grid: IslemAdi, miktar, fiyat, tutar (ID kept as the row's
// user data).  Amounts shown in the currency format with two decimals.
class SepetModeli : public QSqlQueryModel {
    Q_OBJECT
public:
    enum Sutun { IslemAdi, Miktar, Fiyat, Tutar, SutunSayisi };
    explicit SepetModeli(const QSqlDatabase &db, QObject *parent = nullptr);
    void yenile();
    qint64 satirId(int row) const;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
private:
    QSqlDatabase m_db;
};

} // namespace kasa::sepet
