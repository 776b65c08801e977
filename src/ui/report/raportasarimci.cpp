/*
 * Implements a report layout designer: a canvas that draws each band of a layout as a title strip
 * over a white page-wide body, scaled by m_k pixels per millimetre, and lets the mouse and keys
 * select, move and resize objects and drag band heights; and a modal dialog that wraps the canvas
 * with a toolbar, a property panel, undo, open, save and preview. Both edit the same Yerlesim
 * owned by the report in place. The canvas emits degisecek before it changes anything, so the
 * dialog can snapshot the layout, and degisti afterwards. The dialog merges a run of edits into
 * one undo step by comparing string keys. Whenever the layout is replaced or its lists change,
 * m_alan->yenile must follow so the canvas's selection indices stay valid.
 */
#include "ui/report/raportasarimci.h"

#include "report/cizici.h"
#include "ui/dugmeler.h"
#include "ui/pencere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

namespace kasa::rapor {
namespace {

// Gives the band-type label drawn on each band's strip; a value outside the five cases yields an
// empty string.
QString bantTuruMetni(BantTuru t)
{
    switch (t) {
    case BantTuru::RaporBasligi: return QStringLiteral("Rapor Başlığı");
    case BantTuru::SayfaBasligi: return QStringLiteral("Sayfa Başlığı");
    case BantTuru::AnaVeri: return QStringLiteral("Veri");
    case BantTuru::Altlik: return QStringLiteral("Alt Toplam");
    case BantTuru::SayfaAltligi: return QStringLiteral("Sayfa Altlığı");
    }
    return QString();
}

// Snaps millimetres to the nearest multiple of TasarimAlani::Izgara; std::round sends exact halves
// away from zero, so a move of half a step in either direction counts as a whole step.
double izgarayaYuvarla(double mm)
{
    return std::round(mm / TasarimAlani::Izgara) * TasarimAlani::Izgara;
}

// Lines are exempt and may reach zero; the same floor holds for band heights, both when dragged
// and in the band height box.
constexpr double EnKucuk = 1.0;   // mm: smallest width or height of a text object

} // namespace

// ---------------------------------------------------------------------------------------------

TasarimAlani::TasarimAlani(Yerlesim &yerlesim, QWidget *ust) : QWidget(ust), m_y(yerlesim)
{
    setObjectName(QStringLiteral("tasarimAlani"));
    setAccessibleName(QStringLiteral("Tasarım alanı"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Starts from the screen's logical DPI in pixels per millimetre (25.4 mm per inch), so 96 dpi
    // gives about 3.78 px/mm until setPikselMm changes it.
    m_k = logicalDpiX() / 25.4;
    boyutGuncelle();
}

// Every rectangle is recomputed from millimetres on demand, so changing the scale only needs a
// resize and a repaint.
void TasarimAlani::setPikselMm(double k)
{
    m_k = k;
    boyutGuncelle();
}

// Returns the pixel y of each band body's top: each band takes a title strip, then its height in
// pixels, then a 6 px gap. With m_k = 4 and bands of 10 and 20 mm, the tops are Kenar+S and
// Kenar+S+40+6+S, where S is SeritYuksekligi.
QList<double> TasarimAlani::bantUstleri() const
{
    QList<double> ustler;
    double y = Kenar;
    for (const Bant &b : m_y.bantlar) {
        y += SeritYuksekligi;
        ustler << y;
        y += b.yukseklik * m_k + 6;
    }
    return ustler;
}

// Must add up the same strip, body and 6 px gap as bantUstleri, or the last band would be cut off
// or followed by blank space; the width is the page width plus Kenar on both sides.
void TasarimAlani::boyutGuncelle()
{
    double y = Kenar;
    for (const Bant &b : m_y.bantlar)
        y += SeritYuksekligi + b.yukseklik * m_k + 6;
    setFixedSize(qCeil(m_y.sayfa.genislik * m_k) + 2 * Kenar, qCeil(y) + Kenar);
    update();
}

// Pixel rectangle of a band's body over the full page width; an out-of-range index gives a null
// rect, which nesneAlani checks.
QRectF TasarimAlani::bantAlani(int bant) const
{
    const QList<double> ustler = bantUstleri();
    if (bant < 0 || bant >= ustler.size())
        return {};
    return QRectF(Kenar, ustler.at(bant), m_y.sayfa.genislik * m_k, m_y.bantlar.at(bant).yukseklik * m_k);
}

// Object rectangles are millimetres measured from the left margin and the band's top, so the
// page's left margin is added before scaling; invalid indices give a null rect.
QRectF TasarimAlani::nesneAlani(int bant, int nesne) const
{
    const QRectF b = bantAlani(bant);
    if (b.isNull() || nesne < 0 || nesne >= m_y.bantlar.at(bant).nesneler.size())
        return {};
    const QRectF a = m_y.bantlar.at(bant).nesneler.at(nesne).alan;
    return QRectF(b.left() + (m_y.sayfa.sol + a.x()) * m_k, b.top() + a.y() * m_k, a.width() * m_k, a.height() * m_k);
}

// Out-of-range indices collapse to no selection or to a band alone; secimDegisti is emitted only
// when the pair really changes, so clicking the same object again does not refill the panel.
void TasarimAlani::sec(int bant, int nesne)
{
    if (bant < 0 || bant >= m_y.bantlar.size()) {
        bant = -1;
        nesne = -1;
    } else if (nesne >= m_y.bantlar.at(bant).nesneler.size()) {
        nesne = -1;
    }
    if (bant == m_bant && nesne == m_nesne)
        return;
    m_bant = bant;
    m_nesne = nesne;
    update();
    emit secimDegisti();
}

// Called after the layout changed outside the canvas (undo, delete, load). A band index past the
// end moves to the last band, or to -1 when none remain, and drops the object selection, emitting
// secimDegisti; then the size is recomputed.
void TasarimAlani::yenile()
{
    if (m_bant >= m_y.bantlar.size() || (m_bant >= 0 && m_nesne >= m_y.bantlar.at(m_bant).nesneler.size())) {
        m_bant = qMin(m_bant, int(m_y.bantlar.size()) - 1);
        m_nesne = -1;
        emit secimDegisti();
    }
    boyutGuncelle();
}

// The pointer goes straight into the layout's lists, so any change to them, including the undo
// copy detaching, invalidates it; callers fetch it again after emitting degisecek.
Nesne *TasarimAlani::secili()
{
    if (m_bant < 0 || m_nesne < 0)
        return nullptr;
    return &m_y.bantlar[m_bant].nesneler[m_nesne];
}

// Eight 6 px squares, clockwise from the top-left corner: 0 top-left, 1 top-middle, 2 top-right, 3
// right-middle, 4 bottom-right, 5 bottom-middle, 6 bottom-left, 7 left-middle. mouseMoveEvent
// relies on this order for the cursor shapes and for which edges move.
QList<QRectF> TasarimAlani::tutamaclar(const QRectF &r) const
{
    const double t = 3;
    const QList<QPointF> noktalar = {r.topLeft(),     QPointF(r.center().x(), r.top()),    r.topRight(),
                                     QPointF(r.right(), r.center().y()),                   r.bottomRight(),
                                     QPointF(r.center().x(), r.bottom()),                  r.bottomLeft(),
                                     QPointF(r.left(), r.center().y())};
    QList<QRectF> sonuc;
    for (const QPointF &n : noktalar)
        sonuc << QRectF(n.x() - t, n.y() - t, 2 * t, 2 * t);
    return sonuc;
}

// Hit-tests only the selected object's handles, each widened by 1 px; where handles overlap on a
// tiny object, the lowest index wins.
int TasarimAlani::tutamac(const QPointF &p) const
{
    if (m_bant < 0 || m_nesne < 0)
        return -1;
    const QList<QRectF> t = tutamaclar(nesneAlani(m_bant, m_nesne));
    for (int i = 0; i < t.size(); ++i)
        if (t.at(i).adjusted(-1, -1, 1, 1).contains(p))
            return i;
    return -1;
}

// Each object is hit with 2 px of slack. Bands and objects are scanned in reverse, and (-1, -1)
// comes back when the point misses them all.
QPair<int, int> TasarimAlani::nesneBul(const QPointF &p) const
{
    // The topmost object wins: the last drawn.
    for (int b = int(m_y.bantlar.size()) - 1; b >= 0; --b)
        for (int n = int(m_y.bantlar.at(b).nesneler.size()) - 1; n >= 0; --n)
            if (nesneAlani(b, n).adjusted(-2, -2, 2, 2).contains(p))
                return {b, n};
    return {-1, -1};
}

// A band's bottom edge counts as hit within 3 px above or below it and inside the page width;
// bands are checked top down and the first match is returned.
int TasarimAlani::bantKenari(const QPointF &p) const
{
    for (int b = 0; b < m_y.bantlar.size(); ++b) {
        const QRectF r = bantAlani(b);
        if (p.x() >= r.left() && p.x() <= r.right() && qAbs(p.y() - r.bottom()) <= 3)
            return b;
    }
    return -1;
}

// The body is stretched upward by its title strip, so a click on the strip selects the band; the 6
// px gaps between bands belong to none and give -1.
int TasarimAlani::bantBul(const QPointF &p) const
{
    for (int b = 0; b < m_y.bantlar.size(); ++b)
        if (bantAlani(b).adjusted(0, -SeritYuksekligi, 0, 0).contains(p))
            return b;
    return -1;
}

// Sizes are clamped before positions, because the allowed left and top depend on the clamped size.
// With an inner width of 180 mm, a 40 mm wide object at left 170 ends up at left 140. The height
// cap is at least EnKucuk, so that qBound's bounds never cross.
void TasarimAlani::sinirla(Nesne &n, const Bant &b) const
{
    // Objects stay on their band and inside the printable width.
    const double g = m_y.sayfa.icGenislik();
    QRectF a = n.alan;
    a.setWidth(qBound(n.tur == NesneTuru::Cizgi ? 0.0 : EnKucuk, a.width(), g));
    a.setHeight(qBound(n.tur == NesneTuru::Cizgi ? 0.0 : EnKucuk, a.height(), qMax(b.yukseklik, EnKucuk)));
    a.moveLeft(qBound(0.0, a.left(), g - a.width()));
    a.moveTop(qBound(0.0, a.top(), qMax(0.0, b.yukseklik - a.height())));
    n.alan = a;
}

void TasarimAlani::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xa0, 0xa0, 0xa0));
    const QList<double> ustler = bantUstleri();
    const double sayfaGen = m_y.sayfa.genislik * m_k;
    // Each band gets a title strip, blue when it is the selected band, showing its type, name,
    // optional data set and height, then a white body with dotted lines at both margins.
    for (int b = 0; b < m_y.bantlar.size(); ++b) {
        const Bant &bant = m_y.bantlar.at(b);
        const QRectF serit(Kenar, ustler.at(b) - SeritYuksekligi, sayfaGen, SeritYuksekligi);
        const bool seciliBant = b == m_bant;
        p.fillRect(serit, seciliBant ? QColor(0x4a, 0x78, 0xc0) : QColor(0x70, 0x70, 0x70));
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(11);
        p.setFont(f);
        QString yazi = QStringLiteral("%1: %2").arg(bantTuruMetni(bant.tur), bant.ad);
        if (!bant.veriKumesi.isEmpty())
            yazi += QStringLiteral(" (%1)").arg(bant.veriKumesi);
        yazi += QStringLiteral("  %1 mm").arg(bant.yukseklik, 0, 'f', 1);
        p.drawText(serit.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, yazi);

        const QRectF govde = bantAlani(b);
        p.fillRect(govde, Qt::white);
        // The margins, dotted.
        p.setPen(QPen(QColor(0xb0, 0xb0, 0xff), 1, Qt::DotLine));
        p.drawLine(QPointF(Kenar + m_y.sayfa.sol * m_k, govde.top()), QPointF(Kenar + m_y.sayfa.sol * m_k, govde.bottom()));
        const double sag = Kenar + (m_y.sayfa.genislik - m_y.sayfa.sag) * m_k;
        p.drawLine(QPointF(sag, govde.top()), QPointF(sag, govde.bottom()));

        // Clipping to the body keeps objects that overhang a shrunk band off the next band; the
        // extra 1 px keeps borders lying on the body's edge visible.
        p.save();
        p.setClipRect(govde.adjusted(-1, -1, 1, 1));
        for (int n = 0; n < bant.nesneler.size(); ++n) {
            // Each design object is wrapped as a laid-out object, with its own text, and shifted
            // by the left margin into page coordinates, so the canvas draws it with the same
            // nesneCiz as the printed page.
            HazirNesne hn;
            hn.stil = bant.nesneler.at(n);
            hn.alan = hn.stil.alan.translated(m_y.sayfa.sol, 0);
            hn.metin = hn.stil.metin;
            nesneCiz(p, hn, m_k, QPointF(Kenar, govde.top()));
            const QRectF r = nesneAlani(b, n);
            // An image object without image data would draw nothing, so a grey placeholder word
            // shows where it is.
            if (hn.stil.tur == NesneTuru::Resim && hn.stil.resim.isEmpty()) {
                p.setPen(QColor(0x90, 0x90, 0x90));
                p.drawText(r, Qt::AlignCenter, QStringLiteral("Resim"));
            }
            // A borderless text object gets a faint dotted outline, only on the canvas, so an
            // empty or white box can still be found and clicked.
            if (hn.stil.tur == NesneTuru::Metin && hn.stil.cerceve == CerceveYok) {
                p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 1, Qt::DotLine));
                p.drawRect(r);
            }
        }
        p.restore();
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DashLine));
        p.drawLine(govde.bottomLeft(), govde.bottomRight());
    }
    // The selection frame and handles are drawn after every band, so no later band or object
    // covers them.
    if (m_bant >= 0 && m_nesne >= 0) {
        const QRectF r = nesneAlani(m_bant, m_nesne);
        p.setPen(QPen(QColor(0, 90, 220), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setPen(QColor(0, 60, 160));
        p.setBrush(QColor(0, 120, 255));
        for (const QRectF &t : tutamaclar(r))
            p.drawRect(t);
    }
}

void TasarimAlani::mousePressEvent(QMouseEvent *e)
{
    // Taking focus on any click lets the arrow and Delete keys reach keyPressEvent.
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton)
        return;
    const QPointF p = e->position();
    m_basNokta = p;
    m_surukledi = false;
    // Each press gets a new step number. The undo key built from it in mouseMoveEvent makes one
    // whole drag a single undo step, while separate drags stay separate.
    ++m_adimNo;
    // Order of precedence: a handle of the selected object, then a band's bottom edge, then an
    // object, then the band itself.
    const int t = tutamac(p);
    if (t >= 0) {
        m_surukleme = Surukleme::Boyutlandir;
        m_tutamac = t;
        m_basAlan = secili()->alan;
        return;
    }
    const int kenar = bantKenari(p);
    const auto [b, n] = nesneBul(p);
    // The band edge wins unless the object under the cursor belongs to that same band and reaches
    // more than 3 px below the cursor; then the object is picked instead.
    if (kenar >= 0 && !(b == kenar && nesneAlani(b, n).bottom() > p.y() + 3)) {
        sec(kenar, -1);
        m_surukleme = Surukleme::BantBoyu;
        m_basBantBoyu = m_y.bantlar.at(kenar).yukseklik;
        return;
    }
    if (b >= 0) {
        sec(b, n);
        m_surukleme = Surukleme::Tasi;
        m_basAlan = secili()->alan;
        return;
    }
    // A click on empty space selects the band under the point, or clears the selection in a gap,
    // and starts no drag.
    sec(bantBul(p), -1);
    m_surukleme = Surukleme::Yok;
}

