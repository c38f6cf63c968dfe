#pragma once

#include <QPoint>

class MenuItem;

// Shows a menu made from an item's children (a child with children of its own is a submenu, a
// "-" a divider) at a place on the screen, and answers the item chosen, or nullptr when the
// menu was dismissed. Choosing here runs nothing of the menu bar's.
MenuItem* PopUpMenu(const MenuItem& menu, const QPoint& globalPosition);
