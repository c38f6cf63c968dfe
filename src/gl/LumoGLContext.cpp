/*
 * Ties one GL context to its drawable and keeps viewport, scissor and remembered state in step
 * with the widget or buffer it draws on. Construction attaches a canvas or window drawable, binds,
 * sets the starting state and applies the size; an off-screen one skips the attaching. Setters
 * such as Enable, SetTexture and SetClearColor store their value first and send it to GL only
 * while the context is bound, and Bind replays the stored values after the platform has switched.
 * Graphics is the usual way into a frame: it binds, follows the geometry and hands out a drawing
 * object that shares ownership of the context.
 */
#include "gl/LumoGLContext.h"

#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/GlModule.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLException.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/ModuleAdditions.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"

#include <cmath>

namespace {

// The platform's pixel-format attribute constants.
constexpr std::int32_t kRGBAAttribute = 4;
constexpr std::int32_t kDepthSize = 12;
constexpr std::int32_t kStencilSize = 13;
constexpr std::int32_t kAccumRedSize = 14;
constexpr std::int32_t kAccumGreenSize = 15;
constexpr std::int32_t kAccumBlueSize = 16;
constexpr std::int32_t kAccumAlphaSize = 17;
constexpr std::int32_t kPBuffer = 90;
constexpr std::int32_t kOffscreen = 53;
constexpr std::int32_t kSampleBuffers = 55;
constexpr std::int32_t kSamplesPerPixel = 56;
constexpr std::int32_t kNone = 0;

// The off-screen drawable of the GL module; the module must open.
std::unique_ptr<GlDrawable> OffscreenDrawableFor(int width, int height, const QSurfaceFormat& format)
{
    // Runs while the arguments of the delegated constructor are evaluated, before a handle is
    // taken, so a throw here leaves no handle to give back.
    GlModule* gl = GlModule::Get();
    if (!gl)
        throw LumoGLException(QStringLiteral("OpenGL cannot be used: ") + GlModule::Problem());
    return gl->MakeOffscreenDrawable(width, height, format);
}

// The extension string, read once for the whole run.
QString supported;

void SendClearColor(const LumoGLColor& c)
{
    Gl().ClearColor(float(c.Red / 255.0), float(c.Green / 255.0), float(c.Blue / 255.0), float(c.Alpha / 255.0));
}

}  // namespace

std::vector<std::int32_t> LumoGLContext::AttributeList(const LumoGLContextOptions& options, bool offscreen)
{
    // The total is split evenly over red, green, blue and alpha by integer division: 32 bits give
    // 8 each.
    const std::int32_t accum = options.AccumBits / 4;
    std::vector<std::int32_t> list{kRGBAAttribute,   kDepthSize,      options.DepthBits, kStencilSize,
                                   options.StencilBits, kAccumRedSize, accum,             kAccumGreenSize,
                                   accum,           kAccumBlueSize,  accum,             kAccumAlphaSize,
                                   accum};
    if (offscreen)
        list.insert(list.end(), {kPBuffer, kOffscreen});
    if (options.Samples > 0)
        list.insert(list.end(), {kSampleBuffers, 1, kSamplesPerPixel, options.Samples});
    list.push_back(kNone);
    return list;
}

QSurfaceFormat LumoGLContext::SurfaceFormatFor(const LumoGLContextOptions& options)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // Immediate mode needs a compatibility context; Mesa gives its newest one for this request.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(options.DepthBits);
    format.setStencilBufferSize(options.StencilBits);
    // -1 is the format's own value for no sample count requested.
    format.setSamples(options.Samples > 0 ? options.Samples : -1);
    format.setSwapBehavior(QSurfaceFormat::SingleBuffer);
    return format;
}

GLIntRect LumoGLContext::BufferRect(const GLIntRect& canvas, std::int32_t windowHeight)
{
    GLIntRect buffer = canvas;
    // GL measures from the bottom edge. In a window 400 high, a canvas at top 30 with height 100
    // gets a buffer top of 270. At top -20 it gets 320, and its height is cut to 80, so it ends
    // exactly at the window's upper edge, 400.
    buffer.Top = windowHeight - canvas.Height - canvas.Top;
    if (canvas.Top < 0)
        buffer.Height = canvas.Height + canvas.Top;
    return buffer;
}