void TasarimAlani::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    // Without a left-button drag only the cursor changes: vertical for handles 1 and 5 and for
    // band edges, horizontal for 3 and 7, one diagonal for 0 and 4 and the other for 2 and 6.
    if (m_surukleme == Surukleme::Yok || !(e->buttons() & Qt::LeftButton)) {
        if (tutamac(p) >= 0) {
            const int t = tutamac(p);
            setCursor(t == 1 || t == 5 ? Qt::SizeVerCursor
                      : t == 3 || t == 7 ? Qt::SizeHorCursor
                      : t == 0 || t == 4 ? Qt::SizeFDiagCursor
                                         : Qt::SizeBDiagCursor);
        } else if (bantKenari(p) >= 0) {
            setCursor(Qt::SizeVerCursor);
        } else {
            unsetCursor();
        }
        return;
    }
    // Offsets are measured from the press point and applied to the starting rectangle or height,
    // not added move by move, so grid rounding never piles up; a move under half a grid step
    // rounds to zero.
    const double dx = izgarayaYuvarla((p.x() - m_basNokta.x()) / m_k);
    const double dy = izgarayaYuvarla((p.y() - m_basNokta.y()) / m_k);
    // Nothing is recorded until the pointer has crossed a grid step, so a plain click leaves no
    // undo step and sets no change flag.
    if (!m_surukledi && dx == 0 && dy == 0)
        return;
    if (!m_surukledi) {
        // Emitted once per drag, before the first change, so the dialog snapshots the layout as it
        // was when the button went down.
        emit degisecek(QStringLiteral("fare-%1").arg(m_adimNo));
        m_surukledi = true;
    }
    if (m_surukleme == Surukleme::BantBoyu) {
        // The band's height follows the drag but never drops below EnKucuk; the canvas is resized
        // because every later band moves.
        m_y.bantlar[m_bant].yukseklik = qMax(EnKucuk, m_basBantBoyu + dy);
        boyutGuncelle();
        emit degisti();
        return;
    }
    Nesne *n = secili();
    if (!n)
        return;
    // Handles 0, 6 and 7 move the left edge, 2, 3 and 4 the right edge, 0, 1 and 2 the top and 4,
    // 5 and 6 the bottom. Each edge stops at the minimum size from the opposite edge, so the two
    // edges never cross.
    QRectF a = m_basAlan;
    if (m_surukleme == Surukleme::Tasi) {
        a.translate(dx, dy);
    } else {
        const double enAz = n->tur == NesneTuru::Cizgi ? 0.0 : EnKucuk;
        if (m_tutamac == 0 || m_tutamac == 6 || m_tutamac == 7)
            a.setLeft(qMin(a.left() + dx, a.right() - enAz));
        if (m_tutamac == 2 || m_tutamac == 3 || m_tutamac == 4)
            a.setRight(qMax(a.right() + dx, a.left() + enAz));
        if (m_tutamac == 0 || m_tutamac == 1 || m_tutamac == 2)
            a.setTop(qMin(a.top() + dy, a.bottom() - enAz));
        if (m_tutamac == 4 || m_tutamac == 5 || m_tutamac == 6)
            a.setBottom(qMax(a.bottom() + dy, a.top() + enAz));
    }
    n->alan = a;
    // Clamping after every move keeps the object inside its band and the printable width, even
    // when the pointer leaves them.
    sinirla(*n, m_y.bantlar.at(m_bant));
    update();
    emit degisti();
}

