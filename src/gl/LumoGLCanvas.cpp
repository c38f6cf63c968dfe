#include "gl/LumoGLCanvas.h"

#include "gl/GlApi.h"
#include "gl/GlCanvasWindow.h"
#include "gl/GlConstants.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/NativeWindowDrawable.h"
#include "platform/RuntimeException.h"

#include <QEvent>

LumoGLCanvas::LumoGLCanvas(QWidget* parent) : QWidget(parent) {}

LumoGLCanvas::~LumoGLCanvas()
{
    // The context's GL objects go while the window's GL context still exists (the window is a
    // child and goes after this body).
    if (surface_)
        surface_->Exposed = nullptr;
    QOpenGLContext* gl = surface_ ? surface_->Context() : nullptr;
    if (gl && surface_->handle())
        gl->makeCurrent(surface_);
    private_context.reset();
    if (gl)
        gl->doneCurrent();
}

void LumoGLCanvas::Paint(LumoGLGraphics&) {}
void LumoGLCanvas::Open() {}
void LumoGLCanvas::Init(LumoGLContextOptions&) {}
void LumoGLCanvas::Error(LumoGLErrorCode) {}

bool LumoGLCanvas::event(QEvent* event)
{
    // The options have to be in the native window's format before its platform window exists,
    // which it does from the canvas's first show on.
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::Paint:
        RaiseInit();
        break;
    default:
        break;
    }
    const bool handled = QWidget::event(event);
    // The native window exists from the first show on: the canvas opens then, as code that
    // shows a window and goes on to use its canvas expects, not only once the window system
    // has exposed it.
    if (event->type() == QEvent::Show)
        OpenWhenReady();
    return handled;
}

void LumoGLCanvas::resizeEvent(QResizeEvent* event)
{
    if (host_)
        host_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void LumoGLCanvas::RaiseInit()
{
    if (initRaised_)
        return;
    initRaised_ = true;
    EraseBackgroundGL = EraseBackground;
    options_ = LumoGLContext::DefaultOptions();
    Init(options_);
    surface_ = new GlCanvasWindow(LumoGLContext::SurfaceFormatFor(options_));
    surface_->Exposed = [this] { Exposed(); };
    host_ = QWidget::createWindowContainer(surface_, this);
    // Keys and clicks belong to the canvas, as they did before it drew through a native window.
    host_->setFocusPolicy(Qt::NoFocus);
    host_->setAttribute(Qt::WA_TransparentForMouseEvents);
    host_->setGeometry(rect());
}

bool LumoGLCanvas::OpenWhenReady()
{
    if (private_context)
        return true;
    if (!surface_ || !surface_->handle())
        return false;
    private_context = std::make_shared<LumoGLContext>(std::make_unique<NativeWindowDrawable>(surface_),
                                                      LumoGLContext::Kind::Canvas, this);
    Open();
    return true;
}

void LumoGLCanvas::Exposed()
{
    // The window system keeps no copy of a native window's frame: what it lost is drawn again.
    if (OpenWhenReady())
        Refresh(EraseBackgroundGL);
}

std::shared_ptr<LumoGLGraphics> LumoGLCanvas::Graphics()
{
    return private_context ? private_context->Graphics() : nullptr;
}

void LumoGLCanvas::Refresh(bool)
{
    const QWidget* holder = window();
    if (!holder || !holder->isVisible() || !OpenWhenReady())
        return;
    // A hidden canvas in a visible window draws zero pixels high.
    const bool hidden = !isVisible();
    if (hidden)
        private_context->SetCanvasHeightOverride(0);
    const std::shared_ptr<LumoGLGraphics> g = Graphics();
    if (EraseBackgroundGL)
        private_context->Clear(-10000);
    if (Backdrop)
        private_draw_backdrop(*g, Backdrop);
    Paint(*g);
    for (LumoGLErrorCode code = private_context->LastError(); code != 0; code = private_context->LastError())
        Error(code);
    // Flushing shows a single-buffered frame; a double-buffered one needs its swap.
    private_context->Flush();
    if (hidden)
        private_context->SetCanvasHeightOverride(-1);
    else if (surface_->format().swapBehavior() != QSurfaceFormat::SingleBuffer)
        surface_->Context()->swapBuffers(surface_);
}

QImage LumoGLCanvas::grabFramebuffer()
{
    if (!private_context)
        return {};
    private_context->Bind();
    const std::int32_t width = private_context->DeviceLength(private_context->Width());
    const std::int32_t height = private_context->DeviceLength(private_context->Height());
    QImage frame(width, height, QImage::Format_RGBA8888);
    Gl().PixelStorei(GlConstants::kPackAlignment, 4);
    Gl().ReadPixels(0, 0, width, height, GlConstants::kRGBA, GlConstants::kUnsignedByte, frame.bits());
    // GL delivers the bottom row first.
    return frame.mirrored();
}

void LumoGLCanvas::private_draw_backdrop(LumoGLGraphics& g, const PicturePtr& pic)
{
    if (StretchBackdrop)
        g.DrawPicture(pic, 0, 0, width(), height(), 0, 0, pic->Width(), pic->Height());
    else
        g.DrawPicture(pic, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
}

std::shared_ptr<LumoGLPicture> LumoGLCanvas::GetLumoGLPicture(std::int32_t x, std::int32_t y, std::int32_t width,
                                                              std::int32_t height)
{
    const std::shared_ptr<LumoGLGraphics> g = Graphics();
    if (!g)
        throw NilObjectException();
    return g->GetLumoGLPicture(x, y, width, height);
}

PicturePtr LumoGLCanvas::GetPicture(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    return GetLumoGLPicture(x, y, width, height)->GetPicture();
}

PicturePtr LumoGLCanvas::GetPicture() { return GetPicture(0, 0, -10000, -10000); }
