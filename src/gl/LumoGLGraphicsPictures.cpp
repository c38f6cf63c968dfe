// LumoGLGraphics: pictures, tiling, reading back, and the standard alert icons.
#include "gl/LumoGLGraphics.h"

#include "gl/GlApi.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLTextureCache.h"
#include "platform/RuntimeException.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Tested by equality and for sizes only; other negative sizes are not replaced.
constexpr std::int32_t kOmitted = -10000;
// Three bytes are enough, as Color3ubv sets alpha to full by itself.
constexpr std::uint8_t kOpaqueWhite[3] = {255, 255, 255};

// Clamping keeps linear filtering at an edge from blending in pixels of the opposite edge.
std::shared_ptr<LumoGLPicture> MakeClampedTexture(const PicturePtr& pic)
{
    LumoGLPictureOptions options = LumoGLPicture::DefaultOptions();
    options.WrapX = options.WrapY = std::uint32_t(LumoGLWrapMode::Clamp);
    return std::make_shared<LumoGLPicture>(pic, options);
}

// The source rectangle of the picture scaled to width × height, its mask likewise; the
// caller's picture is left as it is.
PicturePtr ReducedCopy(const Picture& pic, const QRect& source, int width, int height)
{
    // QImage::copy keeps the requested size even where the source reaches past the picture, so the
    // scale stays right. Callers pass a width and height of at least 1, since scaling to an empty
    // size gives a null image.
    auto copy = std::make_shared<Picture>(
        pic.Image().copy(source).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Cut and scaled exactly like the image, or the mask would no longer line up with it.
    if (const QImage* mask = pic.Mask())
        copy->SetMask(mask->copy(source).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The copy is built from the pixels alone, so this setting has to be carried over by hand.
    copy->Transparent = pic.Transparent;
    return copy;
}

// The icon artwork: caution a yellow warning triangle, note a blue speech bubble, stop a red
// octagon, each with a mark, on a transparent 32 × 32 square.
void PaintIcon(QPainter& painter, std::int32_t index)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    QColor markColour(255, 255, 255);
    QString mark = QStringLiteral("!");
    switch (index) {
    case LumoGLGraphics::CautionIcon:
        painter.setBrush(QColor(250, 200, 30));
        painter.drawPolygon(QPolygonF({QPointF(16, 2), QPointF(30.5, 29.5), QPointF(1.5, 29.5)}));
        markColour = QColor(20, 20, 20);
        break;
    case LumoGLGraphics::NoteIcon: {
        painter.setBrush(QColor(60, 120, 220));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(2, 3, 28, 21), 6, 6);
        bubble.moveTo(8, 23);
        bubble.lineTo(6, 30);
        bubble.lineTo(15, 23);
        // The tail starts at y 23, just inside the bubble's lower edge at 24 (3 + 21), so the
        // shapes overlap. Merging them gives one outline; otherwise the pen would also draw the
        // edge between bubble and tail.
        painter.drawPath(bubble.simplified());
        mark = QStringLiteral("i");
        break;
    }
    default: {
        painter.setBrush(QColor(210, 30, 30));
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // The half step of 22.5 degrees gives the octagon flat sides: corner 0 lies near
            // (29.4, 21.5) and corner 7 near (29.4, 10.5), which makes an upright right side. The
            // radius of 14.5 leaves room for the pen inside the 32-pixel square.
            const double a = (22.5 + 45.0 * i) * 3.14159265358979 / 180.0;
            octagon << QPointF(16 + 14.5 * std::cos(a), 16 + 14.5 * std::sin(a));
        }
        painter.drawPolygon(octagon);
        break;
    }
    }
    painter.setPen(markColour);
    // The text box is 22 high, so the mark is centred at y 13 in the bubble, whose body runs from
    // 3 to 24, and at y 17 in the other two shapes.
    painter.drawText(QRectF(0, index == LumoGLGraphics::NoteIcon ? 2 : 6, 32, 22), Qt::AlignCenter, mark);
}

}  // namespace