// Ends the drag; m_surukledi is reset by the next press.
void TasarimAlani::mouseReleaseEvent(QMouseEvent *)
{
    m_surukleme = Surukleme::Yok;
    m_tutamac = -1;
}

// Delete only asks the dialog to delete, and the dialog takes the undo snapshot. Arrows need a
// selected object. Any other key, or an arrow with nothing selected, goes to QWidget's handler,
// which ignores it so the parent widgets receive it.
void TasarimAlani::keyPressEvent(QKeyEvent *e)
{
    Nesne *n = secili();
    if (e->key() == Qt::Key_Delete) {
        if (n)
            emit silmeIstendi();
        return;
    }
    double dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    if (!n) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Arrows move by one grid step, Ctrl+arrows by a tenth of a millimetre; with Shift they
    // change the width and height instead.
    const double adim = (e->modifiers() & Qt::ControlModifier) ? 0.1 : Izgara;
    const bool boyut = e->modifiers() & Qt::ShiftModifier;
    // The key names the mode, band and object, so repeated presses of the same kind on one object
    // merge into one undo step; switching between moving and resizing starts a new one.
    emit degisecek(QStringLiteral("%1-%2-%3").arg(boyut ? QStringLiteral("klavye-boyut") : QStringLiteral("klavye-tasi"))
                       .arg(m_bant)
                       .arg(m_nesne));
    // The undo copy shares the layout's lists until one side writes: take the object afresh.
    n = secili();
    QRectF a = n->alan;
    if (boyut) {
        // With Shift, Left and Right change the width and Up and Down the height, keeping the
        // top-left corner; sinirla then enforces the minimum and the band's limits.
        a.setWidth(a.width() + dx * adim);
        a.setHeight(a.height() + dy * adim);
    } else {
        a.translate(dx * adim, dy * adim);
    }
    n->alan = a;
    sinirla(*n, m_y.bantlar.at(m_bant));
    update();
    emit degisti();
}

