#pragma once
// Drawing prepared pages onto any paint device (printer, PDF, image, screen), and measuring
// text the way it will be drawn.
#include "report/sayfa.h"

#include <QFont>
#include <QPageLayout>
#include <QPointF>

class QPainter;
class QPaintDevice;

namespace kasa::rapor {

// Blank space inside a text object's frame, mm.
inline constexpr double IcBosluk = 0.5;

// The font of an object for a painter that maps one millimetre to `pikselMm` device pixels,
// whatever resolution the device reports.
QFont yaziTipi(const Nesne &nesne, double pikselMm, const QPaintDevice *aygit);

// Height in mm that `metin` needs in a text object of `genislikMm`, padding included; an
// empty text needs one line.
double metinYuksekligi(const Nesne &nesne, const QString &metin, double genislikMm);

// Draws one page with its top left at `koken` (device pixels).
void sayfaCiz(QPainter &p, const HazirSayfa &sayfa, double pikselMm, QPointF koken = {});
void nesneCiz(QPainter &p, const HazirNesne &nesne, double pikselMm, QPointF koken = {});

// A page of `mm` as a printer or PDF page without margins, landscape when wider than tall.
QPageLayout sayfaDuzeni(QSizeF mm);

} // namespace kasa::rapor