// White leaves a texture's colours as they are when GL multiplies the two. private_color is not
// touched, so EndOwnColours can restore it. The two calls must be paired with the same flag: Bind
// does not resend the colour of a current object, and later shapes would come out white.
void LumoGLGraphics::BeginOwnColours(bool useColour)
{
    if (!useColour)
        Gl().Color3ubv(kOpaqueWhite);
}

void LumoGLGraphics::EndOwnColours(bool useColour)
{
    if (!useColour)
        Gl().Color4ubv(private_color.Bytes());
}

// The lookup comes before the permission test, so a picture already stored is still drawn from the
// cache when CachePictures is off or the cache is full. On nullptr the caller makes a texture of
// its own.
std::shared_ptr<LumoGLPicture> LumoGLGraphics::CachedTexture(const PicturePtr& pic)
{
    LumoGLTextureCache& cache = private_cache();
    if (std::shared_ptr<LumoGLPicture> found = cache.FindPicture(pic))
        return found;
    if (!private_cache_may_add(CacheKind::Picture))
        return nullptr;
    std::shared_ptr<LumoGLPicture> texture = MakeClampedTexture(pic);
    cache.StorePicture(pic, texture);
    return texture;
}

// The other DrawPicture overloads, for pictures and textures alike, end up here.
void LumoGLGraphics::DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width,
                                 float height, float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                                 double angle, bool useColour)
{
    if (!pic)
        throw NilObjectException();
    // Must precede BeginOwnColours, because a full Bind sends private_color and would overwrite
    // the white.
    Bind();
    BeginOwnColours(useColour);
    pic->Draw(x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, angle);
    EndOwnColours(useColour);
}

void LumoGLGraphics::DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width,
                                 float height, float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                                 bool useColour)
{
    DrawPicture(pic, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, 0.0, useColour);
}

void LumoGLGraphics::DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, double angle,
                                 bool useColour)
{
    if (!pic)
        throw NilObjectException();
    const auto w = float(pic->Width());
    const auto h = float(pic->Height());
    DrawPicture(pic, x, y, w, h, 0, 0, w, h, angle, useColour);
}

void LumoGLGraphics::DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, bool useColour)
{
    DrawPicture(pic, x, y, 0.0, useColour);
}

// The size serves as destination and source at once. Width and height 32 on a 64 × 64 texture show
// its top-left quarter unscaled, whereas the matching Picture overload squeezes the whole picture
// into 32 × 32.
void LumoGLGraphics::DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width,
                                 float height, double angle, bool useColour)
{
    DrawPicture(pic, x, y, width, height, 0, 0, width, height, angle, useColour);
}

void LumoGLGraphics::DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width,
                                 float height, bool useColour)
{
    DrawPicture(pic, x, y, width, height, 0.0, useColour);
}

void LumoGLGraphics::DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::int32_t sourceX, std::int32_t sourceY,
                                 std::int32_t sourceWidth, std::int32_t sourceHeight, double angle, bool useColour)
{
    if (!pic)
        throw NilObjectException();
    if (width == kOmitted)
        width = pic->Width();
    if (height == kOmitted)
        height = pic->Height();
    // Uses the width settled above, so the order matters. For a picture 100 wide, a given width of
    // 50 with the source width omitted draws 50 source pixels unscaled; with both omitted, all
    // 100.
    if (sourceWidth == kOmitted)
        sourceWidth = width;
    if (sourceHeight == kOmitted)
        sourceHeight = height;
    std::shared_ptr<LumoGLPicture> texture = CachedTexture(pic);
    if (!texture) {
        // Not to be cached: only the part drawn, at no more than the size drawn, becomes a
        // texture for this draw.
        const std::int32_t q = std::min(width, sourceWidth);
        const std::int32_t r = std::min(height, sourceHeight);
        // No image can be made at such a size, so the call ends before anything is bound.
        if (q <= 0 || r <= 0)
            return;
        PicturePtr source = pic;
        // When neither side is smaller than the picture, the picture itself becomes the texture
        // and the source rectangle stays valid for it.
        if (q < pic->Width() || r < pic->Height()) {
            source = ReducedCopy(*pic, QRect(sourceX, sourceY, sourceWidth, sourceHeight), q, r);
            // The copy holds just the wanted part, so the source is restated in its terms. Source
            // (40, 10, 200, 100) drawn at 50 × 50 becomes (0, 0, 50, 50).
            sourceX = sourceY = 0;
            sourceWidth = q;
            sourceHeight = r;
        }
        texture = MakeClampedTexture(source);
    }
    DrawPicture(texture, float(x), float(y), float(width), float(height), float(sourceX), float(sourceY),
                float(sourceWidth), float(sourceHeight), angle, useColour);
}

