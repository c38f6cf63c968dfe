/*
 * Keeps one list of guarded window pointers, the most recently shown or activated first, and
 * answers the window queries from it. Observe does the main work: showing or activating moves a
 * window to the front, and a close followed by a hide, or destruction, takes it out. The two
 * closing steps are linked by a property on the window itself. HandleOf does not use the list and
 * numbers windows on request.
 */
#include "platform/WindowList.h"

#include <QEvent>
#include <QVariant>

namespace WindowList {
namespace {

constexpr const char* kHandleProperty = "tolvaneWindowHandle";
constexpr const char* kClosingProperty = "tolvaneWindowClosing";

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
    // Also drops the entries whose window has been destroyed, as their pointers have turned null
    // by themselves.
    Order().removeIf([widget](const QPointer<QWidget>& p) { return p.isNull() || p == widget; });
}

void MoveToFront(QWidget* widget)
{
    Remove(widget);
    Order().prepend(widget);
}

bool Contains(const QWidget* widget)
{
    for (const QPointer<QWidget>& p : Order())
        if (p == widget)
            return true;
    return false;
}

}  // namespace

QList<QWidget*> OpenWindows()
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : Order())
        if (window)
            windows.append(window.data());
    return windows;
}

QList<QWidget*> Windows()
{
    QList<QWidget*> windows;
    for (QWidget* window : OpenWindows())
        if (window->isVisible())
            windows.append(window);
    return windows;
}

QWidget* FrontWindow()
{
    const QList<QWidget*> windows = Windows();
    return windows.isEmpty() ? nullptr : windows.first();
}

void Register(QWidget* window)
{
    // A window already listed keeps its place: with A, B in the list, registering B changes
    // nothing, whereas showing it gives B, A.
    if (window && !Contains(window))
        Order().prepend(window);
}

void Unregister(QWidget* window)
{
    Remove(window);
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
        // A window in use again is not closing; a mark left standing would make its next plain
        // hide remove it.
        widget->setProperty(kClosingProperty, QVariant());
        MoveToFront(widget);
        break;
    case QEvent::Close:
        // Qt hides a window whose close is accepted; that hide ends its life in the list.
        widget->setProperty(kClosingProperty, true);
        break;
    case QEvent::Hide:
        // Without the mark this is a plain hide: OpenWindows still returns the window, while
        // Windows leaves it out.
        if (widget->property(kClosingProperty).toBool()) {
            widget->setProperty(kClosingProperty, QVariant());
            Remove(widget);
        }
        break;
    case QEvent::Destroy:
        Remove(widget);
        break;
    default:
        break;
    }
}

std::int32_t HandleOf(const QWidget* window)
{
    if (!window)
        return 0;
    static std::int32_t lastHandle = 0;
    // The handle lives on the window itself, so a new window at a reused address gets its own.
    const QVariant stored = window->property(kHandleProperty);
    if (stored.isValid())
        return stored.toInt();
    const std::int32_t handle = ++lastHandle;
    const_cast<QWidget*>(window)->setProperty(kHandleProperty, handle);
    return handle;
}

}  // namespace WindowList
