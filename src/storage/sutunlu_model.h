#pragma once
// A read model for the grids: one bound SELECT, fetched a chunk at a time as the view scrolls
// (ParcaliModel), showing a chosen set of its fields under their own titles and formats.
// Fields that the window needs but does not show (keys, flags) are selected too and read
// with alan().
#include "core/money.h"
#include "storage/parcalimodel.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace kasa {

class SutunluModel : public ParcaliModel {
    Q_OBJECT
public:
    enum class Bicim {
        Metin,
        Para,        // ten-thousandths shown in the currency format; empty stays empty
        TarihSaat,   // "dd.MM.yyyy HH:mm"
        Tarih,       // "dd.MM.yyyy"
    };
    struct Sutun {
        QString alan;
        QString baslik;
        Bicim bicim = Bicim::Metin;
        Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
    };

    SutunluModel(const QSqlDatabase &db, QList<Sutun> gorunen, QStringList gizli, QObject *parent = nullptr);

    // Runs "SELECT <shown fields>, <hidden fields> " + kaynak + " ORDER BY " + sira with the
    // values bound in order.  `kaynak` ("FROM ... WHERE ...") and `sira` are fixed SQL of the
    // storage modules, the last key of `sira` unique and never null; every value goes in
    // through `degerler`.  Throws VeritabaniHatasi.
    void sorgula(const QString &kaynak, const QVariantList &degerler, const QString &sira);

    // The stored value of any selected field of a row (shown or hidden), by field name.
    QVariant alan(int satir, const QString &ad) const;
    Money para(int satir, const QString &ad) const;
    // The first row whose field `ad` equals `deger`, looking at most at `enFazla` rows
    // (fetching as needed); -1 when not found.
    int bul(const QString &ad, const QVariant &deger, int enFazla = 5000);

    const QList<Sutun> &sutunlar() const { return m_gorunen; }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    int alanSirasi(const QString &ad) const;

    QList<Sutun> m_gorunen;
    QStringList m_alanlar;   // shown, then hidden
};

} // namespace kasa
