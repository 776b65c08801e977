#pragma once
// The basket of the order being entered (gecici_uretim_hizmet) as the sale screen shows it.
// The basket is a handful of lines, so the grid model keeps them all in memory and updates a
// line in place after an edit (the grid keeps its current cell).
#include "core/money.h"
#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <functional>
#include <optional>

namespace kasa::sepet {

struct Satir {
    qint64 id = 0;
    QString islemAdi;
    Money miktar;
    Money fiyat;
    Money tutar;
};

// Sum of tutar over the basket lines.
Money toplam(const QSqlDatabase &db);
// Number of lines.
int satirSayisi(const QSqlDatabase &db);
// Every line in the order they were added.
QList<Satir> satirlar(const QSqlDatabase &db);
std::optional<Satir> satir(const QSqlDatabase &db, qint64 id);
// The line of an operation name: whole text, same case (one line per name).
std::optional<Satir> adlaBul(const QSqlDatabase &db, const QString &islemAdi);

// The one way a line comes into the basket: a quick-button press (see the sale service).
qint64 satirEkle(const QSqlDatabase &db, const QString &islemAdi, Money miktar, Money fiyat, Money tutar);
void satirYaz(const QSqlDatabase &db, qint64 id, Money miktar, Money fiyat, Money tutar);
void satirSil(const QSqlDatabase &db, qint64 id);
void bosalt(const QSqlDatabase &db);

// Grid model: IslemAdi, miktar, fiyat, tutar; the amounts shown in the currency format with
// two decimals.  miktar, fiyat and tutar are editable: an edit goes to the editor callback
// (the sale screen's recalculation), never straight to the table.  The model never adds a
// row: lines come only from the quick buttons.
class SepetModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun { IslemAdi, Miktar, Fiyat, Tutar, SutunSayisi };
    // Returns false to refuse the edit (the line is then shown as stored).
    using Duzenleyici = std::function<bool(qint64 id, Sutun sutun, const QString &metin)>;

    explicit SepetModeli(const QSqlDatabase &db, QObject *parent = nullptr);
    void yenile();
    // Re-reads one line after it was written (a line gone from the table is dropped).
    void satiriYenile(qint64 id);
    qint64 satirId(int row) const;
    int satirBul(qint64 id) const;          // -1 when not shown
    const QList<Satir> &satirlar() const { return m_satirlar; }
    void setDuzenleyici(Duzenleyici d) { m_duzenleyici = std::move(d); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int, int, const QModelIndex & = QModelIndex()) override { return false; }

private:
    QSqlDatabase m_db;
    QList<Satir> m_satirlar;
    Duzenleyici m_duzenleyici;
};

} // namespace kasa::sepet
