#pragma once

#include "common/PictureZRQ.h"

#include <QString>
#include <QVariant>

class MenuItem;
class QToolBar;
class QWidget;
class Toolbar;

// Helpers on the program's toolbar control: adding a button with a picture pair, pushing one
// toggle button by name, and what the window's toolbar lets the user do.
namespace ToolbarExtension {

// Appends a button; its icon is the pair's picture for the window's backing scale.
void AddButtonZRQ(Toolbar& toolbar, const QString& name, const QString& caption, const QVariant& tag,
                  const PictureZRQPtr& icon, int style, bool enabled, bool pushed);
// Gives the toggle buttons of that name (any case) the pushed state and releases every other
// toggle button; a name no toggle button has is logged.
void SetPushedByNameZRQ(Toolbar& toolbar, const QString& name, bool pushed);
// Whether the user may customise the toolbar of the toolbar's window.
bool IsCustomizableZRQ(const Toolbar& toolbar);
// Whether the toolbar of the toolbar's window is shown.
bool VisibleZRQ(const Toolbar& toolbar);
// Sets the View menu's toolbar items for the window of the toolbar (either may be missing):
// Hide or Show Toolbar by the toolbar's state, enabled; Customize Toolbar shown and enabled when
// the toolbar can be customised.
void EnableViewMenuItemsZRQ(const Toolbar& toolbar, MenuItem* hideShow, MenuItem* customize);
// Opens the customisation sheet of the window's toolbar when it can be customised.
void ShowCustomizationSheetZRQ(const Toolbar& toolbar);

// The picture of a pair for a backing scale: the twin at exactly 2.0, else the normal one.
PicturePtr IconForScale(const PictureZRQ& icon, float scale);

// The toolbar of a window (its first one), nullptr when it has none.
QToolBar* NativeToolbarOf(const QWidget* window);

}  // namespace ToolbarExtension
