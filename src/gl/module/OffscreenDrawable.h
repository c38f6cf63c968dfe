#pragma once

#include "gl/GlDrawable.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <memory>

class QOpenGLFramebufferObject;
class QSurfaceFormat;

// An unshared GL context on an off-screen surface, drawing into a framebuffer object of the
// requested size (the platform's pixel buffer).
class OffscreenDrawable final : public GlDrawable {
public:
    OffscreenDrawable(int width, int height, const QSurfaceFormat& format);
    ~OffscreenDrawable() override;

    bool Attach() override { return context_.isValid(); }
    bool MakeCurrent() override;
    bool IsCurrent() const override;
    void DoneCurrent() override;
    bool HasBuffer() const override;

private:
    QOffscreenSurface surface_;
    QOpenGLContext context_;
    std::unique_ptr<QOpenGLFramebufferObject> buffer_;
};
