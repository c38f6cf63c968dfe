#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Whether a game hides the menu bar of the window that holds it, and how.
namespace MenuBarVisibility {

// Hidden only on a full-screen window whose surface reaches the main screen's available width
// or height.
bool ShouldHide(bool fullScreen, const QSize& surface, const QRect& availableArea);

// Shows or hides the window's own menu bars.
void SetVisible(QWidget* window, bool visible);

}  // namespace MenuBarVisibility
