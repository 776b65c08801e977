#pragma once
// The operation catalogue (YapilacakIslemler): the quick buttons, the price of a pressed one,
// and the catalogue window's rows.
#include "core/money.h"
#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace kasa::katalog {

struct Islem {
    qint64 no = 0;
    QString ad;
    int sira = 0;
    Money fiyat;
    bool siraVar = true;     // Sira and Fiyat may be stored empty
    bool fiyatVar = true;
};

// Every operation in Sira order (ties by no, so the order is stable).
QList<Islem> sirali(const QSqlDatabase &db);
// One operation by its key.
std::optional<Islem> bul(const QSqlDatabase &db, qint64 no);

// A new operation; an empty name, order or price is stored empty.  Returns its `no`.
qint64 ekle(const QSqlDatabase &db, const QString &ad, std::optional<int> sira, std::optional<Money> fiyat,
            Money findikMiktari);
void sil(const QSqlDatabase &db, qint64 no);
void adYaz(const QSqlDatabase &db, qint64 no, const QString &ad);
void siraYaz(const QSqlDatabase &db, qint64 no, std::optional<int> sira);
void fiyatYaz(const QSqlDatabase &db, qint64 no, std::optional<Money> fiyat);

// The catalogue window's grid: Sıra, Yapılacak Işlem Adı, Fiyat, in Sira order, editable in
// place.  An edit goes to the editor callback (which converts and writes it); the row is then
// read back.
class KatalogModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun { Sira, Ad, Fiyat, SutunSayisi };
    using Duzenleyici = std::function<bool(qint64 no, Sutun sutun, const QString &metin)>;

    explicit KatalogModeli(const QSqlDatabase &db, QObject *parent = nullptr);
    void yenile();
    qint64 islemNo(int row) const;
    int satirBul(qint64 no) const;
    void setDuzenleyici(Duzenleyici d) { m_duzenleyici = std::move(d); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QSqlDatabase m_db;
    QList<Islem> m_islemler;
    Duzenleyici m_duzenleyici;
};

} // namespace kasa::katalog
