#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QEvent;
class QObject;

// The open windows from the front to the back, as the user last activated them. The
// application feeds it every window event; Qt itself keeps no such order.
namespace WindowList {

// Visible top-level windows, front first (menus, tool tips and pop-ups excluded).
QList<QWidget*> Windows();
QWidget* FrontWindow();

// Looks at an event on its way to a receiver and updates the order.
void Observe(QObject* receiver, const QEvent* event);

// A window's handle as the Window menu stores it in an item's Tag.
qint64 HandleOf(const QWidget* window);

}  // namespace WindowList
