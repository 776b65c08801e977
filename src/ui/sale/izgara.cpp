#include "ui/sale/izgara.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>

namespace kasa {

void duzenlemeyiYaz(QAbstractItemView *v)
{
    QWidget *ed = v->indexWidget(v->currentIndex());
    if (!ed)
        return;
    // commitData and closeEditor are the view's slots for exactly this.
    QMetaObject::invokeMethod(v, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, ed));
    QMetaObject::invokeMethod(v, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, ed),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

} // namespace kasa
