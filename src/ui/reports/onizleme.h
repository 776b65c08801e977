#pragma once
// Report previews of the expense list and the end-of-day summary.  A window hands over the
// report object's name and the rows of its dataset; the report engine shows them.
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

namespace kasa::onizleme {

struct Istek {
    QString raporAdi;          // "frxReportMASRAFGIDERLER", "frxReportGUNSONU"
    QString veriAdi;           // the dataset name the layout reads
    QStringList alanlar;       // field names
    QList<QVariantList> satirlar;
    int gecerliSatir = 0;      // the row read outside a data band
};

// Shows the modal preview of a report; returns when it is closed.
void goster(QWidget *opener, const Istek &istek);

// Tests replace the preview to see what would have been shown; an empty function restores it.
using Kanca = std::function<void(QWidget *opener, const Istek &istek)>;
void kancaKur(Kanca kanca);

} // namespace kasa::onizleme
