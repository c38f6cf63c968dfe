#pragma once

class QWidget;

// What the window system is told of how the program's windows stack.
namespace WindowStacking {

// Tells the window manager that the shown window belongs above owner (the X11 property
// WM_TRANSIENT_FOR), which managers keep so even while owner fills the screen and has the
// focus. Qt writes that property only for dialogs and tool windows and clears it for others at
// every showing, so it is written again after each. False when there is no X11 display (the
// offscreen platform) or either window has not been made yet.
bool KeepAbove(const QWidget* window, const QWidget* owner);

// The window a shown window is kept above; 0 when none (or no X11 display).
unsigned long KeptAbove(const QWidget* window);

}  // namespace WindowStacking