void LumoGLGraphics::DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::int32_t sourceX, std::int32_t sourceY,
                                 std::int32_t sourceWidth, std::int32_t sourceHeight, bool useColour)
{
    DrawPicture(pic, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, 0.0, useColour);
}

void LumoGLGraphics::DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::int32_t sourceX, std::int32_t sourceY,
                                 std::int32_t sourceWidth, std::int32_t sourceHeight)
{
    DrawPicture(pic, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, 0.0, false);
}

void LumoGLGraphics::DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, double angle, bool useColour)
{
    if (!pic)
        throw NilObjectException();
    DrawPicture(pic, x, y, pic->Width(), pic->Height(), 0, 0, pic->Width(), pic->Height(), angle, useColour);
}

void LumoGLGraphics::DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, bool useColour)
{
    DrawPicture(pic, x, y, 0.0, useColour);
}

// Here the source is the picture's full size, not the omitted marker, which would have made it
// follow the destination and crop instead of scale.
void LumoGLGraphics::DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, double angle, bool useColour)
{
    if (!pic)
        throw NilObjectException();
    DrawPicture(pic, x, y, width, height, 0, 0, pic->Width(), pic->Height(), angle, useColour);
}

void LumoGLGraphics::DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, bool useColour)
{
    DrawPicture(pic, x, y, width, height, 0.0, useColour);
}

void LumoGLGraphics::TilePicture(const PicturePtr& pic, float x, float y, float width, float height, float offsetX,
                                 float offsetY, bool useColour)
{
    if (!pic)
        throw NilObjectException();
    // Bound before a texture may be built, so this object's context is current by then.
    Bind();
    std::shared_ptr<LumoGLPicture> texture = CachedTexture(pic);
    if (!texture) {
        PicturePtr source = pic;
        if (width < float(pic->Width()) || height < float(pic->Height())) {
            // The picture's top-left part, as much of it as the rectangle shows, unscaled.
            const int w = std::clamp(std::int32_t(width), 1, pic->Width());
            // Each side is limited separately: a 500 × 20 rectangle over a 64 × 64 picture takes
            // 64 × 20 and still repeats across. The lower limit of 1 keeps a side such as 0.5, cut
            // to 0 by the conversion, from asking for an empty copy.
            const int h = std::clamp(std::int32_t(height), 1, pic->Height());
            // Source and target sizes are equal, so ReducedCopy only crops.
            source = ReducedCopy(*pic, QRect(0, 0, w, h), w, h);
        }
        texture = MakeClampedTexture(source);
    }
    TilePicture(texture, x, y, width, height, offsetX, offsetY, useColour);
}

void LumoGLGraphics::TilePicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width,
                                 float height, float offsetX, float offsetY, bool useColour)
{
    if (!pic)
        throw NilObjectException();
    Bind();
    BeginOwnColours(useColour);
    pic->Tile(x, y, width, height, offsetX, offsetY);
    EndOwnColours(useColour);
}

