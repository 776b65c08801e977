#pragma once
// Writes small Excel 97-2003 (.xls, BIFF8 in a compound file) workbooks for the import tests:
// text cells through the shared string table, numbers as NUMBER records.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace kasa::test {

struct XlsSayfa {
    QString ad;
    // Rows of cells from A1: a QString is a text cell, a number a number cell, an invalid
    // QVariant no cell at all.
    QList<QVariantList> satirlar;
};

QByteArray xlsUret(const QList<XlsSayfa> &sayfalar);
bool xlsYaz(const QString &yol, const QList<XlsSayfa> &sayfalar);

} // namespace kasa::test