// ---------------------------------------------------------------------------------------------

namespace {

// Millimetre spin box with one decimal and half-millimetre steps, from 0 to enCok; the object and
// accessible names let tests and screen readers find it.
QDoubleSpinBox *mmKutusu(const QString &ad, const QString &etiket, double enCok, QWidget *ust)
{
    auto *k = new QDoubleSpinBox(ust);
    k->setObjectName(ad);
    k->setAccessibleName(etiket);
    k->setDecimals(1);
    k->setSingleStep(0.5);
    k->setRange(0, enCok);
    k->setSuffix(QStringLiteral(" mm"));
    return k;
}

QCheckBox *kutu(const QString &ad, const QString &metin, const QString &erisimAdi, QWidget *ust)
{
    auto *c = new QCheckBox(metin, ust);
    c->setObjectName(ad);
    c->setAccessibleName(erisimAdi);
    return c;
}

// Items are added in the order given, and the handlers treat each item's index as an enum value.
QComboBox *secim(const QString &ad, const QString &erisimAdi, const QStringList &ogeler, QWidget *ust)
{
    auto *c = new QComboBox(ust);
    c->setObjectName(ad);
    c->setAccessibleName(erisimAdi);
    c->addItems(ogeler);
    return c;
}

} // namespace

// The dialog and its canvas edit the report's own layout in place, and undo keeps whole copies of
// it; without a previewer the preview button is hidden.
RaporTasarimci::RaporTasarimci(Rapor &rapor, RaporDiyaloglari &diyaloglar, Yazici *onizleyici, QWidget *ust)
    : QDialog(ust), m_rapor(rapor), m_diyaloglar(diyaloglar), m_onizleyici(onizleyici)
{
    setObjectName(QStringLiteral("RaporTasarimci"));
    // The title uses the layout's name when it has one, and the report's name otherwise.
    const QString ad = rapor.yerlesim().ad.isEmpty() ? rapor.ad() : rapor.yerlesim().ad;
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(ad));
    setAccessibleName(windowTitle());
    setModal(true);

    m_ac = dugme(this, QStringLiteral("btnAc"), QStringLiteral("Aç"));
    m_kaydet = dugme(this, QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
    m_geriAl = dugme(this, QStringLiteral("btnGeriAl"), QStringLiteral("Geri Al"));
    m_metinEkle = dugme(this, QStringLiteral("btnMetinEkle"), QStringLiteral("Metin Ekle"));
    m_cizgiEkle = dugme(this, QStringLiteral("btnCizgiEkle"), QStringLiteral("Çizgi Ekle"));
    m_sil = dugme(this, QStringLiteral("btnSil"), QStringLiteral("Sil"));
    m_onizle = dugme(this, QStringLiteral("btnOnizle"), QStringLiteral("Önizle"));
    m_kapat = dugme(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    m_onizle->setVisible(onizleyici != nullptr);

    // A dialog makes its buttons auto-default; here Enter stays with the field being edited.
    for (QPushButton *b : {m_ac, m_kaydet, m_geriAl, m_metinEkle, m_cizgiEkle, m_sil, m_onizle, m_kapat})
        b->setAutoDefault(false);

    auto *arac = new QHBoxLayout;
    for (QPushButton *b : {m_ac, m_kaydet, m_geriAl, m_metinEkle, m_cizgiEkle, m_sil, m_onizle})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(m_kapat);

    // The canvas holds a reference to the same layout the dialog changes, so every replacement of
    // the layout or change to its lists must be followed by m_alan->yenile.
    m_alan = new TasarimAlani(rapor.yerlesim(), this);
    m_kaydirma = new QScrollArea(this);
    m_kaydirma->setObjectName(QStringLiteral("kaydirmaAlani"));
    m_kaydirma->setWidget(m_alan);
    m_kaydirma->setBackgroundRole(QPalette::Dark);

    // Side panel: the selected object's properties, and its band's height.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ozellikPaneli"));
    auto *panelDuzeni = new QVBoxLayout(panel);
    panelDuzeni->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    panelDuzeni->addLayout(form);
    panelDuzeni->addStretch();
    m_seciliAd = new QLabel(panel);
    m_seciliAd->setObjectName(QStringLiteral("lblSecili"));
    form->addRow(QStringLiteral("Seçili:"), m_seciliAd);
    m_bantYuksekligi = mmKutusu(QStringLiteral("spnBantYuksekligi"), QStringLiteral("Bant Yüksekliği"), 2000, panel);
    // The same floor the canvas uses when a band edge is dragged.
    m_bantYuksekligi->setMinimum(EnKucuk);
    form->addRow(QStringLiteral("Bant Yüksekliği:"), m_bantYuksekligi);

    m_nesnePaneli = new QWidget(panel);
    auto *nesneFormu = new QFormLayout(m_nesnePaneli);
    nesneFormu->setContentsMargins(0, 0, 0, 0);
    m_x = mmKutusu(QStringLiteral("spnX"), QStringLiteral("Sol"), 2000, m_nesnePaneli);
    m_y = mmKutusu(QStringLiteral("spnY"), QStringLiteral("Üst"), 2000, m_nesnePaneli);
    m_genislik = mmKutusu(QStringLiteral("spnGenislik"), QStringLiteral("Genişlik"), 2000, m_nesnePaneli);
    m_yukseklik = mmKutusu(QStringLiteral("spnYukseklik"), QStringLiteral("Yükseklik"), 2000, m_nesnePaneli);
    nesneFormu->addRow(QStringLiteral("Sol:"), m_x);
    nesneFormu->addRow(QStringLiteral("Üst:"), m_y);
    nesneFormu->addRow(QStringLiteral("Genişlik:"), m_genislik);
    nesneFormu->addRow(QStringLiteral("Yükseklik:"), m_yukseklik);
    form->addRow(m_nesnePaneli);

    m_metinPaneli = new QWidget(panel);
    auto *metinFormu = new QFormLayout(m_metinPaneli);
    metinFormu->setContentsMargins(0, 0, 0, 0);
    m_metin = new QPlainTextEdit(m_metinPaneli);
    m_metin->setObjectName(QStringLiteral("edtMetin"));
    m_metin->setAccessibleName(QStringLiteral("Metin / İfade"));
    m_metin->setMaximumHeight(90);
    m_metin->setToolTip(QStringLiteral("Köşeli parantez içinde ifade: [TABLO3.\"Alan1\"], [Date], [Time], "
                                       "[SUM(<Veri.\"Alan\">,MasterData1)]"));
    metinFormu->addRow(QStringLiteral("Metin / İfade:"), m_metin);
    m_punto = new QDoubleSpinBox(m_metinPaneli);
    m_punto->setObjectName(QStringLiteral("spnYaziBoyutu"));
    m_punto->setAccessibleName(QStringLiteral("Yazı Boyutu"));
    m_punto->setRange(1, 200);
    m_punto->setDecimals(1);
    metinFormu->addRow(QStringLiteral("Yazı Boyutu:"), m_punto);
    m_kalin = kutu(QStringLiteral("chkKalin"), QStringLiteral("Kalın"), QStringLiteral("Kalın"), m_metinPaneli);
    metinFormu->addRow(QString(), m_kalin);
    // The item order matches the enum values: the handlers cast the index to the enum, and
    // paneliDoldur casts the enum back to an index.
    m_yatay = secim(QStringLiteral("cmbYatayHiza"), QStringLiteral("Yatay Hizalama"),
                    {QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa")}, m_metinPaneli);
    metinFormu->addRow(QStringLiteral("Yatay Hizalama:"), m_yatay);
    m_dikey = secim(QStringLiteral("cmbDikeyHiza"), QStringLiteral("Dikey Hizalama"),
                    {QStringLiteral("Üste"), QStringLiteral("Ortaya"), QStringLiteral("Alta")}, m_metinPaneli);
    metinFormu->addRow(QStringLiteral("Dikey Hizalama:"), m_dikey);
    // Editable, so a format not in the list can be typed; the handler stores the text trimmed.
    m_bicim = secim(QStringLiteral("cmbBicim"), QStringLiteral("Biçim"),
                    {QString(), QStringLiteral("%2.2n"), QStringLiteral("hh:mm"), QStringLiteral("dd.MM.yyyy"),
                     QStringLiteral("dd.MM.yyyy hh:mm")},
                    m_metinPaneli);
    m_bicim->setEditable(true);
    metinFormu->addRow(QStringLiteral("Biçim:"), m_bicim);
    m_uzama = secim(QStringLiteral("cmbUzama"), QStringLiteral("Yükseklik Ayarı"),
                    {QStringLiteral("Sabit"), QStringLiteral("Metne göre"), QStringLiteral("Banda göre")}, m_metinPaneli);
    metinFormu->addRow(QStringLiteral("Yükseklik Ayarı:"), m_uzama);

    auto *cerceve = new QWidget(panel);
    auto *cerceveDuzeni = new QHBoxLayout(cerceve);
    cerceveDuzeni->setContentsMargins(0, 0, 0, 0);
    m_cerceveSol = kutu(QStringLiteral("chkCerceveSol"), QStringLiteral("Sol"), QStringLiteral("Çerçeve Sol"), cerceve);
    m_cerceveUst = kutu(QStringLiteral("chkCerceveUst"), QStringLiteral("Üst"), QStringLiteral("Çerçeve Üst"), cerceve);
    m_cerceveSag = kutu(QStringLiteral("chkCerceveSag"), QStringLiteral("Sağ"), QStringLiteral("Çerçeve Sağ"), cerceve);
    m_cerceveAlt = kutu(QStringLiteral("chkCerceveAlt"), QStringLiteral("Alt"), QStringLiteral("Çerçeve Alt"), cerceve);
    for (QCheckBox *c : {m_cerceveSol, m_cerceveUst, m_cerceveSag, m_cerceveAlt})
        cerceveDuzeni->addWidget(c);
    metinFormu->addRow(QStringLiteral("Çerçeve:"), cerceve);
    form->addRow(m_metinPaneli);
    panel->setMinimumWidth(300);

    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("lblDurum"));

    auto *orta = new QHBoxLayout;
    orta->addWidget(m_kaydirma, 1);
    orta->addWidget(panel);
    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(arac);
    duzen->addLayout(orta, 1);
    duzen->addWidget(m_durum);

    connect(m_ac, &QPushButton::clicked, this, &RaporTasarimci::ac);
    connect(m_kaydet, &QPushButton::clicked, this, &RaporTasarimci::kaydet);
    connect(m_geriAl, &QPushButton::clicked, this, &RaporTasarimci::geriAl);
    connect(m_metinEkle, &QPushButton::clicked, this, &RaporTasarimci::metinEkle);
    connect(m_cizgiEkle, &QPushButton::clicked, this, &RaporTasarimci::cizgiEkle);
    connect(m_sil, &QPushButton::clicked, this, &RaporTasarimci::sil);
    connect(m_onizle, &QPushButton::clicked, this, &RaporTasarimci::onizle);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto *geriKisayolu = new QShortcut(QKeySequence::Undo, this);
    connect(geriKisayolu, &QShortcut::activated, this, &RaporTasarimci::geriAl);
    auto *kaydetKisayolu = new QShortcut(QKeySequence::Save, this);
    connect(kaydetKisayolu, &QShortcut::activated, this, &RaporTasarimci::kaydet);

    // A new selection clears the undo key, so the next edit always takes a fresh snapshot.
    connect(m_alan, &TasarimAlani::secimDegisti, this, [this] {
        m_sonAnahtar.clear();
        paneliDoldur();
    });
    connect(m_alan, &TasarimAlani::degisecek, this, &RaporTasarimci::oncesiniKaydet);
    // The panel is refilled after every canvas change, so the position and size boxes follow a
    // drag as it happens.
    connect(m_alan, &TasarimAlani::degisti, this, [this] {
        m_degisti = true;
        paneliDoldur();
    });
    connect(m_alan, &TasarimAlani::silmeIstendi, this, &RaporTasarimci::sil);

    // Each property edit goes through nesneyiDegistir, whose undo key joins the property, band and
    // object, so typing into one field counts as one undo step.
    connect(m_metin, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_metin->toPlainText();
        nesneyiDegistir(QStringLiteral("metin"), [&](Nesne &n) { n.metin = t; });
    });
    connect(m_punto, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        nesneyiDegistir(QStringLiteral("punto"), [&](Nesne &n) { n.punto = v; });
    });
    connect(m_kalin, &QCheckBox::toggled, this, [this](bool v) {
        nesneyiDegistir(QStringLiteral("kalin"), [&](Nesne &n) { n.kalin = v; });
    });
    connect(m_yatay, &QComboBox::currentIndexChanged, this, [this](int i) {
        // qBound keeps a -1 index, which a cleared combo box reports, from becoming an
        // out-of-range enum value.
        nesneyiDegistir(QStringLiteral("yatay"), [&](Nesne &n) { n.yatay = YatayHiza(qBound(0, i, 2)); });
    });
    connect(m_dikey, &QComboBox::currentIndexChanged, this, [this](int i) {
        nesneyiDegistir(QStringLiteral("dikey"), [&](Nesne &n) { n.dikey = DikeyHiza(qBound(0, i, 2)); });
    });
    connect(m_uzama, &QComboBox::currentIndexChanged, this, [this](int i) {
        nesneyiDegistir(QStringLiteral("uzama"), [&](Nesne &n) { n.uzama = Uzama(qBound(0, i, 2)); });
    });
    connect(m_bicim, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        nesneyiDegistir(QStringLiteral("bicim"), [&](Nesne &n) { n.bicim = t.trimmed(); });
    });
    const QList<QPair<QCheckBox *, int>> kenarlar = {
        {m_cerceveSol, CerceveSol}, {m_cerceveUst, CerceveUst}, {m_cerceveSag, CerceveSag}, {m_cerceveAlt, CerceveAlt}};
    // Each box sets or clears only its own border bit and leaves the other sides as they are.
    for (const auto &[c, bit] : kenarlar) {
        connect(c, &QCheckBox::toggled, this, [this, bit = bit](bool v) {
            nesneyiDegistir(QStringLiteral("cerceve"), [&](Nesne &n) { n.cerceve = v ? (n.cerceve | bit) : (n.cerceve & ~bit); });
        });
    }
    // Ties a box to a QRectF setter through a member pointer: moveLeft and moveTop keep the size,
    // while setWidth and setHeight keep the top-left corner.
    auto konum = [this](QDoubleSpinBox *k, const QString &ozellik, void (QRectF::*ayar)(qreal)) {
        connect(k, &QDoubleSpinBox::valueChanged, this, [this, ozellik, ayar](double v) {
            nesneyiDegistir(ozellik, [&](Nesne &n) {
                QRectF a = n.alan;
                (a.*ayar)(v);
                n.alan = a;
            });
        });
    };
    konum(m_x, QStringLiteral("x"), &QRectF::moveLeft);
    konum(m_y, QStringLiteral("y"), &QRectF::moveTop);
    konum(m_genislik, QStringLiteral("genislik"), &QRectF::setWidth);
    konum(m_yukseklik, QStringLiteral("yukseklik"), &QRectF::setHeight);
    // Band height has its own undo key per band. seciliBant() is fetched again after the snapshot
    // because the copy may have detached the list, and yenile resizes the canvas.
    connect(m_bantYuksekligi, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        Bant *b = seciliBant();
        if (m_dolduruluyor || !b || b->yukseklik == v)
            return;
        oncesiniKaydet(QStringLiteral("bant-%1").arg(m_alan->seciliBant()));
        seciliBant()->yukseklik = v;
        m_degisti = true;
        m_alan->yenile();
    });

    resize(1200, 800);
    // Kept on the screen with its title bar: the size above is for a large screen.
    ortala(this);
    // Sets up the panel for the initial empty selection, disabling Delete and the object fields.
    paneliDoldur();
}

