#include "windowing/StrayInputGuard.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// The same key in its press and its release: the keyboard's own code where the system gives
// one (the key's symbol may change with a modifier pressed in between), else Qt's key.
std::uint32_t KeyIdentity(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode() | 0x80000000u;
    return std::uint32_t(event.key());
}

}  // namespace

StrayInputGuard::StrayInputGuard(QWidget* window) : QObject(window), window_(window)
{
    Restart();
    // Key events go to the focused control first, and controls come and go: the guard looks at
    // every event on its way and picks those for its window.
    qApp->installEventFilter(this);
}

StrayInputGuard::~StrayInputGuard()
{
    qApp->removeEventFilter(this);
}

void StrayInputGuard::Restart()
{
    BeginMoment();
    awaitingActivation_ = !window_->isActiveWindow();
}

void StrayInputGuard::BeginMoment()
{
    since_ = Clock::Current().Microseconds();
    freshKeys_.clear();
    freshButtons_ = 0;
    heldKeyReleases_.clear();
}

bool StrayInputGuard::Settled() const
{
    return Clock::Current().Microseconds() - since_ >= kFirstMomentMicroseconds;
}

bool StrayInputGuard::Inside(QObject* object) const
{
    return object->isWidgetType() && static_cast<QWidget*>(object)->window() == window_;
}

bool StrayInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched == window_)
            Restart();
        break;
    case QEvent::WindowActivate:
        if (watched == window_ && awaitingActivation_) {
            BeginMoment();
            awaitingActivation_ = false;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return Inside(watched) && KeepsKey(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return Inside(watched) && KeepsMouse(*static_cast<QMouseEvent*>(event));
    default:
        break;
    }
    return false;
}

bool StrayInputGuard::KeepsKey(const QKeyEvent& event)
{
    const std::uint32_t key = KeyIdentity(event);
    if (event.isAutoRepeat())
        return !freshKeys_.contains(key);
    if (event.type() == QEvent::KeyRelease) {
        if (freshKeys_.remove(key))
            return false;
        heldKeyReleases_.insert(key, event.timestamp());
        return true;
    }
    // The keyboard repeats a held key as a release and a press at the same moment; where the
    // system could not pair them, they come as a plain release and a plain press.
    if (event.timestamp() != 0 && heldKeyReleases_.value(key, 0) == event.timestamp())
        return true;
    if (!Settled())
        return true;
    freshKeys_.insert(key);
    return false;
}

bool StrayInputGuard::KeepsMouse(const QMouseEvent& event)
{
    const int button = int(event.button());
    if (event.type() == QEvent::MouseButtonRelease) {
        const bool fresh = (freshButtons_ & button) != 0;
        freshButtons_ &= ~button;
        return !fresh;
    }
    if (!Settled())
        return true;
    freshButtons_ |= button;
    return false;
}
