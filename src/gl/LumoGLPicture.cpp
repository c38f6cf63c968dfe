#include "gl/LumoGLPicture.h"

#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLException.h"
#include "platform/RuntimeException.h"

#include <QImage>

#include <cmath>
#include <cstring>

namespace {

// Whether the picture shows see-through white: Transparent 1 and at least one pure white pixel.
bool UsesTransparentWhite(const Picture& pic)
{
    if (pic.Transparent != 1)
        return false;
    const QImage rgb = pic.Image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                return true;
    }
    return false;
}

int BytesPerPixel(LumoGLPixelFormat format)
{
    switch (format) {
    case LumoGLPixelFormat::Alpha:
    case LumoGLPixelFormat::Luminance:
        return 1;
    case LumoGLPixelFormat::LuminanceAlpha:
        return 2;
    case LumoGLPixelFormat::RGB:
        return 3;
    case LumoGLPixelFormat::RGBA:
        return 4;
    }
    return 0;
}

}  // namespace

LumoGLPictureOptions LumoGLPicture::DefaultOptions()
{
    LumoGLPictureOptions options;
    options.WrapX = std::uint32_t(LumoGLWrapMode::Clamp);
    options.WrapY = std::uint32_t(LumoGLWrapMode::Clamp);
    options.Upscaling = std::uint32_t(LumoGLScalingMode::Nearest);
    options.Downscaling = std::uint32_t(LumoGLScalingMode::Linear);
    return options;
}

LumoGLPicture::LumoGLPicture(const PicturePtr& pic, LumoGLPixelFormat format, const LumoGLPictureOptions& options)
{
    if (!pic)
        throw NilObjectException();
    Load(pic->ComposedImage(), format, options);
}

LumoGLPicture::LumoGLPicture(const PicturePtr& pic, LumoGLPixelFormat format)
    : LumoGLPicture(pic, format, DefaultOptions())
{
}

LumoGLPicture::LumoGLPicture(const PicturePtr& pic, const LumoGLPictureOptions& options)
{
    const bool withAlpha = LumoGL::private_has_mask(pic) || UsesTransparentWhite(*pic);
    Load(pic->ComposedImage(), withAlpha ? LumoGLPixelFormat::RGBA : LumoGLPixelFormat::RGB, options);
}

LumoGLPicture::LumoGLPicture(LumoGLContext& context, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, const LumoGLPictureOptions& options)
{
    context.Bind();
    std::vector<std::uint8_t> rows(std::size_t(width) * 3 * std::size_t(height));
    Gl().PixelStorei(GlConstants::kPackAlignment, 1);
    Gl().ReadPixels(x, y, width, height, GlConstants::kRGB, GlConstants::kUnsignedByte, rows.data());
    // GL delivers the bottom row first.
    QImage image(width, height, QImage::Format_ARGB32);
    for (std::int32_t row = 0; row < height; ++row) {
        const std::uint8_t* source = rows.data() + std::size_t(height - 1 - row) * std::size_t(width) * 3;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (std::int32_t column = 0; column < width; ++column, source += 3)
            target[column] = qRgb(source[0], source[1], source[2]);
    }
    Load(image, LumoGLPixelFormat::RGB, options);
}