LumoGLContext::LumoGLContext(QWidget& window, const LumoGLContextOptions& options)
    : drawable_(nullptr), kind_(Kind::Window), handle_(LumoGL::NewContextHandle()), private_window_or_canvas(&window)
{
    // The GL surface is composed into the window's native window, which must exist.
    try {
        ModuleAdditions::GetWindowRef(&window);
    } catch (...) {
        // The initialiser list has already registered the handle, and the destructor does not run
        // when a constructor throws.
        LumoGL::ContextGone(handle_);
        throw;
    }
    GlModule* gl = GlModule::Get();
    if (!gl) {
        LumoGL::ContextGone(handle_);
        throw LumoGLException(QStringLiteral("OpenGL cannot be used: ") + GlModule::Problem());
    }
    GlModule::WindowSurface surface = gl->MakeWindowSurface(window, SurfaceFormatFor(options));
    // Stored before the next step that can throw, so that Abandon can delete the child widget.
    windowSurface_ = surface.Widget;
    drawable_ = std::move(surface.Drawable);
    try {
        ConstructAttached(window.palette().color(QPalette::Window));
    } catch (...) {
        Abandon();
        throw;
    }
}

LumoGLContext::LumoGLContext(int width, int height, const LumoGLContextOptions& options)
    : LumoGLContext(OffscreenDrawableFor(width, height, SurfaceFormatFor(options)), Kind::Offscreen, nullptr, width,
                    height)
{
}

LumoGLContext::LumoGLContext(std::unique_ptr<GlDrawable> drawable, Kind kind, QWidget* follows, int width,
                             int height)
    : drawable_(std::move(drawable)), kind_(kind), handle_(LumoGL::NewContextHandle())
{
    try {
        Construct(follows, width, height);
    } catch (...) {
        Abandon();
        throw;
    }
}

void LumoGLContext::Abandon()
{
    // No destructor runs for a context whose construction failed, so nothing may keep naming it.
    if (LumoGL::CurrentContext() == this)
        LumoGL::SetCurrentContext(nullptr);
    LumoGL::ContextGone(handle_);
    delete windowSurface_.data();
}

void LumoGLContext::Construct(QWidget* follows, int width, int height)
{
    if (kind_ == Kind::Offscreen) {
        private_pbuffer = drawable_->HasBuffer();
        if (private_pbuffer) {
            // A request for 300 by 200 is recorded as 512 by 256, and Width and Height report
            // these values. Without a buffer both stay 0.
            private_pbuffer_width = std::int32_t(LumoGL::private_round_to_power_of_two(std::uint32_t(width)));
            private_pbuffer_height = std::int32_t(LumoGL::private_round_to_power_of_two(std::uint32_t(height)));
        }
        Bind();
        ApplyInitialState();
        UpdateDimensions();
        return;
    }
    if (!follows)
        throw NilObjectException();
    // Has to be set before ConstructAttached, whose UpdateDimensions reads the size and pixel
    // ratio from this widget.
    private_window_or_canvas = follows;
    ConstructAttached(follows->window()->palette().color(QPalette::Window));
    if (kind_ == Kind::Canvas && !drawable_->EnableBufferRect())
        throw LumoGLException(QStringLiteral("Failed to enable AGL buffer rect"));
}

void LumoGLContext::ConstructAttached(const QColor& background)
{
    if (!drawable_->Attach())
        throw LumoGLException(QStringLiteral("Failed to attach context to window"));
    Bind();
    ApplyInitialState();
    // Comes after Bind so that the colour reaches GL at once as well as being stored. Alpha is
    // forced to 255, whatever the palette colour has.
    SetClearColor(LumoGL::RGBA(background, 255));
    UpdateDimensions();
}