// Rechecks the canvas's indices against the current layout, since undo or loading can replace the
// layout before the canvas clamps its selection; returns null when only a band, or nothing, is
// selected.
Nesne *RaporTasarimci::seciliNesne()
{
    const int b = m_alan->seciliBant(), n = m_alan->seciliNesne();
    Yerlesim &y = m_rapor.yerlesim();
    if (b < 0 || b >= y.bantlar.size() || n < 0 || n >= y.bantlar.at(b).nesneler.size())
        return nullptr;
    return &y.bantlar[b].nesneler[n];
}

Bant *RaporTasarimci::seciliBant()
{
    const int b = m_alan->seciliBant();
    Yerlesim &y = m_rapor.yerlesim();
    return b >= 0 && b < y.bantlar.size() ? &y.bantlar[b] : nullptr;
}

// Snapshots the whole layout before a change. A non-empty key equal to the previous one is
// skipped, which merges a run of edits into one step; an empty key always snapshots. The 301st
// snapshot pushes out the oldest.
void RaporTasarimci::oncesiniKaydet(const QString &anahtar)
{
    if (!anahtar.isEmpty() && anahtar == m_sonAnahtar)
        return;
    m_gecmis.append(m_rapor.yerlesim());
    // A long session keeps its last few hundred steps.
    if (m_gecmis.size() > 300)
        m_gecmis.removeFirst();
    m_sonAnahtar = anahtar;
    m_geriAl->setEnabled(true);
}

