/*
 * Supplies the parts of GL that need Qt's OpenGL widgets or GLU: drawables for a window or off
 * screen, and two GLU calls. The program reaches them through the exported entry function, which
 * gives out one shared object.
 */
#include "gl/module/QtGlModule.h"

#include "gl/module/OffscreenDrawable.h"
#include "gl/module/WidgetDrawable.h"

#include <QOpenGLWidget>

#include <GL/glu.h>

GlModule::WindowSurface QtGlModule::MakeWindowSurface(QWidget& window, const QSurfaceFormat& format)
{
    // The window, as parent, deletes this widget; the drawable only refers to it.
    auto* surface = new QOpenGLWidget(&window);
    // Must precede show(), as the format cannot change once the widget's context exists.
    surface->setFormat(format);
    surface->setGeometry(window.rect());
    surface->show();
    if (!surface->context())
        surface->grabFramebuffer();  // makes Qt initialise the widget's context now
    return {surface, std::make_unique<WidgetDrawable>(surface)};
}

std::unique_ptr<GlDrawable> QtGlModule::MakeOffscreenDrawable(int width, int height, const QSurfaceFormat& format)
{
    return std::make_unique<OffscreenDrawable>(width, height, format);
}

void QtGlModule::Perspective(double fovy, double aspect, double nearValue, double farValue)
{
    gluPerspective(fovy, aspect, nearValue, farValue);
}

std::int32_t QtGlModule::Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                        std::int32_t height, std::uint32_t format, std::uint32_t type,
                                        const void* pixels)
{
    return gluBuild2DMipmaps(target, internalFormat, width, height, format, type, pixels);
}

// The module's entry, found by name when the program opens the module.
extern "C" Q_DECL_EXPORT GlModule* TolvaneGlModule()
{
    // Made on the first call and owned by the module, so callers must not delete it.
    static QtGlModule module;
    return &module;
}
