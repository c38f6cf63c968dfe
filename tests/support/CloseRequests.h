#pragma once

#include <QString>

class QWidget;

// Close requests as the desktop sends them to a window of a running program, over a connection
// of their own to the X display (the empty name: the one in DISPLAY). A window manager's close
// button and Alt+F4 come to the program as WM_DELETE_WINDOW; a task bar or a pager asks the window
// manager with _NET_CLOSE_WINDOW, and the window manager passes it on. Each answers False when the
// display could not be reached.
namespace CloseRequests {

// What the window manager sends: works on a display without one as well.
bool SendDeleteWindow(const QString& display, unsigned long window);
// What a task bar sends to the window manager.
bool AskWindowManager(const QString& display, unsigned long window);
// Sends the window manager's request to a shown window of this very program and waits until the
// request has reached it, whatever the window then did with it; False when it never came.
bool DeliverDeleteWindow(QWidget& window);

}  // namespace CloseRequests
