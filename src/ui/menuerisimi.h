#pragma once
// A pop-up menu opened from a push button, made reachable through the accessibility tree: Qt
// lists pop-up windows nowhere in the tree, so a screen reader walking the windows never finds
// them.  Here the menu becomes the button's one accessible child.
class QMenu;
class QPushButton;

namespace kasa {

void menuyuDugmeyeBagla(QPushButton *dugme, QMenu *menu);

} // namespace kasa
