/*
 * Sets up a native OpenGL window, makes its context on demand and passes expose events on to the
 * Exposed callback.
 */
#include "gl/GlCanvasWindow.h"

#include <QExposeEvent>

GlCanvasWindow::GlCanvasWindow(const QSurfaceFormat& format)
{
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(format);
    setFlag(Qt::WindowTransparentForInput);
}

GlCanvasWindow::~GlCanvasWindow()
{
    // The context goes before the platform window it was made for.
    context_.reset();
}

bool GlCanvasWindow::MakeContext()
{
    if (context_)
        return context_->isValid();
    if (!handle())
        return false;
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(requestedFormat());
    if (!context->create())
        return false;
    // Stored only after create succeeded, so a failed attempt leaves context_ empty and a later
    // call tries again.
    context_ = std::move(context);
    return true;
}

void GlCanvasWindow::exposeEvent(QExposeEvent*)
{
    if (isExposed() && Exposed)
        Exposed();
}
