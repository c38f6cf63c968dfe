#include "gl/LumoGLCanvas.h"

#include "gl/GlApi.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "platform/RuntimeException.h"

#include <QEvent>

LumoGLCanvas::LumoGLCanvas(QWidget* parent) : QOpenGLWidget(parent)
{
    // A frame drawn by a direct Refresh must survive until Qt composes the window.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

LumoGLCanvas::~LumoGLCanvas()
{
    // The context's GL objects go while the widget's GL context still exists.
    makeCurrent();
    private_context.reset();
    doneCurrent();
}

void LumoGLCanvas::Paint(LumoGLGraphics&) {}
void LumoGLCanvas::Open() {}
void LumoGLCanvas::Init(LumoGLContextOptions&) {}
void LumoGLCanvas::Error(LumoGLErrorCode) {}

bool LumoGLCanvas::event(QEvent* event)
{
    // Qt makes the widget's GL context on its first show, resize or paint; the options have to
    // be in the widget's format before that.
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
    return QOpenGLWidget::event(event);
}

void LumoGLCanvas::RaiseInit()
{
    if (initRaised_)
        return;
    initRaised_ = true;
    EraseBackgroundGL = EraseBackground;
    options_ = LumoGLContext::DefaultOptions();
    Init(options_);
    setFormat(LumoGLContext::SurfaceFormatFor(options_));
}

void LumoGLCanvas::initializeGL()
{
    RaiseInit();
    private_context = std::make_shared<LumoGLContext>(static_cast<QOpenGLWidget&>(*this), options_);
    Open();
}

void LumoGLCanvas::paintGL()
{
    if (frameDrawn_) {
        frameDrawn_ = false;
        return;
    }
    insidePaintGL_ = true;
    try {
        Refresh(EraseBackgroundGL);
    } catch (...) {
        insidePaintGL_ = false;
        throw;
    }
    insidePaintGL_ = false;
}

std::shared_ptr<LumoGLGraphics> LumoGLCanvas::Graphics()
{
    return private_context ? private_context->Graphics() : nullptr;
}

void LumoGLCanvas::Refresh(bool)
{
    const QWidget* holder = window();
    if (!holder || !holder->isVisible() || !private_context)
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
    private_context->Flush();
    if (hidden)
        private_context->SetCanvasHeightOverride(-1);
    if (!insidePaintGL_ && !hidden) {
        // Qt shows the widget's framebuffer when it next composes the window.
        frameDrawn_ = true;
        update();
    }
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
