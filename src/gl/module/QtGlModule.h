#pragma once

#include "gl/GlModule.h"

// The GL module's one object: Qt's OpenGL widgets and framebuffer objects, and GLU.
class QtGlModule : public GlModule {
public:
    WindowSurface MakeWindowSurface(QWidget& window, const QSurfaceFormat& format) override;
    std::unique_ptr<GlDrawable> MakeOffscreenDrawable(int width, int height, const QSurfaceFormat& format) override;
    void Perspective(double fovy, double aspect, double nearValue, double farValue) override;
    std::int32_t Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                std::int32_t height, std::uint32_t format, std::uint32_t type,
                                const void* pixels) override;
};
