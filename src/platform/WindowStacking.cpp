/*
 * Writes and reads the X11 property that ties one window to the window it is to stay above. Both
 * calls first look up the display and the native windows and give up, with false or 0, when one is
 * lacking, so no Xlib call is made without X11.
 */
#include "platform/WindowStacking.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace WindowStacking {
namespace {

Display* X11Display()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The native window of a top-level window that exists, 0 otherwise.
::Window NativeWindow(const QWidget* window)
{
    if (!window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
        return 0;
    // internalWinId, unlike winId, does not create a native window, so asking leaves the widget as
    // it is.
    return static_cast<::Window>(window->internalWinId());
}

}  // namespace

bool KeepAbove(const QWidget* window, const QWidget* owner)
{
    Display* display = X11Display();
    const ::Window shown = NativeWindow(window);
    ::Window below = NativeWindow(owner);
    if (!display || !shown || !below || shown == below)
        return false;
    // For format 32 Xlib expects an array of longs, the size of a ::Window, so the address of
    // below is passed as it is.
    XChangeProperty(display, shown, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&below), 1);
    XFlush(display);
    return true;
}

unsigned long KeptAbove(const QWidget* window)
{
    Display* display = X11Display();
    const ::Window shown = NativeWindow(window);
    if (!display || !shown)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long owner = 0;
    if (XGetWindowProperty(display, shown, XA_WM_TRANSIENT_FOR, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            owner = *reinterpret_cast<unsigned long*>(data);
        // Xlib allocated the data, so it is released whether or not its type and count fitted.
        XFree(data);
    }
    return owner;
}

}  // namespace WindowStacking