void LumoGLPicture::Load(const QImage& argb, LumoGLPixelFormat format, const LumoGLPictureOptions& options)
{
    const int bytesPerPixel = BytesPerPixel(format);
    if (bytesPerPixel == 0)
        throw LumoGLException(QStringLiteral("Unsupported image format"));
    private_width = std::uint32_t(argb.width());
    private_height = std::uint32_t(argb.height());
    private_actual_width = LumoGL::private_round_to_power_of_two(private_width);
    private_actual_height = LumoGL::private_round_to_power_of_two(private_height);
    const bool fits = private_actual_width == private_width && private_actual_height == private_height;
    private_padded = !options.Stretch && !fits;

    QImage texels(int(private_actual_width), int(private_actual_height), QImage::Format_ARGB32);
    texels.fill(Qt::transparent);
    const QImage source = argb.convertToFormat(QImage::Format_ARGB32);
    if (options.Stretch && !fits)
        texels = source.scaled(texels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        for (int y = 0; y < source.height(); ++y)
            std::memcpy(texels.scanLine(y), source.constScanLine(y), std::size_t(source.width()) * 4);

    private_data.assign(std::size_t(private_actual_width) * private_actual_height * std::size_t(bytesPerPixel), 0);
    std::uint8_t* out = private_data.data();
    for (int y = 0; y < texels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(texels.constScanLine(y));
        for (int x = 0; x < texels.width(); ++x) {
            const QRgb p = row[x];
            switch (format) {
            case LumoGLPixelFormat::RGB:
                *out++ = std::uint8_t(qRed(p)), *out++ = std::uint8_t(qGreen(p)), *out++ = std::uint8_t(qBlue(p));
                break;
            case LumoGLPixelFormat::RGBA:
                *out++ = std::uint8_t(qRed(p)), *out++ = std::uint8_t(qGreen(p)), *out++ = std::uint8_t(qBlue(p));
                *out++ = std::uint8_t(qAlpha(p));
                break;
            case LumoGLPixelFormat::Alpha:
                // Black ink opaque, white ground clear.
                *out++ = std::uint8_t(255 - qRed(p));
                break;
            case LumoGLPixelFormat::Luminance:
                *out++ = std::uint8_t(qRed(p));
                break;
            case LumoGLPixelFormat::LuminanceAlpha:
                *out++ = std::uint8_t(qRed(p)), *out++ = std::uint8_t(qAlpha(p));
                break;
            }
        }
    }
    private_format = format;
    private_mipmapped = options.Mipmapped;
    private_wrapx = LumoGLWrapMode(options.WrapX);
    private_wrapy = LumoGLWrapMode(options.WrapY);
    private_upscaling = LumoGLScalingMode(options.Upscaling);
    private_downscaling = LumoGLScalingMode(options.Downscaling);
}

LumoGLPicture::~LumoGLPicture()
{
    LumoGLContext* current = LumoGLContext::Bound();
    for (const auto& [handle, name] : private_ids_by_context) {
        if (current && current->Handle() == handle)
            Gl().DeleteTextures(1, &name);
        else if (LumoGL::IsLiveContext(handle))
            LumoGL::QueueDeletedTexture(handle, name);
        // A context that is gone took its names with it.
    }
}

std::uint32_t LumoGLPicture::NameIn(std::uint32_t contextHandle) const
{
    const auto entry = private_ids_by_context.find(contextHandle);
    return entry == private_ids_by_context.end() ? 0 : entry->second;
}

void LumoGLPicture::Bind()
{
    LumoGLContext* context = LumoGLContext::Bound();
    if (!context)
        return;
    const std::uint32_t key = context->Handle();
    const auto entry = private_ids_by_context.find(key);
    if (entry != private_ids_by_context.end()) {
        Gl().BindTexture(GlConstants::kTexture2D, entry->second);
    } else {
        std::uint32_t name = 0;
        Gl().GenTextures(1, &name);
        Gl().BindTexture(GlConstants::kTexture2D, name);
        Gl().PixelStorei(GlConstants::kUnpackAlignment, 1);
        const auto format = std::uint32_t(private_format);
        if (private_mipmapped &&
            Gl().Build2DMipmaps(GlConstants::kTexture2D, std::int32_t(format), std::int32_t(private_actual_width),
                                std::int32_t(private_actual_height), format, GlConstants::kUnsignedByte,
                                private_data.data()) != 0)
            private_mipmapped = false;
        if (!private_mipmapped)
            Gl().TexImage2D(GlConstants::kTexture2D, 0, std::int32_t(format), std::int32_t(private_actual_width),
                            std::int32_t(private_actual_height), 0, format, GlConstants::kUnsignedByte,
                            private_data.data());
        private_ids_by_context[key] = name;
    }
    ApplyParameters();
    context->SetTexture(shared_from_this());
}

std::int32_t LumoGLPicture::MinFilter() const
{
    if (!private_mipmapped)
        return std::int32_t(private_downscaling);
    return std::int32_t(private_downscaling == LumoGLScalingMode::Linear ? GlConstants::kLinearMipmapLinear
                                                                         : GlConstants::kNearestMipmapLinear);
}

void LumoGLPicture::ApplyParameters()
{
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMinFilter, MinFilter());
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMagFilter, std::int32_t(private_upscaling));
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapS, std::int32_t(private_wrapx));
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapT, std::int32_t(private_wrapy));
}

