/*
 * Sends a left double-click to the centre of the index's cell. The events go to the viewport,
 * because visualRect is given in viewport coordinates. The double-click event is built and sent by
 * hand between the second press and its release.
 */
#include "support/tiklama.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace kasa::test {

void ciftTikla(QAbstractItemView *v, const QModelIndex &index)
{
    QWidget *vp = v->viewport();
    const QPoint p = v->visualRect(index).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, p);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
    QTest::mousePress(vp, Qt::LeftButton, {}, p);
    QMouseEvent cift(QEvent::MouseButtonDblClick, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &cift);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
}

} // namespace kasa::test
