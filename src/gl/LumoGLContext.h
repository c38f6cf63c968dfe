#pragma once

#include "gl/GLIntRect.h"
#include "gl/LumoGLColor.h"
#include "gl/LumoGLContextOptions.h"
#include "gl/LumoGLEnums.h"

#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GlDrawable;
class LumoGLGraphics;
class LumoGLPicture;
class QOpenGLWidget;

// One unshared OpenGL context and the surface it draws on: a canvas (its native GL window), a
// whole window, or an off-screen buffer. It keeps a little GL state of its own (bound
// texture, clear colour, capabilities) and puts it back whenever it becomes current again,
// since GL state belongs to whichever context is current. Always held by std::shared_ptr:
// drawing objects keep their context alive.
class LumoGLContext : public std::enable_shared_from_this<LumoGLContext> {
public:
    enum class Kind { Canvas, Window, Offscreen };

    // A context covering the whole window, through a GL child widget that fills it; the window
    // must be shown.
    explicit LumoGLContext(QWidget& window, const LumoGLContextOptions& options = DefaultOptions());
    // An off-screen context; it reports its sides rounded up to powers of two.
    LumoGLContext(int width, int height, const LumoGLContextOptions& options = DefaultOptions());
    // A context on a drawable the caller supplies (a canvas's native window, another platform,
    // or a test's fake), which follows `follows` (a canvas or a window by kind) or, off-screen,
    // has the given size.
    LumoGLContext(std::unique_ptr<GlDrawable> drawable, Kind kind, QWidget* follows, int width = 0, int height = 0);
    ~LumoGLContext();
    LumoGLContext(const LumoGLContext&) = delete;
    LumoGLContext& operator=(const LumoGLContext&) = delete;

    static LumoGLContextOptions DefaultOptions() { return {}; }

    // The platform's pixel-format request, as a list of attribute constants ending in 0.
    static std::vector<std::int32_t> AttributeList(const LumoGLContextOptions& options, bool offscreen);
    // What Qt is asked for in place of that list: a compatibility context (immediate mode)
    // with the depth, stencil and sample counts of the options.
    static QSurfaceFormat SurfaceFormatFor(const LumoGLContextOptions& options);
    // The canvas rectangle (top-down, in its window) as a bottom-up buffer rectangle, with the
    // part above the window's top edge cut off.
    static GLIntRect BufferRect(const GLIntRect& canvas, std::int32_t windowHeight);

    // Never the same for two contexts of one run; textures key their names by it.
    std::uint32_t Handle() const { return handle_; }
    Kind ContextKind() const { return kind_; }

    // Live geometry of the canvas or window (off-screen: the rounded buffer size; 0 once the
    // canvas or window is gone).
    std::int32_t Width() const;
    std::int32_t Height() const;
    std::int32_t Top() const;
    std::int32_t Left() const;
    QWidget* Window() const;
    // The extent last applied by UpdateDimensions.
    GLIntRect AppliedRect() const { return private_rect; }

    void UpdateDimensions();
    // GL counts device pixels and the library the canvas's own, which differ on a scaled
    // screen: the ratio as of the last UpdateDimensions, and a length or box turned into GL's.
    double PixelRatio() const { return pixelRatio_; }
    std::int32_t DeviceLength(std::int32_t length) const;
    void SetViewportBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void SetScissorBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // A canvas drawn while hidden counts as zero pixels high (without resizing the widget,
    // which would rebuild its framebuffer); -1 lifts it.
    void SetCanvasHeightOverride(std::int32_t height) { heightOverride_ = height; }

    // Makes the context current and re-applies its texture, clear colour and capabilities;
    // returns at once when it is current already. Raises LumoGLException "Unable to bind
    // context" when the platform refuses.
    void Bind();
    void UnBind();
    // Whether the library's record names this context and the platform has it current.
    bool IsBound() const;
    // The recorded current context when the platform really has it current; else nullptr.
    static LumoGLContext* Bound();

    void Flush();
    void Clear(std::int32_t mask = -10000);
    LumoGLErrorCode LastError();
    void Enable(LumoGLFeature feature, bool on);
    bool IsExtensionSupported(const QString& name);
    void SetMatrixPerspective(double fovy, double aspect, double nearValue, double farValue);
    void SetMatrixAuthographic(double left, double top, double right, double bottom, double nearValue,
                               double farValue);
    std::shared_ptr<LumoGLPicture> GetLumoGLPicture(std::int32_t x, std::int32_t y, std::int32_t width = -10000,
                                                    std::int32_t height = -10000);

    const std::shared_ptr<LumoGLPicture>& Texture() const { return private_texture; }
    void SetTexture(const std::shared_ptr<LumoGLPicture>& picture);
    LumoGLColor ClearColor() const { return private_clear_color; }
    void SetClearColor(const LumoGLColor& colour);
    // The capabilities switched through Enable, as re-applied at every bind.
    const std::map<std::uint32_t, bool>& Features() const { return private_features; }
    // Whether blending is on: from the start, unless switched off through Enable.
    bool BlendingOn() const;

    // A new drawing object for the whole context, after binding and following the geometry.
    std::shared_ptr<LumoGLGraphics> Graphics();

    // Forgets the extension string read once per run (tests only).
    static void ForgetExtensions();

private:
    void Construct(QWidget* follows, int width, int height);
    void ConstructAttached(const QColor& background);
    void Abandon();
    void ApplyInitialState();

    std::unique_ptr<GlDrawable> drawable_;
    Kind kind_;
    std::uint32_t handle_;
    QPointer<QWidget> private_window_or_canvas;
    GLIntRect private_rect;
    std::shared_ptr<LumoGLPicture> private_texture;
    LumoGLColor private_clear_color;
    std::map<std::uint32_t, bool> private_features;
    bool private_pbuffer = false;
    std::int32_t private_pbuffer_width = 0;
    std::int32_t private_pbuffer_height = 0;
    // The GL child of a window context.
    QPointer<QWidget> windowSurface_;
    std::int32_t heightOverride_ = -1;
    double pixelRatio_ = 1.0;
};
