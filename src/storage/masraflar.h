#pragma once
// Shop expenses (MasrafGiderler): booking, deleting, totals over day ranges and the list.
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <optional>

namespace kasa::masraflar {

// Days from `bas` to `bit`, both included; an invalid date leaves that end open.
struct Aralik {
    QDate bas;
    QDate bit;
};

// Sum of Miktar over the expenses booked in the range (0 when there are none).
Money toplam(const QSqlDatabase &db, const Aralik &aralik);

// Books one expense on day `tarih` and returns its Kimlik.
qint64 ekle(const QSqlDatabase &db, const QDate &tarih, const QString &adi, const QString &aciklama, Money miktar);

// Deletes one expense; false when it no longer exists.
bool sil(const QSqlDatabase &db, qint64 kimlik);

// One expense as the list and its printout show it.
struct Gider {
    qint64 kimlik = 0;
    QDate tarih;
    QString adi;
    QString aciklama;
    Money miktar;
};

// The expenses of the range, newest first (by Kimlik).
QList<Gider> liste(const QSqlDatabase &db, const Aralik &aralik);
// The same list a part at a time, for a long printout: how many there are, and up to `adet`
// of them after the expense `sonKimlik` in that order (from the newest when there is none).
qint64 sayi(const QSqlDatabase &db, const Aralik &aralik);
QList<Gider> parca(const QSqlDatabase &db, const Aralik &aralik, std::optional<qint64> sonKimlik, int adet);

// Read model for the expense grid: Tarih, GiderAdi, GiderAciklamasi, Miktar, newest first,
// fetched as the view scrolls.
class MasrafModeli : public QSqlQueryModel {
    Q_OBJECT
public:
    enum Sutun { Tarih, GiderAdi, GiderAciklamasi, Miktar, SutunSayisi };
    explicit MasrafModeli(const QSqlDatabase &db, QObject *parent = nullptr);

    // Narrows the list to a range; a default Aralik shows every expense.
    void filtrele(const Aralik &aralik);
    const Aralik &aralik() const { return m_aralik; }
    void yenile();

    qint64 kimlik(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QSqlDatabase m_db;
    Aralik m_aralik;
};

} // namespace kasa::masraflar
