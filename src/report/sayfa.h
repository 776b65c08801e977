#pragma once
// Prepared pages: what a report looks like once its expressions are evaluated and its bands
// placed. Positions are in millimetres from the top left of the paper.
#include "report/yerlesim.h"

#include <QList>
#include <QSizeF>
#include <QStringList>

namespace kasa::rapor {

struct HazirNesne {
    Nesne stil;        // the design object: fonts, frame, format; its `metin` keeps the expression
    QRectF alan;       // mm, on the page
    QString metin;     // the printed text (text objects)
    QString bant;      // name of the band it came from
};

struct HazirSayfa {
    QSizeF boyut;      // mm
    QList<HazirNesne> nesneler;

    // Printed texts of the text objects, top to bottom, then left to right.
    QStringList metinler() const;
    // The first text object whose printed text equals `metin`, or null.
    const HazirNesne *bul(const QString &metin) const;
    // Text objects whose printed text contains `parca` (case-insensitive).
    QList<const HazirNesne *> icerenler(const QString &parca) const;
};

// Sorts objects in reading order: by lines top to bottom, each line left to right.
void okumaSirasinaDiz(QList<const HazirNesne *> &nesneler);

} // namespace kasa::rapor
