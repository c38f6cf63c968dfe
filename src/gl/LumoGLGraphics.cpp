/*
 * Ties one rectangle, colour and context to GL's global state. Constructors and the pixel members
 * go through Bind, which sets GL up and records the object in LumoGL as the current one; later
 * calls return early while that record and the context's own bound state both hold. The destructor
 * withdraws the record so that it cannot dangle. The cache members work on one texture cache
 * shared by all drawing objects.
 */
#include "gl/LumoGLGraphics.h"

#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLStringTexture.h"
#include "gl/LumoGLTextureCache.h"
#include "platform/RuntimeException.h"

#include <algorithm>

namespace {

// The null test sits here because the constructor calls this from its initialiser list, before its
// body could check anything.
GLIntRect WholeContext(const std::shared_ptr<LumoGLContext>& context)
{
    if (!context)
        throw NilObjectException();
    return {0, 0, context->Width(), context->Height()};
}

}  // namespace

// private_context is declared before private_rect, so it is already filled when WholeContext reads
// it. Swapping the two declarations would break this.
LumoGLGraphics::LumoGLGraphics(std::shared_ptr<LumoGLContext> context)
    : private_context(std::move(context)), private_rect(WholeContext(private_context))
{
    // Set before Bind, which sends the colour to GL.
    private_color.Alpha = 255;
    Bind();
}

LumoGLGraphics::LumoGLGraphics(std::shared_ptr<LumoGLContext> context, std::int32_t left, std::int32_t top,
                               std::int32_t width, std::int32_t height)
    : private_context(std::move(context)), private_rect{left, top, width, height}
{
    private_color.Alpha = 255;
    Bind();
}

LumoGLGraphics::~LumoGLGraphics()
{
    // Another object may have become current since; its record must stay.
    if (LumoGL::CurrentGraphics() == this)
        LumoGL::SetCurrentGraphics(nullptr);
}

void LumoGLGraphics::Bind()
{
    // Qt makes its own contexts current between frames, so the record alone does not prove
    // that GL still holds this object's set-up.
    if (LumoGL::CurrentGraphics() == this && private_context && private_context->IsBound())
        return;
    if (!private_context)
        throw NilObjectException();
    private_context->Bind();
    const GLIntRect& r = private_rect;
    // GL counts rows from the bottom. In a context 600 high, a rectangle with Top 50 and Height
    // 100 starts at 600 - 50 - 100 = 450.
    const std::int32_t bottom = private_context->Height() - r.Top - r.Height;
    private_context->SetScissorBox(r.Left, bottom, r.Width, r.Height);
    private_context->SetViewportBox(r.Left, bottom, r.Width, r.Height);
    // An empty rectangle (a hidden canvas draws zero pixels high) has no projection: GL
    // refuses one of zero height or width with an error the program did not make.
    if (r.Width != 0 && r.Height != 0)
        private_context->SetMatrixAuthographic(0, 0, r.Width, r.Height, -500, 500);
    Gl().Color4ubv(private_color.Bytes());
    // Recorded last, so a set-up that throws is not taken for a finished one.
    LumoGL::SetCurrentGraphics(this);
}

void LumoGLGraphics::Flush()
{
    if (private_context)
        private_context->Flush();
}

// The colour goes to GL at once because Bind returns early for an object that is already current
// and would not send the change.
void LumoGLGraphics::SetForeColor(const LumoGLColor& colour)
{
    private_color = colour;
    Gl().Color4ubv(private_color.Bytes());
}

void LumoGLGraphics::SetForeColor(const QColor& colour)
{
    private_color = LumoGL::RGBA(colour, 255);
    // Color3ubv makes GL's alpha full, which agrees with the 255 stored above.
    Gl().Color3ubv(private_color.Bytes());
}

void LumoGLGraphics::SetForeColor(std::uint32_t rgba) { SetForeColor(LumoGL::RGBA(rgba)); }

