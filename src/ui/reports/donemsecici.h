#pragma once
// Pieces the analysis and the period report windows share: the "Tarih Filtreleri" group with
// its period buttons and pickers, and the two top-five grids.
#include "services/reports/analiz.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QDateEdit;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace kasa {

class DonemSecici {
public:
    // Builds the group inside `parent`; the caller places `kutu`.
    explicit DonemSecici(QWidget *parent);

    QGroupBox *kutu = nullptr;
    QVBoxLayout *dugmeler = nullptr;   // where a window adds buttons of its own
    QDateEdit *baslangic = nullptr;    // DateTarihBaslangic
    QDateEdit *bitis = nullptr;        // DateTarihBitis

    // Every period button calls `f` with its period; the date-range button leaves the pickers
    // as they are, the others set them to the period first.
    void bagla(QWidget *ctx, std::function<void(raporlar::Donem)> f);

    // The period of a button on today's date, written into the pickers (except for the date
    // range, which reads them).
    raporlar::Aralik uygula(raporlar::Donem d);
    raporlar::Aralik secili() const;

private:
    QList<QPair<QPushButton *, raporlar::Donem>> m_dugmeler;
};

// A grid of two columns and six rows: the caption row, then five rows of results.
QTableWidget *ilkBesTablosu(QWidget *parent, const char *objectName, const QString &ad, const QString &deger);
// Rows 1 to 5 from the results; rows beyond them are emptied.
void ilkBesDoldur(QTableWidget *t, const QList<QPair<QString, QString>> &satirlar);

QList<QPair<QString, QString>> satirlar(const QList<raporlar::IslemMiktari> &l);
QList<QPair<QString, QString>> satirlar(const QList<raporlar::MusteriTutari> &l);

// The window scale of the analysis windows: reference width 1227.
double analizOlcegi();

} // namespace kasa
