/*
 * Asks windows to close by sending X client messages, over a connection opened for each call and
 * closed on return. Both senders build the event the same way and differ in the message and in
 * whom it goes to. DeliverDeleteWindow sends to a widget of this process and then runs the Qt
 * event loop until an event filter has seen the close event.
 */
#include "support/CloseRequests.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>

#include <memory>

namespace CloseRequests {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr Open(const QString& name)
{
    // The encoded bytes need a name of their own so that they outlive the call; a null name makes
    // Xlib use DISPLAY.
    const QByteArray encoded = name.toLocal8Bit();
    return DisplayPtr(XOpenDisplay(name.isEmpty() ? nullptr : encoded.constData()));
}

XEvent MessageTo(Display* display, ::Window window, const char* type)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    return event;
}

// Notes a close event that came from the window system; the window still decides on it.
class RequestSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A close() called by the program itself is not spontaneous and so does not count.
        if (event->type() == QEvent::Close && event->spontaneous())
            seen = true;
        return false;
    }
};

}  // namespace

bool SendDeleteWindow(const QString& name, unsigned long window)
{
    const DisplayPtr display = Open(name);
    if (!display)
        return false;
    XEvent event = MessageTo(display.get(), window, "WM_PROTOCOLS");
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, X delivers the message to the client that created the window.
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XSync(display.get(), False);
    return true;
}

bool AskWindowManager(const QString& name, unsigned long window)
{
    const DisplayPtr display = Open(name);
    if (!display)
        return false;
    XEvent event = MessageTo(display.get(), window, "_NET_CLOSE_WINDOW");
    event.xclient.data.l[0] = CurrentTime;
    // The request comes from a pager or a task bar, not from the program itself.
    event.xclient.data.l[1] = 2;
    // The message goes to the root window, where the window manager listens with these masks; its
    // window field names the one to close.
    XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display.get(), False);
    return true;
}

bool DeliverDeleteWindow(QWidget& window)
{
    // Closing may delete the widget while the wait below handles events; the pointer is then null
    // and the filter is left alone.
    QPointer<QWidget> target(&window);
    RequestSeen watch;
    window.installEventFilter(&watch);
    const bool sent = SendDeleteWindow(QString(), static_cast<unsigned long>(window.winId()));
    const bool arrived = sent && QTest::qWaitFor([&watch] { return watch.seen; }, 5000);
    if (target)
        target->removeEventFilter(&watch);
    return arrived;
}

}  // namespace CloseRequests
