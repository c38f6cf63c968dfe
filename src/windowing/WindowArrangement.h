#pragma once

class QWidget;

// How the program's windows stand to each other on the desktop, whatever shows them:
// - a window that keeps behind the others (the full-screen title window) never covers another
//   window of the program: the window manager is told that every other window belongs above
//   it, which it keeps so even while that window fills the screen and has the focus;
// - a window placed exactly over another of the program's visible windows (the same corner or
//   the same centre) moves aside by a step, so that both can be seen.
// The application hands it every window as the window is shown, before the window system maps it.
namespace WindowArrangement {

void WindowShown(QWidget* window);

// Whether the window keeps behind the program's other windows.
bool KeepsBehind(const QWidget* window);
// Marks a window as one that keeps behind the others.
void SetKeepsBehind(QWidget* window, bool behind);

}  // namespace WindowArrangement