// Restores the newest snapshot. Clearing the key makes the next edit snapshot again, even if it
// repeats the last key; yenile clamps the selection to the restored layout.
void RaporTasarimci::geriAl()
{
    if (m_gecmis.isEmpty())
        return;
    m_rapor.yerlesim() = m_gecmis.takeLast();
    m_sonAnahtar.clear();
    m_degisti = true;
    m_alan->yenile();
    paneliDoldur();
}

// Applies the change to a copy and returns if the copy equals the original, so a signal that
// changes nothing adds no undo step. The m_dolduruluyor check stops paneliDoldur's own setValue
// calls from writing back.
template <typename F>
void RaporTasarimci::nesneyiDegistir(const QString &ozellik, F degistir)
{
    Nesne *n = seciliNesne();
    if (m_dolduruluyor || !n)
        return;
    Nesne yeni = *n;
    degistir(yeni);
    if (yeni == *n)
        return;
    oncesiniKaydet(QStringLiteral("%1-%2-%3").arg(ozellik).arg(m_alan->seciliBant()).arg(m_alan->seciliNesne()));
    // Fetched again because taking the snapshot may have detached the list the old pointer pointed
    // into.
    n = seciliNesne();
    *n = yeni;
    m_degisti = true;
    m_alan->update();
    // Only the four geometry keys refill the panel; other edits leave the widgets as the user set
    // them.
    if (ozellik == u"x" || ozellik == u"y" || ozellik == u"genislik" || ozellik == u"yukseklik")
        paneliDoldur();
}

