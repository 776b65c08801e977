#pragma once
// Reads back what an .xlsx workbook holds on its first sheet, for the tests of the workbook
// writers: cell values by reference ("A1"), each cell's style and number format, and the
// column widths.
#include <QMap>
#include <QString>
#include <QVariant>

namespace kasa::test {

struct XlsxSayfa {
    bool ok = false;
    QString hata;
    QMap<QString, QVariant> hucreler;   // "A1" -> QString for text, double for numbers
    QMap<QString, int> stiller;         // "A1" -> style index (0 when none)
    QMap<QString, QString> bicimler;    // "D3" -> number format ("General" when none)
    QMap<int, double> genislikler;      // column (1-based) -> width

    QVariant operator[](const QString &ref) const { return hucreler.value(ref); }
    int sonSatir() const;               // the last row holding a value
};

XlsxSayfa xlsxOku(const QString &yol);

} // namespace kasa::test
