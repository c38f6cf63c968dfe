#include "platform/WindowList.h"

#include <QEvent>

namespace WindowList {
namespace {

QList<QPointer<QWidget>>& Order()
{
    static QList<QPointer<QWidget>> order;
    return order;
}

bool IsListable(const QWidget* widget)
{
    if (!widget || !widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop && !widget->testAttribute(Qt::WA_DontShowOnScreen);
}

void Remove(QWidget* widget)
{
    Order().removeIf([widget](const QPointer<QWidget>& p) { return p.isNull() || p == widget; });
}

void MoveToFront(QWidget* widget)
{
    Remove(widget);
    Order().prepend(widget);
}

}  // namespace

QList<QWidget*> Windows()
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : Order())
        if (window && window->isVisible())
            windows.append(window.data());
    return windows;
}

QWidget* FrontWindow()
{
    const QList<QWidget*> windows = Windows();
    return windows.isEmpty() ? nullptr : windows.first();
}

void Observe(QObject* receiver, const QEvent* event)
{
    if (!receiver->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(receiver);
    if (!IsListable(widget))
        return;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        MoveToFront(widget);
        break;
    case QEvent::Hide:
    case QEvent::Destroy:
        Remove(widget);
        break;
    default:
        break;
    }
}

qint64 HandleOf(const QWidget* window)
{
    return window ? static_cast<qint64>(reinterpret_cast<quintptr>(window)) : 0;
}

}  // namespace WindowList
