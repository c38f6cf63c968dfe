#include "windowing/WindowArrangement.h"

#include "platform/WindowList.h"
#include "platform/WindowStacking.h"
#include "windowing/WindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace WindowArrangement {
namespace {

constexpr const char* kBehindProperty = "tolvaneKeepsBehind";

// The windows that arrange themselves: plain top-level windows. Dialogs, tool windows and
// pop-ups are transients of the whole program already, and sheets of their own window.
bool IsPlainWindow(const QWidget* window)
{
    return window && window->isWindow() && !window->parentWidget() && window->windowType() == Qt::Window &&
           !window->testAttribute(Qt::WA_DontShowOnScreen);
}

QWidget* VisibleBehindWindow(const QWidget* except)
{
    for (QWidget* window : WindowList::Windows())
        if (window != except && KeepsBehind(window))
            return window;
    return nullptr;
}

// Qt maps the window once its show handling is over and clears the window manager's note at
// that moment: the note is written right after.
void KeepAbove(QWidget* window, QWidget* behind)
{
    if (!IsPlainWindow(window) || KeepsBehind(window))
        return;
    QPointer<QWidget> shown(window);
    QPointer<QWidget> owner(behind);
    QTimer::singleShot(0, window, [shown, owner] {
        if (shown && owner && shown->isVisible() && owner->isVisible())
            WindowStacking::KeepAbove(shown, owner);
    });
}

bool FillsItsScreen(const QWidget* window)
{
    return window->isFullScreen() || (window->windowState() & Qt::WindowFullScreen);
}

// Where a window stands as the program placed it: its frame's corner (a window manager puts the
// frame where the program asked, and the content below its title bar only once it has mapped
// the window) with the content's size, the same before and after the window manager's answer.
QRect PlacedArea(const QWidget* window)
{
    return QRect(window->pos(), window->size());
}

void PlaceApart(QWidget* window)
{
    // Only a window the program placed itself: the window manager places the others.
    if (!IsPlainWindow(window) || KeepsBehind(window) || FillsItsScreen(window) ||
        !window->testAttribute(Qt::WA_Moved))
        return;
    QList<QRect> others;
    for (const QWidget* other : WindowList::Windows())
        if (other != window && other->isWindow() && !KeepsBehind(other) && !FillsItsScreen(other) &&
            other->windowType() != Qt::Popup && other->windowType() != Qt::ToolTip)
            others.append(PlacedArea(other));
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : window->geometry();
    const QPoint place = WindowPlacement::ApartFrom(PlacedArea(window), others, available);
    if (place == window->pos())
        return;
    window->move(place);
    // The place is the frame's: a window manager then puts the frame there, whichever way the
    // window's first place was asked for, so the step shows as a whole step on the screen.
    if (QWindow* handle = window->windowHandle())
        handle->setFramePosition(place);
}

// The behind window has just been shown over the windows that were already open: they come
// forward again, and keep above it from their next showing on.
void BringOthersForward(QWidget* behind)
{
    QList<QPointer<QWidget>> others;
    for (QWidget* window : WindowList::Windows())
        if (window != behind && IsPlainWindow(window)) {
            KeepAbove(window, behind);
            others.prepend(window);
        }
    if (others.isEmpty())
        return;
    QTimer::singleShot(0, behind, [others] {
        for (const QPointer<QWidget>& window : others)
            if (window && window->isVisible())
                window->raise();
    });
}

}  // namespace

bool KeepsBehind(const QWidget* window)
{
    return window && window->property(kBehindProperty).toBool();
}

void SetKeepsBehind(QWidget* window, bool behind)
{
    if (window)
        window->setProperty(kBehindProperty, behind ? QVariant(true) : QVariant());
}

void WindowShown(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    if (KeepsBehind(window)) {
        BringOthersForward(window);
        return;
    }
    if (QWidget* behind = VisibleBehindWindow(window))
        KeepAbove(window, behind);
    PlaceApart(window);
}

}  // namespace WindowArrangement