// m_dolduruluyor stays set for the whole fill, so the handlers ignore the signals that setValue,
// setChecked and setCurrentIndex raise; it must be cleared at the end, or every later edit would
// be dropped.
void RaporTasarimci::paneliDoldur()
{
    m_dolduruluyor = true;
    const Nesne *n = seciliNesne();
    const Bant *b = seciliBant();
    m_geriAl->setEnabled(!m_gecmis.isEmpty());
    m_sil->setEnabled(n != nullptr);
    m_bantYuksekligi->setEnabled(b != nullptr);
    if (b)
        m_bantYuksekligi->setValue(b->yukseklik);
    // Shows the object's name, or the band's name when only a band is selected.
    m_seciliAd->setText(n ? n->ad : b ? b->ad : QString());
    m_nesnePaneli->setEnabled(n != nullptr);
    m_metinPaneli->setEnabled(n && n->tur == NesneTuru::Metin);
    if (n) {
        m_x->setValue(n->alan.x());
        m_y->setValue(n->alan.y());
        m_genislik->setValue(n->alan.width());
        m_yukseklik->setValue(n->alan.height());
        // Setting identical text would still reset the cursor and the editor's own undo history
        // while the user is typing.
        if (m_metin->toPlainText() != n->metin)
            m_metin->setPlainText(n->metin);
        m_punto->setValue(n->punto);
        m_kalin->setChecked(n->kalin);
        m_yatay->setCurrentIndex(int(n->yatay));
        m_dikey->setCurrentIndex(int(n->dikey));
        m_uzama->setCurrentIndex(int(n->uzama));
        m_bicim->setCurrentText(n->bicim);
        m_cerceveSol->setChecked(n->cerceve & CerceveSol);
        m_cerceveUst->setChecked(n->cerceve & CerceveUst);
        m_cerceveSag->setChecked(n->cerceve & CerceveSag);
        m_cerceveAlt->setChecked(n->cerceve & CerceveAlt);
    } else {
        m_metin->clear();
    }
    m_dolduruluyor = false;
}

