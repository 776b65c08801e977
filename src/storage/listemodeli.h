#pragma once
// A read model for the order lists: a bound query whose rows the view fetches a chunk at a time
// as it scrolls (ParcaliModel), with the shown columns described once -- caption, display
// form, alignment -- and further fields selected for the window's own use.
#include "storage/parcalimodel.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kasa {

class ListeModeli : public ParcaliModel {
    Q_OBJECT
public:
    // True for a row whose order is delivered (Teslimat = 1); the windows paint those rows.
    static constexpr int TeslimEdildiRolu = Qt::UserRole + 1;

    enum class Bicim {
        Metin,
        TarihSaat,   // "dd.MM.yyyy HH:mm", the time left out at midnight
        Para,        // currency format with two decimals, right-aligned
        Sayi,        // whole number as stored
    };
    struct Sutun {
        QString alan;
        QString baslik;
        Bicim bicim = Bicim::Metin;
        bool ortali = false;
    };

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // A field of a row, shown or not, as stored (invalid for a row that is not there).
    QVariant alan(int row, const QString &name) const;

protected:
    // `teslimatAlani`: the field read for TeslimEdildiRolu, empty when the list has none.
    ListeModeli(const QSqlDatabase &db, QString tablo, QList<Sutun> sutunlar, QStringList ekAlanlar,
                QString teslimatAlani, QObject *parent);
    // Runs "SELECT <fields> FROM <table> [WHERE where] ORDER BY orderBy" with the values bound
    // in order.  `where` and `orderBy` are fixed text of ours, never user input; the last key
    // of `orderBy` is unique and never null.
    void sorgula(const QString &where, const QVariantList &values, const QString &orderBy);

private:
    QString m_tablo;
    QList<Sutun> m_sutunlar;
    QStringList m_alanlar;        // shown columns first, then the extra fields
    int m_teslimatSutunu = -1;
};

} // namespace kasa