void LumoGLContext::ApplyInitialState()
{
    // These switches are not entered in private_features: they stay in this GL context's own state
    // across binds, and BlendingOn counts a missing entry as on.
    Gl().Enable(GlConstants::kScissorTest);
    Gl().Enable(GlConstants::kBlend);
    Gl().BlendFunc(GlConstants::kSrcAlpha, GlConstants::kOneMinusSrcAlpha);
}

LumoGLContext::~LumoGLContext()
{
    // A buffer was not attached to a window, so there is nothing to detach. A failure is only
    // logged, because an exception must not leave a destructor.
    if (!private_pbuffer && !drawable_->Detach())
        SystemLog::Write(QStringLiteral("Failed to detach context from window"));
    if (LumoGL::CurrentContext() == this)
        LumoGL::SetCurrentContext(nullptr);
    LumoGL::ContextGone(handle_);
    // The texture goes after this: its names in this context died with it, so nothing queues.
    drawable_.reset();
    // The pointer reads as null if Qt has already destroyed the child along with its window, and
    // deleting null does nothing.
    delete windowSurface_.data();
}

std::int32_t LumoGLContext::Width() const
{
    if (kind_ == Kind::Offscreen)
        return private_pbuffer_width;
    return private_window_or_canvas ? private_window_or_canvas->width() : 0;
}

std::int32_t LumoGLContext::Height() const
{
    if (kind_ == Kind::Offscreen)
        return private_pbuffer_height;
    if (!private_window_or_canvas)
        return 0;
    // Any override from 0 up replaces the widget's height. UpdateDimensions then sees a changed
    // rectangle and applies it like a real resize.
    if (kind_ == Kind::Canvas && heightOverride_ >= 0)
        return heightOverride_;
    return private_window_or_canvas->height();
}

std::int32_t LumoGLContext::Top() const
{
    if (kind_ != Kind::Canvas || !private_window_or_canvas)
        return 0;
    return private_window_or_canvas->mapTo(private_window_or_canvas->window(), QPoint(0, 0)).y();
}

std::int32_t LumoGLContext::Left() const
{
    if (kind_ != Kind::Canvas || !private_window_or_canvas)
        return 0;
    return private_window_or_canvas->mapTo(private_window_or_canvas->window(), QPoint(0, 0)).x();
}

QWidget* LumoGLContext::Window() const
{
    if (!private_window_or_canvas)
        return nullptr;
    // A canvas answers with its top-level window, while a window context already follows the
    // window itself.
    return kind_ == Kind::Canvas ? private_window_or_canvas->window() : private_window_or_canvas.data();
}

std::int32_t LumoGLContext::DeviceLength(std::int32_t length) const
{
    if (pixelRatio_ == 1.0)
        return length;
    // Rounds to the nearest pixel, halves away from zero: 101 at a ratio of 1.5 is 151.5 and
    // becomes 152.
    return std::int32_t(std::lround(double(length) * pixelRatio_));
}

void LumoGLContext::SetViewportBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    Gl().Viewport(DeviceLength(x), DeviceLength(y), DeviceLength(width), DeviceLength(height));
}

void LumoGLContext::SetScissorBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    Gl().Scissor(DeviceLength(x), DeviceLength(y), DeviceLength(width), DeviceLength(height));
}

