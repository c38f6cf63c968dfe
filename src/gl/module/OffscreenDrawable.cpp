/*
 * Sets up a GL context without a window and draws into a framebuffer object. The constructor makes
 * the surface, then the context, then the buffer, since each needs the one before; MakeCurrent
 * later binds context and buffer together.
 */
#include "gl/module/OffscreenDrawable.h"

#include <QOpenGLFramebufferObject>

OffscreenDrawable::OffscreenDrawable(int width, int height, const QSurfaceFormat& format)
{
    surface_.setFormat(format);
    surface_.create();
    context_.setFormat(format);
    // On failure buffer_ stays null, so HasBuffer reports false.
    if (!context_.create() || !context_.makeCurrent(&surface_))
        return;
    QOpenGLFramebufferObjectFormat bufferFormat;
    if (format.depthBufferSize() > 0 || format.stencilBufferSize() > 0)
        bufferFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    if (format.samples() > 0)
        bufferFormat.setSamples(format.samples());
    if (width > 0 && height > 0) {
        buffer_ = std::make_unique<QOpenGLFramebufferObject>(width, height, bufferFormat);
        // An unusable buffer is dropped, so a non-null buffer_ was valid when made.
        if (!buffer_->isValid())
            buffer_.reset();
    }
}

OffscreenDrawable::~OffscreenDrawable()
{
    // The framebuffer object must go while its context is current.
    if (buffer_ && context_.makeCurrent(&surface_)) {
        buffer_.reset();
        context_.doneCurrent();
    }
}

bool OffscreenDrawable::MakeCurrent()
{
    if (!context_.makeCurrent(&surface_))
        return false;
    // Making the context current does not select the buffer; without this, drawing could go to
    // another framebuffer.
    if (buffer_)
        buffer_->bind();
    return true;
}

bool OffscreenDrawable::IsCurrent() const { return QOpenGLContext::currentContext() == &context_; }

void OffscreenDrawable::DoneCurrent() { context_.doneCurrent(); }

bool OffscreenDrawable::HasBuffer() const { return buffer_ != nullptr; }
