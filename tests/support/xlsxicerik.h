#pragma once
// What the first sheet of an .xlsx workbook holds, read back for the export tests: cell values
// by reference ("A1"), their number formats, and the column widths.
#include <QMap>
#include <QString>
#include <QVariant>

namespace kasa::test {

struct XlsxIcerik {
    bool ok = false;
    QString hata;
    QMap<QString, QVariant> hucreler;   // "A1" -> QString for text, double for numbers
    QMap<QString, QString> bicimler;    // "D3" -> number format ("General" when none)
    QMap<int, double> genislikler;      // column (1-based) -> width set

    QVariant operator[](const QString &ref) const { return hucreler.value(ref); }
    int sonSatir() const;               // the last row holding a value
};

XlsxIcerik xlsxIcerikOku(const QString &yol);

} // namespace kasa::test