// An omitted size means the full rectangle and is not shortened by x or y. The row handed on is
// the region's lowest: with context height 600, Top 50, y 10 and height 100 it is 440.
std::shared_ptr<LumoGLPicture> LumoGLGraphics::GetLumoGLPicture(std::int32_t x, std::int32_t y, std::int32_t width,
                                                                std::int32_t height)
{
    if (!private_context)
        throw NilObjectException();
    if (width == kOmitted)
        width = private_rect.Width;
    if (height == kOmitted)
        height = private_rect.Height;
    // Into GL's bottom-up window coordinates: the pixel at (x, y) is the one RGBAPixel reads.
    return private_context->GetLumoGLPicture(private_rect.Left + x,
                                             private_context->Height() - private_rect.Top - y - height, width, height);
}

PicturePtr LumoGLGraphics::GetPicture(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    return GetLumoGLPicture(x, y, width, height)->GetPicture();
}

// An empty slot means that icon has not been built yet.
std::array<std::shared_ptr<LumoGLPicture>, 3>& LumoGLGraphics::private_icons()
{
    // Made on first use and kept for the run.
    static std::array<std::shared_ptr<LumoGLPicture>, 3> icons;
    return icons;
}

void LumoGLGraphics::private_build_icon_texture(std::int32_t index)
{
    // at() throws for an index outside 0 to 2. The entry is a reference, so the assignment at the
    // end fills the shared slot.
    std::shared_ptr<LumoGLPicture>& entry = private_icons().at(std::size_t(index));
    if (entry)
        return;
    // Drawn over black and over white: where the two differ the icon lets the ground through,
    // and by how much gives the mask's grey.
    auto overBlack = Picture::Create(32, 32);
    // Only the black ground is filled here; overWhite is used as Create delivers it, and the mask
    // relies on that being white.
    overBlack->Image().fill(QColor(0, 0, 0));
    auto overWhite = Picture::Create(32, 32);
    for (const PicturePtr& pic : {overBlack, overWhite}) {
        // Each painter ends with its pass, so the drawing is complete before the pixels are read
        // below.
        QPainter painter(&pic->Image());
        PaintIcon(painter, index);
    }
    QImage& mask = *overBlack->Mask(true);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb j = overBlack->Image().pixel(x, y);
            const QRgb k = overWhite->Image().pixel(x, y);
            // An opaque pixel looks the same on both grounds and gives 0; an untouched one gives
            // 255 - 0 = 255. A half-covered edge gives about 127. Black in the mask therefore
            // means solid and white means clear.
            const int o = std::clamp(std::max({qRed(k) - qRed(j), qGreen(k) - qGreen(j), qBlue(k) - qBlue(j)}), 0, 255);
            mask.setPixel(x, y, qRgb(o, o, o));
        }
    }
    // The format needs an alpha channel for the clear parts to survive in the texture.
    entry = std::make_shared<LumoGLPicture>(overBlack, LumoGLPixelFormat::RGBA);
}

// Binding first makes a context current for the first build; later calls find the slot filled and
// go straight to drawing. The index selects both the slot and the artwork in PaintIcon, so the two
// must keep the same numbering.
void LumoGLGraphics::DrawIcon(std::int32_t index, std::int32_t x, std::int32_t y, bool useColour)
{
    Bind();
    private_build_icon_texture(index);
    DrawPicture(private_icons()[std::size_t(index)], float(x), float(y), 0.0, useColour);
}

void LumoGLGraphics::DrawCautionIcon(std::int32_t x, std::int32_t y, bool useColour)
{
    DrawIcon(CautionIcon, x, y, useColour);
}

void LumoGLGraphics::DrawNoteIcon(std::int32_t x, std::int32_t y, bool useColour) { DrawIcon(NoteIcon, x, y, useColour); }

void LumoGLGraphics::DrawStopIcon(std::int32_t x, std::int32_t y, bool useColour) { DrawIcon(StopIcon, x, y, useColour); }