// Adds to the selected band, or to band 0 when none is selected; the empty undo key makes each
// addition its own undo step.
void RaporTasarimci::nesneEkle(Nesne n)
{
    Yerlesim &y = m_rapor.yerlesim();
    if (y.bantlar.isEmpty()) {
        m_diyaloglar.uyari(this, QStringLiteral("Rapor Tasarımı"), QStringLiteral("Nesne eklenecek bant yok."));
        return;
    }
    const int b = qMax(0, m_alan->seciliBant());
    oncesiniKaydet(QString());
    Bant &bant = y.bantlar[b];
    // A new object goes just below the one selected, or to the band's top left.
    if (const Nesne *s = seciliNesne())
        n.alan.moveTopLeft(QPointF(s->alan.left(), s->alan.bottom() + 1));
    n.alan.moveTop(qMin(n.alan.top(), qMax(0.0, bant.yukseklik - n.alan.height())));
    n.alan.moveLeft(qMin(n.alan.left(), qMax(0.0, y.sayfa.icGenislik() - n.alan.width())));
    bant.nesneler.append(std::move(n));
    m_degisti = true;
    m_alan->yenile();
    // The new object is the band's last; selecting it refills the panel through secimDegisti.
    m_alan->sec(b, int(bant.nesneler.size()) - 1);
    paneliDoldur();
}

// New text objects are 40x5 mm and vertically centred, named by yeniNesneAdi from the given
// prefix.
void RaporTasarimci::metinEkle()
{
    Nesne n;
    n.ad = m_rapor.yerlesim().yeniNesneAdi(QStringLiteral("Memo"));
    n.alan = QRectF(0, 0, 40, 5);
    n.metin = QStringLiteral("Metin");
    n.dikey = DikeyHiza::Orta;
    nesneEkle(std::move(n));
}

// A line is 40 mm wide with zero height, which sinirla allows only for lines.
void RaporTasarimci::cizgiEkle()
{
    Nesne n;
    n.tur = NesneTuru::Cizgi;
    n.ad = m_rapor.yerlesim().yeniNesneAdi(QStringLiteral("Line"));
    n.alan = QRectF(0, 0, 40, 0);
    nesneEkle(std::move(n));
}

// The indices are read before the removal; sec(b, -1) keeps the band selected, then yenile resizes
// and repaints.
void RaporTasarimci::sil()
{
    const int b = m_alan->seciliBant(), n = m_alan->seciliNesne();
    if (!seciliNesne())
        return;
    oncesiniKaydet(QString());
    m_rapor.yerlesim().bantlar[b].nesneler.removeAt(n);
    m_degisti = true;
    m_alan->sec(b, -1);
    m_alan->yenile();
    paneliDoldur();
}

// Suggests the report's name, or "rapor", in the current directory, and appends the extension when
// the chosen path lacks it in any letter case. A write failure shows the error text and leaves the
// status line as it was.
void RaporTasarimci::kaydet()
{
    QString onerilen = m_rapor.ad().isEmpty() ? QStringLiteral("rapor") : m_rapor.ad();
    QString yol = m_diyaloglar.kaydedilecekDosya(this, QStringLiteral("Şablonu Kaydet"),
                                                 QDir::current().filePath(onerilen + SablonUzantisi),
                                                 QStringLiteral("Rapor şablonu (*.fr3)"));
    if (yol.isEmpty())
        return;
    if (!yol.endsWith(SablonUzantisi, Qt::CaseInsensitive))
        yol += SablonUzantisi;
    QString hata;
    if (!sablonDosyasiYaz(m_rapor.yerlesim(), yol, &hata)) {
        m_diyaloglar.uyari(this, QStringLiteral("Şablonu Kaydet"), hata);
        return;
    }
    m_durum->setText(QStringLiteral("Kaydedildi: %1").arg(QDir::toNativeSeparators(yol)));
}

// The layout is copied before loading and pushed onto the undo history only when loading succeeds,
// so undo returns to the layout from before the load. A missing file gets its own message; other
// failures show the loader's text.
void RaporTasarimci::ac()
{
    const QString yol = m_diyaloglar.acilacakDosya(this, QStringLiteral("Şablon Aç"), QDir::currentPath(),
                                                   QStringLiteral("Rapor şablonu (*.fr3)"));
    if (yol.isEmpty())
        return;
    const Yerlesim once = m_rapor.yerlesim();
    const SablonSonucu s = m_rapor.dosyadanYukle(yol);
    if (!s.yuklendi()) {
        m_diyaloglar.uyari(this, QStringLiteral("Şablon Aç"),
                           s.durum == SablonSonucu::Durum::DosyaYok
                               ? QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(yol))
                               : s.mesaj);
        return;
    }
    m_gecmis.append(once);
    m_sonAnahtar.clear();
    m_degisti = true;
    // The old selection's indices mean nothing in the loaded layout, so the selection is cleared
    // before yenile.
    m_alan->sec(-1, -1);
    m_alan->yenile();
    paneliDoldur();
    m_durum->setText(QStringLiteral("Açıldı: %1").arg(QDir::toNativeSeparators(yol)));
}

// Previews the layout as it is being edited, including changes not yet saved; without a previewer
// it does nothing.
void RaporTasarimci::onizle()
{
    if (m_onizleyici)
        m_onizleyici->onizle(m_rapor, this);
}

} // namespace kasa::rapor
