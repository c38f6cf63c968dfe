#pragma once

#include "gl/GlDrawable.h"

#include <QString>

#include <cstdint>
#include <memory>

class QSurfaceFormat;
class QWidget;

// What of OpenGL needs Qt's OpenGL libraries and GLU: the GL surfaces a context draws on and
// GLU's two functions. Built as a module of its own (libtolvane_gl.so, which alone links those
// libraries) and opened when the first context is made, so that the title window's start does
// not load them.
class GlModule {
public:
    virtual ~GlModule() = default;

    // A window's GL surface: a child widget filling the window, shown, its context made.
    struct WindowSurface {
        QWidget* Widget = nullptr;
        std::unique_ptr<GlDrawable> Drawable;
    };
    virtual WindowSurface MakeWindowSurface(QWidget& window, const QSurfaceFormat& format) = 0;
    // An unshared context on an off-screen surface, drawing into a buffer of the given size.
    virtual std::unique_ptr<GlDrawable> MakeOffscreenDrawable(int width, int height, const QSurfaceFormat& format) = 0;

    // GLU's, on the current context.
    virtual void Perspective(double fovy, double aspect, double nearValue, double farValue) = 0;
    virtual std::int32_t Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                        std::int32_t height, std::uint32_t format, std::uint32_t type,
                                        const void* pixels) = 0;

    // The module, opened at the first call from any thread; nullptr when it cannot be opened.
    static GlModule* Get();
    // Why Get gives nullptr.
    static QString Problem();
    // The module's file and the name of its entry function, which returns the module's one
    // GlModule.
    static constexpr const char* kFileName = "libtolvane_gl.so";
    static constexpr const char* kEntry = "TolvaneGlModule";
};
