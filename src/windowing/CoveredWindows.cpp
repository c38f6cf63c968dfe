#include "windowing/CoveredWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QExposeEvent>
#include <QRegion>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace CoveredWindows {
namespace {

constexpr int kLongestWaitMs = 1000;

// Gathers what the window system has told the windows beneath (and the native windows inside
// them, such as a GL canvas) to show again, in screen coordinates. A window manager takes the
// frame of the closed window away only after the window itself has gone, so the area is whole
// only once every part of it has been told.
class ExposeWatch final : public QObject {
public:
    ExposeWatch(const QList<QPointer<QWidget>>& windows, const QRect& area)
    {
        for (const QPointer<QWidget>& window : windows)
            if (window && window->windowHandle()) {
                handles_.append(window->windowHandle());
                wanted_ += window->geometry().intersected(area);
            }
        qApp->installEventFilter(this);
    }
    ~ExposeWatch() override { qApp->removeEventFilter(this); }

    bool Whole() const { return (wanted_ - exposed_).isEmpty(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        auto* exposedWindow = qobject_cast<QWindow*>(receiver);
        if (event->type() != QEvent::Expose || !exposedWindow)
            return false;
        for (QWindow* window = exposedWindow; window; window = window->parent())
            if (handles_.contains(window)) {
                // The region is the only word of what was exposed that Qt passes on.
                QT_WARNING_PUSH
                QT_WARNING_DISABLE_DEPRECATED
                const QRegion local = static_cast<QExposeEvent*>(event)->region();
                QT_WARNING_POP
                exposed_ += local.translated(exposedWindow->mapToGlobal(QPoint(0, 0)));
                break;
            }
        return false;
    }

private:
    QList<QWindow*> handles_;
    QRegion wanted_;
    QRegion exposed_;
};

bool IsTransientKind(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

}  // namespace

void CloseAndRedrawBeneath(QWidget* window)
{
    if (!window)
        return;
    // Its pop-ups are windows of their own (a completion list has no parent): every pop-up
    // still open goes with it, as a click outside would close it.
    QRect area = window->frameGeometry();
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && (IsTransientKind(other) || window->isAncestorOf(other))) {
            area |= other->frameGeometry();
            other->hide();
        }
    window->hide();
    QList<QPointer<QWidget>> beneath;
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && !other->isMinimized() &&
            !other->testAttribute(Qt::WA_DontShowOnScreen) && !window->isAncestorOf(other) && !IsTransientKind(other) &&
            other->frameGeometry().intersects(area))
            beneath.append(other);
    if (beneath.isEmpty())
        return;
    const ExposeWatch watch(beneath, area);
    QElapsedTimer waited;
    waited.start();
    while (!watch.Whole() && waited.elapsed() < kLongestWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    // The drawing the windows asked for.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace CoveredWindows
