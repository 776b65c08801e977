#pragma once
// Finding the windows a test's presses opened: the program's windows never look each other up,
// a test has only the screen to go by.
#include <QApplication>
#include <QWidget>

namespace kasa {

// The open (shown) top-level window of a class, if any.
template <class T>
T *acikPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && !t->testAttribute(Qt::WA_WState_Hidden) && t->isVisible())
            return t;
    return nullptr;
}

} // namespace kasa