void LumoGLContext::UpdateDimensions()
{
    // Everything below acts on whichever context is current, so this one has to be current first.
    Bind();
    // An off-screen buffer has exactly its pixels; a canvas or window may sit on a scaled screen.
    if (kind_ != Kind::Offscreen && private_window_or_canvas)
        pixelRatio_ = private_window_or_canvas->devicePixelRatioF();
    if (kind_ == Kind::Canvas && private_window_or_canvas) {
        const GLIntRect now{Left(), Top(), Width(), Height()};
        // The position counts as well as the size, since a canvas that only moved inside its
        // window needs a new buffer rectangle.
        if (now != private_rect) {
            private_rect = now;
            if (!drawable_->Update())
                throw LumoGLException(QStringLiteral("Failed to update context"));
            if (!drawable_->SetBufferRect(BufferRect(private_rect, Window()->height())))
                throw LumoGLException(QStringLiteral("Failed to set buffer rect"));
        }
    } else if (kind_ == Kind::Window && private_window_or_canvas) {
        // A window context fills its window from the corner, so only a change of size matters
        // here.
        if (Width() != private_rect.Width || Height() != private_rect.Height) {
            private_rect.Width = Width();
            private_rect.Height = Height();
            if (windowSurface_)
                windowSurface_->resize(Width(), Height());
            if (!drawable_->Update())
                throw LumoGLException(QStringLiteral("Failed to update context"));
        }
    } else if (kind_ == Kind::Offscreen && private_pbuffer) {
        private_rect.Width = private_pbuffer_width;
        private_rect.Height = private_pbuffer_height;
    }
    // Sent on every call, even with an unchanged rectangle, so a new pixel ratio takes effect when
    // the window moves to another screen. Once the widget is gone, the viewport keeps the last
    // applied size while the scissor box shrinks to nothing.
    SetViewportBox(0, 0, private_rect.Width, private_rect.Height);
    SetScissorBox(0, 0, Width(), Height());
}

// Both tests are needed: the library's record goes stale when other code, such as Qt's own
// drawing, makes a different context current.
bool LumoGLContext::IsBound() const { return LumoGL::CurrentContext() == this && drawable_->IsCurrent(); }

LumoGLContext* LumoGLContext::Bound()
{
    LumoGLContext* current = LumoGL::CurrentContext();
    return current && current->IsBound() ? current : nullptr;
}

void LumoGLContext::Bind()
{
    if (IsBound())
        return;
    // Making the context current also re-attaches an off-screen buffer.
    if (!drawable_->MakeCurrent())
        throw LumoGLException(QStringLiteral("Unable to bind context"));
    // From here on IsBound answers true, so calls made during the rest of the bind that check it
    // see this context as current.
    LumoGL::SetCurrentContext(this);
    // GL deletes names in the current context, so this has to follow MakeCurrent. Taking the list
    // also empties the queue, so the next bind does not delete the same names again.
    const std::vector<std::uint32_t> deleted = LumoGL::TakeDeletedTextures(handle_);
    if (!deleted.empty())
        Gl().DeleteTextures(std::int32_t(deleted.size()), deleted.data());
    if (private_texture) {
        Gl().Enable(GlConstants::kTexture2D);
        private_texture->Bind();
    } else {
        Gl().Disable(GlConstants::kTexture2D);
    }
    SendClearColor(private_clear_color);
    // Capabilities switched off are stored too and are switched off again here. Those that Enable
    // was not called for have no entry and are left as GL has them.
    for (const auto& [capability, on] : private_features) {
        if (on)
            Gl().Enable(capability);
        else
            Gl().Disable(capability);
    }
}

void LumoGLContext::UnBind()
{
    if (LumoGL::CurrentContext() != this)
        return;
    // Pending commands have to go out while the context is still current. Flush binds again first
    // if the platform has switched away in the meantime.
    Flush();
    drawable_->DoneCurrent();
    LumoGL::SetCurrentContext(nullptr);
}

void LumoGLContext::Flush()
{
    try {
        Bind();
    } catch (const LumoGLException&) {
        // A context that cannot be bound has nothing to flush, so Flush gives up quietly where
        // other methods let the exception through.
        return;
    }
    Gl().Flush();
}

void LumoGLContext::Clear(std::int32_t mask)
{
    // Does not bind, so the caller must have this context current. The default clears colour and
    // depth but not stencil or accumulation, and with the scissor test on it reaches no further
    // than the scissor box.
    Gl().Clear(mask == -10000 ? GlConstants::kColorBufferBit | GlConstants::kDepthBufferBit : std::uint32_t(mask));
}

LumoGLErrorCode LumoGLContext::LastError()
{
    Bind();
    // GL hands back one recorded error and resets it, so a caller that wants them all repeats the
    // call until it returns 0.
    return Gl().GetError();
}

