#include "windowing/CoveredWindowBuffer.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace {

constexpr QSize kReleasedSize(1, 1);

// The changes of a window that may cover another or uncover it, or hide it or show it.
bool ChangesCover(QEvent::Type type)
{
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
        return true;
    default:
        return false;
    }
}

bool IsWindow(const QObject* receiver)
{
    if (const auto* widget = qobject_cast<const QWidget*>(receiver))
        return widget->isWindow();
    return qobject_cast<const QWindow*>(receiver) != nullptr;
}

// A window that hides what lies beneath its content: shown on the screen, not minimised, and
// not see-through. Pop-ups and tips come and go with the pointer, and are left out.
bool HidesBeneath(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const Qt::WindowType type = window->windowType();
    return window->isVisible() && !window->isMinimized() && handle && handle->isExposed() &&
           !window->testAttribute(Qt::WA_TranslucentBackground) && window->windowOpacity() >= 1.0 &&
           type != Qt::Popup && type != Qt::ToolTip;
}

}  // namespace

CoveredWindowBuffer::CoveredWindowBuffer(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

CoveredWindowBuffer::~CoveredWindowBuffer()
{
    qApp->removeEventFilter(this);
}

bool CoveredWindowBuffer::eventFilter(QObject* receiver, QEvent* event)
{
    // Before the window itself handles it: a covering window that is shown draws itself first
    // on its expose, and the picture beneath is given back before the new one is drawn.
    if (ChangesCover(event->type()) && IsWindow(receiver))
        Follow();
    return false;
}

void CoveredWindowBuffer::Follow()
{
    QBackingStore* store = window_->backingStore();
    if (!store || released_ == Unseen())
        return;
    // A window not drawn at its size yet has no picture to give back, and its first drawing
    // (which others may wait for) is not put off.
    if (!released_ && store->size() != window_->size())
        return;
    released_ = !released_;
    if (released_) {
        // Drawing stays off while nothing shows: a change of the window (its buttons leaving
        // the active look as the covering window takes the focus, say) would take up a whole
        // picture again to draw what no one sees.
        window_->setUpdatesEnabled(false);
        store->resize(kReleasedSize);
    } else {
        // Drawing is on again: the whole window is drawn, into a picture of its size.
        window_->setUpdatesEnabled(true);
    }
}

bool CoveredWindowBuffer::Unseen() const
{
    return !window_->isVisible() || window_->isMinimized() || Covered();
}

bool CoveredWindowBuffer::Covered() const
{
    QRegion open(window_->geometry());
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window_ && HidesBeneath(other))
            open -= other->geometry();
    return open.isEmpty();
}
