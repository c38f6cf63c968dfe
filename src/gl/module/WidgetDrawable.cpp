/*
 * Lets a QOpenGLWidget's context be used as a drawable, and reports false once the widget is gone
 * or while it has no context.
 */
#include "gl/module/WidgetDrawable.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>

WidgetDrawable::WidgetDrawable(QOpenGLWidget* widget) : widget_(widget) {}

bool WidgetDrawable::Attach() { return widget_ && widget_->context() && widget_->context()->isValid(); }

bool WidgetDrawable::MakeCurrent()
{
    if (!widget_ || !widget_->context())
        return false;
    // Returns nothing, so success is read back by comparing the current context with the widget's.
    widget_->makeCurrent();
    return IsCurrent();
}

bool WidgetDrawable::IsCurrent() const
{
    return widget_ && widget_->context() && QOpenGLContext::currentContext() == widget_->context();
}

void WidgetDrawable::DoneCurrent()
{
    if (widget_)
        widget_->doneCurrent();
}
