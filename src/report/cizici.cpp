/*
 * Draws prepared pages with a QPainter and measures text for layout, both from the same font
 * arithmetic so a measured height matches what is later drawn. Page positions are in millimetres
 * and are turned into device pixels by multiplying by the pixels-per-millimetre factor `k` and
 * adding an origin. Measuring always uses one private 1×1 image set to about 600 dpi, so a layout
 * comes out the same on every screen. metinYuksekligi keeps per-thread caches of font metrics and
 * character advances, so that long lists do not reshape every cell.
 */
#include "report/cizici.h"

#include "report/yazitipleri.h"

#include <QFontMetricsF>
#include <QHash>
#include <limits>
#include <memory>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPaintDevice>

namespace kasa::rapor {
namespace {

// Text is measured on one fixed, fine device so that a layout does not depend on the screen.
constexpr double OlcumPikselMm = 600.0 / 25.4;

// Built once, on first use. The image carries only a resolution for QFontMetricsF; its single
// pixel is never drawn on.
const QImage &olcumAygiti()
{
    static const QImage aygit = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // 600/25.4 × 1000 ≈ 23622 dots per metre, which the image reports as a logical dpi of
        // about 600.
        const int dpm = qRound(OlcumPikselMm * 1000.0);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return aygit;
}

// Shared by measuring and drawing, so the measured height wraps and aligns exactly as the drawn
// text does.
int metinBayraklari(const Nesne &n)
{
    int f = 0;
    switch (n.yatay) {
    case YatayHiza::Sol: f |= Qt::AlignLeft; break;
    case YatayHiza::Orta: f |= Qt::AlignHCenter; break;
    case YatayHiza::Sag: f |= Qt::AlignRight; break;
    }
    switch (n.dikey) {
    case DikeyHiza::Ust: f |= Qt::AlignTop; break;
    case DikeyHiza::Orta: f |= Qt::AlignVCenter; break;
    case DikeyHiza::Alt: f |= Qt::AlignBottom; break;
    }
    if (n.kaydir)
        f |= Qt::TextWordWrap;
    return f;
}

} // namespace

// The point size is chosen so that the text spans `punto` points of paper at scale `k`, whatever
// dpi the device reports. With punto 10 on the measuring image (k ≈ 23.62, 600 dpi) the size is 10
// × 23.62 × 25.4 / 600 = 10 pt. On a 96 dpi screen at k = 7.56 (200% zoom) it is 20 pt. A null
// device counts as 72 dpi.
QFont yaziTipi(const Nesne &nesne, double pikselMm, const QPaintDevice *aygit)
{
    QFont f(yaziTipiAilesi(nesne.yaziTipi));
    f.setBold(nesne.kalin);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Points are 1/72 inch; the device turns points into pixels with its own dpi, so the size
    // is corrected by how far that dpi differs from the scale we draw at.
    const double dpi = aygit ? aygit->logicalDpiY() : 72.0;
    // A zero or negative size is drawn as 1 point instead.
    const double punto = nesne.punto > 0 ? nesne.punto : 1.0;
    f.setPointSizeF(punto * pikselMm * 25.4 / (dpi > 0 ? dpi : 72.0));
    return f;
}

double metinYuksekligi(const Nesne &nesne, const QString &metin, double genislikMm)
{
    // Long lists measure thousands of cells in a handful of fonts: keep their metrics, and the
    // advance of each character, per font.
    struct Olcu {
        QFontMetricsF fm;
        QHash<char16_t, double> harf;
    };
    thread_local QHash<QString, std::shared_ptr<Olcu>> olculer;
    thread_local QString sonYaziTipi;
    thread_local double sonPunto = 0;
    thread_local bool sonKalin = false;
    thread_local std::shared_ptr<Olcu> son;
    // When consecutive cells share the same font, the hash lookup is skipped. The key joins
    // family, size and bold, for example "Arial|9|b".
    if (!son || nesne.punto != sonPunto || nesne.kalin != sonKalin || nesne.yaziTipi != sonYaziTipi) {
        const QString anahtar = nesne.yaziTipi + u'|' + QString::number(nesne.punto) + (nesne.kalin ? u"|b" : u"|n");
        auto it = olculer.constFind(anahtar);
        if (it == olculer.constEnd()) {
            const QImage &aygit = olcumAygiti();
            it = olculer.insert(anahtar, std::make_shared<Olcu>(
                                             Olcu{QFontMetricsF(yaziTipi(nesne, OlcumPikselMm, &aygit), &aygit), {}}));
        }
        son = *it;
        sonYaziTipi = nesne.yaziTipi;
        sonPunto = nesne.punto;
        sonKalin = nesne.kalin;
    }
    const QFontMetricsF &fm = son->fm;
    double yukseklik = fm.height();
    // Usable width in measuring pixels, without the padding on both sides. A 30 mm cell gives (30
    // − 1) × 23.62 ≈ 685 px. The value is never below 1.
    const double gen = qMax(1.0, (genislikMm - 2 * IcBosluk) * OlcumPikselMm);
    // A text whose characters' advances, with room to spare, fit the width is one line; only
    // a text near the edge is shaped and measured whole.
    double tahmin = 0;
    bool satirSonuVar = false;
    for (const QChar c : metin) {
        // A newline forces full measurement. So does a surrogate, because a pair cannot be
        // measured one half at a time in the per-character cache.
        if (c == u'\n' || c.isSurrogate()) {
            satirSonuVar = c == u'\n';
            tahmin = std::numeric_limits<double>::max();
            break;
        }
        auto h = son->harf.constFind(c.unicode());
        if (h == son->harf.constEnd())
            h = son->harf.insert(c.unicode(), fm.horizontalAdvance(c));
        tahmin += *h;
    }
    // Summed advances ignore kerning and shaping, so they must fit with a 10% and 1 px margin.
    // Failing that, the whole string is shaped once. The contains check covers a surrogate that
    // stopped the loop before a later newline was reached.
    const bool tekSatir = !satirSonuVar && (tahmin * 1.1 + 1 <= gen || (!metin.contains(u'\n') && fm.horizontalAdvance(metin) <= gen));
    if (!metin.isEmpty() && !tekSatir) {
        // A very tall box and the drawing flags give the wrapped height, which is never less than
        // one line.
        const QRectF r = fm.boundingRect(QRectF(0, 0, gen, 1e7), metinBayraklari(nesne), metin);
        yukseklik = qMax(yukseklik, r.height());
    }
    // Converted back to mm, with the top and bottom padding added (1 mm in total).
    return yukseklik / OlcumPikselMm + 2 * IcBosluk;
}

// Each object is drawn inside save/restore, so its pen, clip and hints do not reach the next one.
void nesneCiz(QPainter &p, const HazirNesne &hn, double k, QPointF koken)
{
    const Nesne &n = hn.stil;
    const QRectF r(koken.x() + hn.alan.x() * k, koken.y() + hn.alan.y() * k, hn.alan.width() * k,
                   hn.alan.height() * k);
    p.save();
    switch (n.tur) {
    case NesneTuru::Cizgi: {
        QPen kalem(n.renk, qMax(n.cizgiKalinligi * k, 1.0));
        kalem.setCapStyle(Qt::FlatCap);
        p.setPen(kalem);
        // A line object runs from the top-left to the bottom-right corner of its area. It returns
        // early and so never gets a frame.
        p.drawLine(r.topLeft(), r.bottomRight());
        p.restore();
        return;
    }
    case NesneTuru::Resim: {
        if (n.dolgu.isValid() && n.dolgu.alpha() > 0)
            p.fillRect(r, n.dolgu);
        QImage resim;
        if (!n.resim.isEmpty() && resim.loadFromData(n.resim)) {
            // Scaled to fit inside the area with its aspect ratio kept, then centred. An image
            // that fails to load leaves only the fill and the frame.
            const QSizeF boyut = QSizeF(resim.size()).scaled(r.size(), Qt::KeepAspectRatio);
            const QRectF hedef(r.center().x() - boyut.width() / 2, r.center().y() - boyut.height() / 2,
                               boyut.width(), boyut.height());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(hedef, resim);
        }
        break;
    }
    case NesneTuru::Metin: {
        if (n.dolgu.isValid() && n.dolgu.alpha() > 0)
            p.fillRect(r, n.dolgu);
        if (!hn.metin.isEmpty()) {
            p.save();
            // The clip keeps overflowing text inside its own cell. The half-pixel margin keeps
            // antialiased edge glyphs.
            p.setClipRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), Qt::IntersectClip);
            p.setFont(yaziTipi(n, k, p.device()));
            p.setPen(n.renk);
            const double b = IcBosluk * k;
            // Inset by the same padding that metinYuksekligi adds.
            p.drawText(r.adjusted(b, b, -b, -b), metinBayraklari(n), hn.metin);
            p.restore();
        }
        break;
    }
    }
    // The frame is drawn after the content, so it lies over the fill. Square caps make the corners
    // meet.
    if (n.cerceve != CerceveYok) {
        QPen kalem(n.cerceveRengi, qMax(n.cizgiKalinligi * k, 1.0));
        kalem.setCapStyle(Qt::SquareCap);
        p.setPen(kalem);
        if (n.cerceve & CerceveSol)
            p.drawLine(r.topLeft(), r.bottomLeft());
        if (n.cerceve & CerceveUst)
            p.drawLine(r.topLeft(), r.topRight());
        if (n.cerceve & CerceveSag)
            p.drawLine(r.topRight(), r.bottomRight());
        if (n.cerceve & CerceveAlt)
            p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    p.restore();
}

void sayfaCiz(QPainter &p, const HazirSayfa &sayfa, double k, QPointF koken)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // White page first; objects follow in list order, so later ones paint over earlier ones.
    p.fillRect(QRectF(koken, sayfa.boyut * k), Qt::white);
    for (const HazirNesne &n : sayfa.nesneler)
        nesneCiz(p, n, k, koken);
    p.restore();
}

// QPageSize takes portrait dimensions and the orientation is given separately. For example,
// 297×210 becomes a 210×297 page in landscape. A square page is portrait.
QPageLayout sayfaDuzeni(QSizeF mm)
{
    const bool yatay = mm.width() > mm.height();
    const QSizeF dikey(qMin(mm.width(), mm.height()), qMax(mm.width(), mm.height()));
    return QPageLayout(QPageSize(dikey, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       yatay ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace kasa::rapor