bool LumoGLPicture::IsBoundTexture() const
{
    const LumoGLContext* context = LumoGLContext::Bound();
    return context && context->Texture().get() == this;
}

void LumoGLPicture::SetWrapX(LumoGLWrapMode mode)
{
    private_wrapx = mode;
    if (IsBoundTexture())
        Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapS, std::int32_t(mode));
}

void LumoGLPicture::SetWrapY(LumoGLWrapMode mode)
{
    private_wrapy = mode;
    if (IsBoundTexture())
        Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapT, std::int32_t(mode));
}

void LumoGLPicture::SetUpscaling(LumoGLScalingMode mode)
{
    private_upscaling = mode;
    if (IsBoundTexture())
        Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMagFilter, std::int32_t(mode));
}

void LumoGLPicture::SetDownscaling(LumoGLScalingMode mode)
{
    private_downscaling = mode;
    if (!IsBoundTexture())
        return;
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMinFilter, MinFilter());
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMagFilter, std::int32_t(private_upscaling));
}

void LumoGLPicture::Draw(float x, float y, float width, float height, float sourceX, float sourceY,
                         float sourceWidth, float sourceHeight, double angle)
{
    double s0 = double(sourceX) / private_width;
    double s1 = s0 + double(sourceWidth) / private_width;
    double t0 = double(sourceY) / private_height;
    double t1 = t0 + double(sourceHeight) / private_height;
    if (private_padded) {
        const double sx = double(private_width) / private_actual_width;
        const double sy = double(private_height) / private_actual_height;
        s0 *= sx, s1 *= sx, t0 *= sy, t1 *= sy;
    }
    LumoGLContext* context = LumoGLContext::Bound();
    if (!context)
        return;
    context->SetTexture(shared_from_this());
    const bool rotated = std::abs(angle) > 0.0001;
    if (rotated) {
        const float cx = x + float(std::int32_t(width) / 2);
        const float cy = y + float(std::int32_t(height) / 2);
        Gl().PushMatrix();
        Gl().Translatef(cx, cy, 0);
        Gl().Rotatef(float(angle * 57.2957795), 0, 0, 1);
        Gl().Translatef(-cx, -cy, 0);
    }
    const float right = x + width;
    const float bottom = y + height;
    Gl().Begin(GlConstants::kQuads);
    Gl().TexCoord2d(s0, t0), Gl().Vertex2d(x, y);
    Gl().TexCoord2d(s1, t0), Gl().Vertex2d(right, y);
    Gl().TexCoord2d(s1, t1), Gl().Vertex2d(right, bottom);
    Gl().TexCoord2d(s0, t1), Gl().Vertex2d(x, bottom);
    Gl().End();
    if (rotated)
        Gl().PopMatrix();
}

void LumoGLPicture::Draw(float x, float y, double angle)
{
    Draw(x, y, float(private_width), float(private_height), 0, 0, float(private_width), float(private_height), angle);
}

void LumoGLPicture::Draw(float x, float y, float width, float height, double angle)
{
    Draw(x, y, width, height, 0, 0, width, height, angle);
}
