#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QEvent;
class QObject;

// The open windows from the front to the back, as the user last activated them. The
// application feeds it every window event; Qt itself keeps no such order. A window is open
// from its creation (Register) or first showing until it is closed or destroyed; hiding it
// leaves it open.
namespace WindowList {

// Visible top-level windows, front first (menus, tool tips and pop-ups excluded).
QList<QWidget*> Windows();
QWidget* FrontWindow();

// Every open window, hidden ones included, front first.
QList<QWidget*> OpenWindows();
// The open windows of one kind, front first, and the first of them (nullptr when none is open).
template <typename Kind>
QList<Kind*> OpenWindowsOf()
{
    QList<Kind*> found;
    for (QWidget* window : OpenWindows())
        if (auto* kind = dynamic_cast<Kind*>(window))
            found.append(kind);
    return found;
}
template <typename Kind>
Kind* FirstOpenOf()
{
    for (QWidget* window : OpenWindows())
        if (auto* kind = dynamic_cast<Kind*>(window))
            return kind;
    return nullptr;
}

// Adds a window that exists but may not have been shown yet (at the front).
void Register(QWidget* window);
// Takes a window out of the open windows (it has been closed).
void Unregister(QWidget* window);

// Looks at an event on its way to a receiver and updates the order.
void Observe(QObject* receiver, const QEvent* event);

// A window's handle, as the Window menu stores it in an item's Tag: a positive number given
// the first time it is asked for, never given to another window in this run.
std::int32_t HandleOf(const QWidget* window);

}  // namespace WindowList
