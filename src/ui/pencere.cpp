#include "ui/pencere.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace kasa {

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
    }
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
}

int ekranGenisligi(const QWidget *w)
{
    QScreen *s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

void ortala(QWidget *w)
{
    QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    QRect r = w->frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    w->move(r.topLeft());
}

} // namespace kasa
