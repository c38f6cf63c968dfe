#pragma once

#include "gl/LumoGLContextOptions.h"
#include "gl/LumoGLEnums.h"
#include "platform/Picture.h"

#include <QImage>
#include <QWidget>

#include <memory>

class GlCanvasWindow;
class LumoGLContext;
class LumoGLGraphics;
class LumoGLPicture;

// The control the program draws on with OpenGL. When Qt first readies it, it raises Init (the
// context options, changeable); once its native GL window is on screen it makes its
// LumoGLContext and raises Open; every redraw (the window system's expose or a direct Refresh)
// clears when EraseBackgroundGL is set, draws the backdrop, raises Paint with a drawing object
// for the whole canvas, raises Error for each pending GL error and flushes, which shows the
// frame. Subclasses (the sprite surface) handle the events by overriding them.
class LumoGLCanvas : public QWidget {
    Q_OBJECT

public:
    explicit LumoGLCanvas(QWidget* parent = nullptr);
    ~LumoGLCanvas() override;

    // The control's own erase setting as its layout gives it; copied into EraseBackgroundGL
    // when the control opens, and what the control then goes by.
    bool EraseBackground = true;
    bool EraseBackgroundGL = false;
    bool StretchBackdrop = false;
    PicturePtr Backdrop;

    // A new drawing object for the whole canvas; nullptr before the control has opened.
    std::shared_ptr<LumoGLGraphics> Graphics();
    const std::shared_ptr<LumoGLContext>& Context() const { return private_context; }

    // The region (-10000: the full size) of what was drawn, as a picture or a texture. Before
    // the control has opened they raise NilObjectException.
    PicturePtr GetPicture(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    PicturePtr GetPicture();
    std::shared_ptr<LumoGLPicture> GetLumoGLPicture(std::int32_t x, std::int32_t y, std::int32_t width,
                                                    std::int32_t height);

    // Draws one frame now. The argument has no effect: EraseBackgroundGL decides.
    virtual void Refresh(bool eraseBackground = false);

    // The frame on screen, in device pixels; a null image before the control has opened.
    QImage grabFramebuffer();

protected:
    // The events, in declared order; the defaults do nothing.
    virtual void Paint(LumoGLGraphics& g);
    virtual void Open();
    virtual void Init(LumoGLContextOptions& options);
    virtual void Error(LumoGLErrorCode code);

    // Draws the backdrop: stretched over the canvas with StretchBackdrop, else once at its own
    // size at the top-left corner.
    virtual void private_draw_backdrop(LumoGLGraphics& g, const PicturePtr& pic);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RaiseInit();
    // Makes the context and raises Open once the native window exists; false before.
    bool OpenWhenReady();
    void Exposed();

    std::shared_ptr<LumoGLContext> private_context;
    LumoGLContextOptions options_;
    bool initRaised_ = false;
    GlCanvasWindow* surface_ = nullptr;
    QWidget* host_ = nullptr;
};
