#pragma once
class QAbstractItemView;

namespace kasa {
// Writes a cell that is still being edited in the view and closes its editor, so that a value
// typed but not yet confirmed is not lost when the window saves or closes.
void duzenlemeyiYaz(QAbstractItemView *v);
}
