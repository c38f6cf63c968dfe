/*
 * Forwards a drawable's calls to the context of a canvas window. The window is held through a
 * QPointer, which turns null when the window is destroyed; from then on the calls return false or
 * do nothing.
 */
#include "gl/NativeWindowDrawable.h"

#include "gl/GlCanvasWindow.h"

NativeWindowDrawable::NativeWindowDrawable(GlCanvasWindow* window) : window_(window) {}

bool NativeWindowDrawable::Attach() { return window_ && window_->MakeContext(); }

bool NativeWindowDrawable::MakeCurrent()
{
    if (!window_ || !window_->Context())
        return false;
    return window_->Context()->makeCurrent(window_);
}

bool NativeWindowDrawable::IsCurrent() const
{
    return window_ && window_->Context() && QOpenGLContext::currentContext() == window_->Context();
}

void NativeWindowDrawable::DoneCurrent()
{
    if (window_ && window_->Context())
        window_->Context()->doneCurrent();
}
