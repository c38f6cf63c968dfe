#include "windowing/CoveredWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace CoveredWindows {
namespace {

constexpr int kLongestWaitMs = 1000;

// Notes whether one of the windows beneath (or a native window inside one, such as a GL
// canvas) has been told to show itself again.
class ExposeWatch final : public QObject {
public:
    explicit ExposeWatch(const QList<QPointer<QWidget>>& windows)
    {
        for (const QPointer<QWidget>& window : windows)
            if (window && window->windowHandle())
                handles_.append(window->windowHandle());
        qApp->installEventFilter(this);
    }
    ~ExposeWatch() override { qApp->removeEventFilter(this); }

    bool Seen() const { return seen_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !seen_)
            for (auto* window = qobject_cast<QWindow*>(receiver); window; window = window->parent())
                if (handles_.contains(window)) {
                    seen_ = true;
                    break;
                }
        return false;
    }

private:
    QList<QWindow*> handles_;
    bool seen_ = false;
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
        if (other != window && other->isVisible() && !window->isAncestorOf(other) && !IsTransientKind(other) &&
            other->frameGeometry().intersects(area))
            beneath.append(other);
    if (beneath.isEmpty())
        return;
    const ExposeWatch watch(beneath);
    QElapsedTimer waited;
    waited.start();
    while (!watch.Seen() && waited.elapsed() < kLongestWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    // The other windows' answers to the same change, and the drawing they asked for.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace CoveredWindows
