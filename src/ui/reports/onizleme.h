#pragma once
// Report previews of the expense list and the end-of-day summary: a window hands over the
// report object's name and the rows of its dataset; the built-in layout shows them in the
// report engine's modal preview.
#include <QList>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace kasa::rapor {
class Yazici;
}

namespace kasa::onizleme {

struct Istek {
    QString raporAdi;          // "frxReportMASRAFGIDERLER", "frxReportGUNSONU"
    QString veriAdi;           // the dataset name the layout reads
    QStringList alanlar;       // field names
    QList<QVariantList> satirlar;
    int gecerliSatir = 0;      // the row read outside a data band
};

// Binds the rows to the report object's layout and shows its preview; returns when it closes.
void goster(QWidget *opener, const Istek &istek);

// The printer previews go through: the program's own unless a test installed a recording one
// (nullptr restores the program's).
rapor::Yazici &yazici();
void yaziciKur(rapor::Yazici *y);

} // namespace kasa::onizleme