bool LumoGLContext::BlendingOn() const
{
    const auto entry = private_features.find(GlConstants::kBlend);
    return entry == private_features.end() || entry->second;
}

void LumoGLContext::Enable(LumoGLFeature feature, bool on)
{
    const auto capability = std::uint32_t(feature);
    // Recorded even when another context is current; the next Bind then sends it.
    private_features[capability] = on;
    if (!IsBound())
        return;
    if (on)
        Gl().Enable(capability);
    else
        Gl().Disable(capability);
}

bool LumoGLContext::IsExtensionSupported(const QString& name)
{
    if (supported.isEmpty()) {
        // GL answers no string without a current context; then nothing is kept, and a later
        // call reads again.
        const char* extensions = Gl().GetString(GlConstants::kExtensions);
        if (extensions)
            supported = QLatin1Char(' ') + QString::fromLatin1(extensions) + QLatin1Char(' ');
    }
    // The spaces on both sides make the match cover a whole name: asking for GL_EXT_texture does
    // not find GL_EXT_texture3D.
    return supported.contains(QLatin1Char(' ') + name + QLatin1Char(' '), Qt::CaseInsensitive);
}

void LumoGLContext::ForgetExtensions() { supported.clear(); }

void LumoGLContext::SetMatrixPerspective(double fovy, double aspect, double nearValue, double farValue)
{
    Bind();
    Gl().MatrixMode(GlConstants::kProjection);
    Gl().LoadIdentity();
    // -10000 stands for the context's own shape. The division is done in doubles, so 640 by 480
    // gives 1.333 and not 1.
    if (aspect == -10000)
        aspect = double(Width()) / double(Height());
    Gl().Perspective(fovy, aspect, nearValue, farValue);
    // Leaves the model-view matrix selected and reset, so any transformation set before this call
    // is lost and later ones do not touch the projection.
    Gl().MatrixMode(GlConstants::kModelView);
    Gl().LoadIdentity();
}

void LumoGLContext::SetMatrixAuthographic(double left, double top, double right, double bottom, double nearValue,
                                          double farValue)
{
    Bind();
    Gl().MatrixMode(GlConstants::kProjection);
    Gl().LoadIdentity();
    // GL takes left, right, bottom, top, unlike this method's own order. With 0, 0, 640, 480 the
    // call is Ortho(0, 640, 480, 0), which puts the origin at the top left with y growing
    // downwards.
    Gl().Ortho(left, right, bottom, top, nearValue, farValue);
    Gl().MatrixMode(GlConstants::kModelView);
    Gl().LoadIdentity();
}

std::shared_ptr<LumoGLPicture> LumoGLContext::GetLumoGLPicture(std::int32_t x, std::int32_t y, std::int32_t width,
                                                               std::int32_t height)
{
    // The size is read at the moment of the call, so a later resize does not change the region
    // asked for.
    if (width == -10000)
        width = Width();
    if (height == -10000)
        height = Height();
    return std::make_shared<LumoGLPicture>(*this, x, y, width, height, LumoGLPicture::DefaultOptions());
}

void LumoGLContext::SetTexture(const std::shared_ptr<LumoGLPicture>& picture)
{
    if (picture == private_texture)
        return;
    // The context shares ownership, so the picture lives at least as long as it is set here. When
    // the context is not bound, the next Bind applies it.
    private_texture = picture;
    if (!IsBound())
        return;
    if (picture) {
        Gl().Enable(GlConstants::kTexture2D);
        picture->Bind();
    } else {
        Gl().Disable(GlConstants::kTexture2D);
    }
}

void LumoGLContext::SetClearColor(const LumoGLColor& colour)
{
    private_clear_color = colour;
    if (IsBound())
        SendClearColor(colour);
}

std::shared_ptr<LumoGLGraphics> LumoGLContext::Graphics()
{
    Bind();
    UpdateDimensions();
    // Needs a context already owned by a shared_ptr; without one, shared_from_this throws
    // std::bad_weak_ptr, so the constructors cannot call this method.
    return std::make_shared<LumoGLGraphics>(shared_from_this());
}
