#pragma once
// A double-click on a cell of an item view, as the system delivers it (press, release,
// press, double-click, release), so that the view's doubleClicked signal fires.
#include <QModelIndex>

class QAbstractItemView;

namespace kasa::test {

void ciftTikla(QAbstractItemView *v, const QModelIndex &index);

} // namespace kasa::test