QColor LumoGLGraphics::ForeColorAsColor() const { return LumoGL::RGBColor(private_color); }

void LumoGLGraphics::SetPixel(std::int32_t x, std::int32_t y, const LumoGLColor& colour)
{
    Bind();
    private_context->SetTexture(nullptr);
    // The lower-left corner of the pixel's unit square under the y-down projection.
    Gl().RasterPos2i(x, y + 1);
    // On a scaled screen one of the canvas's pixels is a square block of device pixels.
    const auto ratio = float(private_context->PixelRatio());
    if (ratio != 1.0f)
        Gl().PixelZoom(ratio, ratio);
    Gl().DrawPixels(1, 1, GlConstants::kRGBA, GlConstants::kUnsignedByte, colour.Bytes());
    // The zoom is lasting GL state, so it is put back for later draws.
    if (ratio != 1.0f)
        Gl().PixelZoom(1, 1);
}

void LumoGLGraphics::SetPixel(std::int32_t x, std::int32_t y, const QColor& colour)
{
    SetPixel(x, y, LumoGL::RGBA(colour, 255));
}

void LumoGLGraphics::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t rgba)
{
    SetPixel(x, y, LumoGL::RGBA(rgba));
}

LumoGLColor LumoGLGraphics::RGBAPixel(std::int32_t x, std::int32_t y)
{
    Bind();
    LumoGLColor colour;
    const LumoGLContext& c = *private_context;
    // The extra 1 picks the pixel's own row: with height 600, Top 50 and y 0 it is row 549. GL
    // writes four bytes from Red on, so LumoGLColor must hold its channels side by side in RGBA
    // order.
    Gl().ReadPixels(c.DeviceLength(private_rect.Left + x), c.DeviceLength(c.Height() - private_rect.Top - y - 1), 1, 1,
                    GlConstants::kRGBA, GlConstants::kUnsignedByte, &colour.Red);
    return colour;
}

QColor LumoGLGraphics::Pixel(std::int32_t x, std::int32_t y) { return LumoGL::RGBColor(RGBAPixel(x, y)); }

// The offsets add to this object's corner, so a clip of a clip still holds context coordinates.
std::shared_ptr<LumoGLGraphics> LumoGLGraphics::Clip(std::int32_t x, std::int32_t y, std::int32_t width,
                                                     std::int32_t height)
{
    return std::make_shared<LumoGLGraphics>(private_context, private_rect.Left + x, private_rect.Top + y,
                                            std::min(width, private_rect.Width),
                                            std::min(height, private_rect.Height));
}

std::uint32_t LumoGLGraphics::Handle() const { return private_context ? private_context->Handle() : 0; }

LumoGLTextureCache& LumoGLGraphics::private_cache()
{
    // Made on first use and kept for the run; the textures it holds go at exit.
    static LumoGLTextureCache cache;
    return cache;
}

void LumoGLGraphics::ClearCache() { private_cache().Clear(); }

void LumoGLGraphics::UnCache(const PicturePtr& picture) { private_cache().RemovePicture(picture); }

void LumoGLGraphics::Cache(const PicturePtr& picture)
{
    LumoGLPictureOptions options = LumoGLPicture::DefaultOptions();
    options.WrapX = options.WrapY = std::uint32_t(LumoGLWrapMode::Clamp);
    private_cache().StorePicture(picture, std::make_shared<LumoGLPicture>(picture, options));
}

int LumoGLGraphics::CacheSize() { return private_cache().Limit(); }

void LumoGLGraphics::SetCacheSize(int limit) { private_cache().SetLimit(limit); }

// Once the shared cache has no room, both kinds are refused whatever their flags say.
bool LumoGLGraphics::private_cache_may_add(CacheKind kind)
{
    const bool allowed = kind == CacheKind::Picture ? CachePictures : CacheStrings;
    return allowed && private_cache().HasRoom();
}
