#pragma once
// Secondary windows: created on demand, owned by their opener, which stays disabled while they
// are open and is enabled again when they close.
#include <QApplication>
#include <QWidget>

namespace kasa {

// Shows `w` as a window of its own owned by `opener`: the opener is disabled until `w` closes,
// `w` frees itself on close and goes with its opener.  (A Qt child window would be disabled
// together with its parent, so ownership is kept by connections instead.)
void ikincilPencereAc(QWidget *w, QWidget *opener);

// The open top-level window of a class, if any (tests and the window-open flags use it).
template <class T>
T *acikPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && !t->testAttribute(Qt::WA_WState_Hidden) && t->isVisible())
            return t;
    return nullptr;
}

// Scales a window made with layouts: its fonts and its design size by `factor`.
void pencereyiOlcekle(QWidget *w, QSize designSize, double factor);

// Centres a top-level window on the free area of its screen (the primary one before it is shown).
void ortala(QWidget *w);

// The width of the screen a window will appear on (the primary screen before it is shown).
int ekranGenisligi(const QWidget *w = nullptr);

} // namespace kasa
