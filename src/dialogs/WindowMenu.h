#pragma once

#include <QList>
#include <QPointer>
#include <cstdint>

class MenuItem;

// The Window menu's list of open windows and the enabling of the application-wide items,
// both run on every enabling pass of the menus.
namespace GlobalMethods {

// True once the first pass has hidden the window list's template item.
bool WindowMenuSetup();
// The window-list items the last pass added, in the order it added them.
const QList<QPointer<MenuItem>>& xWindowMenuItems();

// Rebuilds the window list from scratch: one item for every visible document window of the
// program that wants to be listed, front first; the front window's item is checked unless it
// is minimised. Enables "Bring All to Front" when a listed window is not minimised.
void CreateWindowMenuEnable();
// Enables the Edit and Help items that the application always answers.
void EnableGlobalMenuItems();
// Brings every window of the program in front of other programs' windows, keeping their order.
void BringAllWindowsToFront();
// The height of the menu bar above the windows; menu bars sit inside the windows here.
std::int32_t GetMenuBarHeight();

}  // namespace GlobalMethods
