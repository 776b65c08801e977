#include "ui/pencere.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kasa {

namespace {
// While a window is open its opener is disabled, and a disabled window takes no keys, its
// shortcuts (Escape) included.  Should the opener become the active window all the same (a
// click on it, or a platform that activates it again after the new window was shown), the
// activation is passed on to the window that was opened, as the owner of a modal window does.
class AcilanaYonlendirici : public QObject {
public:
    AcilanaYonlendirici(QWidget *acilan, QWidget *acan) : QObject(acilan), m_acilan(acilan), m_acan(acan)
    {
        acan->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate && o == m_acan && !m_acan->isEnabled() && m_acilan->isVisible()) {
            QPointer<QWidget> acilan(m_acilan);
            QMetaObject::invokeMethod(
                m_acilan,
                [acilan] {
                    if (acilan && acilan->isVisible()) {
                        acilan->raise();
                        acilan->activateWindow();
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_acilan;
    QPointer<QWidget> m_acan;
};
} // namespace

void ikincilPencereAc(QWidget *w, QWidget *opener)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!(w->windowFlags() & Qt::Window))
        w->setWindowFlags(w->windowFlags() | Qt::Window);
    if (opener) {
        QPointer<QWidget> op(opener);
        opener->setEnabled(false);
        QObject::connect(w, &QObject::destroyed, opener, [op] {
            if (op)
                op->setEnabled(true);
        });
        QObject::connect(opener, &QObject::destroyed, w, [w] { delete w; });
        // Goes with `w`, and the opener's filter with it.
        new AcilanaYonlendirici(w, opener->window());
    }
    ekranaSigdir(w);
    w->show();
    if (opener && w->windowHandle() && opener->window()->windowHandle())
        w->windowHandle()->setTransientParent(opener->window()->windowHandle());
    w->raise();
    w->activateWindow();
}

void pencereyiOlcekle(QWidget *w, QSize designSize, double factor)
{
    if (factor <= 0)
        factor = 1;
    QFont f = w->font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * factor);
    else if (f.pixelSize() > 0)
        f.setPixelSize(qRound(f.pixelSize() * factor));
    w->setFont(f);
    w->resize(qRound(designSize.width() * factor), qRound(designSize.height() * factor));
    ekranaSigdir(w);
}

int ekranGenisligi(const QWidget *w)
{
    QScreen *s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

namespace {

QScreen *ekrani(const QWidget *w)
{
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// What the window manager adds around a window: measured once the window is on the screen,
// a title bar and thin borders before that.
QSize cerceve(const QWidget *w)
{
    if (w->isVisible() && w->windowHandle()) {
        const QMargins m = w->windowHandle()->frameMargins();
        if (!m.isNull() || (w->windowFlags() & Qt::FramelessWindowHint))
            return QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    if (w->windowFlags() & Qt::FramelessWindowHint)
        return {};
    return QSize(12, 36);
}

class EkranSiniri : public QObject {
public:
    explicit EkranSiniri(QWidget *w) : QObject(w), m_w(w)
    {
        setObjectName(QStringLiteral("kasa_ekranSiniri"));
        w->installEventFilter(this);
        uygula();
    }

    void uygula()
    {
        if (m_calisiyor || !m_w->isWindow())
            return;
        QScreen *s = ekrani(m_w);
        if (!s)
            return;
        m_calisiyor = true;
        const QRect alan = s->availableGeometry();
        const QSize sinir = (alan.size() - cerceve(m_w)).expandedTo(QSize(1, 1));
        if (m_w->maximumSize() != sinir)
            m_w->setMaximumSize(sinir);
        if (m_w->width() > sinir.width() || m_w->height() > sinir.height())
            m_w->resize(m_w->size().boundedTo(sinir));
        if (!(m_w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            const QRect f = m_w->frameGeometry();
            if (!alan.contains(f)) {
                QPoint p = f.topLeft();
                p.setX(qBound(alan.left(), p.x(), qMax(alan.left(), alan.right() + 1 - f.width())));
                p.setY(qBound(alan.top(), p.y(), qMax(alan.top(), alan.bottom() + 1 - f.height())));
                m_w->move(p);
            }
        }
        m_calisiyor = false;
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj == m_w) {
            switch (e->type()) {
            case QEvent::Show:
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::WindowStateChange:
            case QEvent::ScreenChangeInternal:
                uygula();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    QWidget *m_w;
    bool m_calisiyor = false;
};

} // namespace

void ekranaSigdir(QWidget *w)
{
    if (!w)
        return;
    if (QObject *s = w->findChild<QObject *>(QStringLiteral("kasa_ekranSiniri"), Qt::FindDirectChildrenOnly))
        static_cast<EkranSiniri *>(s)->uygula();
    else
        new EkranSiniri(w);
}

double sigacakPunto(const QFont &taban, const QString &metin, double yer, double enAz)
{
    QFont f = taban;
    auto en = [&](double boy) {
        f.setPointSizeF(boy);
        int out = 0;
        for (const QString &satir : metin.split(QLatin1Char('\n')))
            out = std::max(out, QFontMetrics(f).horizontalAdvance(satir));
        return out;
    };
    const double boy = taban.pointSizeF(), enKucuk = enAz * boy;
    const int tam = en(boy);
    if (boy <= 0 || yer <= 0 || tam <= yer)
        return boy;
    // Letters do not narrow exactly with their size: from the proportional guess down in small
    // steps until the text fits.
    double out = std::max(enKucuk, boy * yer / tam);
    while (out > enKucuk && en(out) > yer)
        out = std::max(enKucuk, out - 0.25);
    return out;
}

namespace {
const char kTabanPunto[] = "kasaTabanPunto";
const char kEnAz[] = "kasaEnAzOlcek";

// Sets the widget's letter size, unless it is that already (a new font lays the window out again).
void puntoyuKoy(QWidget *w, double boy)
{
    if (std::abs(w->font().pointSizeF() - boy) < 0.05)
        return;
    QFont f = w->font();
    f.setPointSizeF(boy);
    w->setFont(f);
}

// Writes a fitted label's text at its size, or smaller when the text would not fit its width.
void etiketiSigdir(QLabel *l, double enAz)
{
    QFont taban = l->font();
    taban.setPointSizeF(l->property(kTabanPunto).toDouble());
    puntoyuKoy(l, sigacakPunto(taban, l->text(), l->contentsRect().width() - 2 * l->margin() - 4, enAz));
}

// Calls `f` each time `w` is resized (after the new size is set, before it is painted).
class Boyutlaninca : public QObject {
public:
    Boyutlaninca(QWidget *w, std::function<void()> f) : QObject(w), m_w(w), m_f(std::move(f)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_w && e->type() == QEvent::Resize)
            m_f();
        return false;
    }

private:
    QWidget *m_w;
    std::function<void()> m_f;
};
} // namespace

void yaziyiSigdir(QLabel *l, double enAz)
{
    if (const QVariant kayitli = l->property(kEnAz); kayitli.isValid()) {
        etiketiSigdir(l, kayitli.toDouble());
        return;
    }
    if (l->font().pointSizeF() <= 0)
        return;
    l->setProperty(kTabanPunto, l->font().pointSizeF());
    l->setProperty(kEnAz, enAz);
    QSizePolicy p = l->sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    l->setSizePolicy(p);
    new Boyutlaninca(l, [l, enAz] { etiketiSigdir(l, enAz); });
    etiketiSigdir(l, enAz);
}

void degerGoster(QLabel *l, const QString &text)
{
    l->setText(text);
    l->setAccessibleDescription(text);
    if (l->property(kEnAz).isValid())
        yaziyiSigdir(l);
}

void escIleKapat(QWidget *w)
{
    auto *k = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    k->setContext(Qt::WindowShortcut);
    QObject::connect(k, &QShortcut::activated, w, &QWidget::close);
}

void ortala(QWidget *w)
{
    ekranaSigdir(w);
    QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    QRect r = w->frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    w->move(r.topLeft());
}

namespace {
// Writes a group box's title at the window's size, or smaller when it would not fit its width.
void baslikSigdir(QGroupBox *g, double enAz)
{
    // The size the title would have without us: the window's font, bold as the theme
    // writes group box titles.
    QFont taban = g->parentWidget() ? g->parentWidget()->font() : g->font();
    taban.setBold(true);
    if (taban.pointSizeF() <= 0)
        return;
    // The theme sets the title 8 px in with 4 px on either side; more for the frame and
    // the rounding of the letters' widths.
    puntoyuKoy(g, sigacakPunto(taban, g->title(), g->width() - 32, enAz));
}
} // namespace

void basligiSigdir(QGroupBox *g, double enAz)
{
    new Boyutlaninca(g, [g, enAz] { baslikSigdir(g, enAz); });
}

} // namespace kasa
