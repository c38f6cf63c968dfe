/*
 * Packs a picture, or a block read from the framebuffer, into the pixel bytes of a GL format, and
 * unpacks those bytes into a picture with a mask. Construct first brings the picture to
 * power-of-two sides by padding or stretching, then encodes it. A framebuffer block is stored
 * directly when its sides already fit; otherwise it is decoded and sent through Construct. One
 * pair of sizes keeps what was asked for and the other what the block holds, so they can differ.
 * GetPicture decodes on first use, keeps the result, and hands out copies cut to the size asked
 * for.
 */
#include "gl/LumoGLPicture.h"

#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLException.h"
#include "platform/RuntimeException.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

// The alpha byte is masked off, so a fully clear white pixel counts as white too.
bool IsPureWhite(QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }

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
    // Reached by a number outside the enumeration, which a cast can produce. CheckedBytesPerPixel
    // turns this 0 into an exception.
    return 0;
}

int CheckedBytesPerPixel(LumoGLPixelFormat format)
{
    const int bytes = BytesPerPixel(format);
    if (bytes == 0)
        throw LumoGLException(QStringLiteral("Unsupported image format"));
    return bytes;
}

QImage AsArgb(const QImage& image)
{
    // The callers read rows as 32-bit QRgb values, which needs this format. An image already in it
    // is passed on without copying its pixels.
    return image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// Draws the source into the target's top-left corner at width × height, replacing what was
// there (alpha included), scaled smoothly when the sizes differ.
void DrawScaled(const QImage& source, QImage& target, int width, int height)
{
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (source.width() == width && source.height() == height)
        painter.drawImage(QPoint(0, 0), source);
    else
        painter.drawImage(QPoint(0, 0),
                          source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Whether the picture's own pixels carry alpha below opaque (a loaded PNG can; the drawing
// code treats such pixels as see-through like the mask's).
bool HasOwnAlpha(const Picture& pic)
{
    const QImage& image = pic.Image();
    // Spares the conversion and the scan for images that cannot hold alpha at all.
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = AsArgb(image);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}

bool HasPureWhite(const Picture& pic)
{
    const QImage argb = AsArgb(pic.Image());
    // Bottom row up, each from the right: only whether one exists matters.
    for (int y = argb.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = argb.width() - 1; x >= 0; --x)
            if (IsPureWhite(row[x]))
                return true;
    }
    return false;
}

}  // namespace

LumoGLPictureOptions LumoGLPicture::DefaultOptions()
{
    LumoGLPictureOptions options;
    // The options carry the modes as plain numbers, and TakeOptions casts them back. Fields not
    // set here keep the defaults of the structure.
    options.WrapX = std::uint32_t(LumoGLWrapMode::Clamp);
    options.WrapY = std::uint32_t(LumoGLWrapMode::Clamp);
    options.Upscaling = std::uint32_t(LumoGLScalingMode::Nearest);
    options.Downscaling = std::uint32_t(LumoGLScalingMode::Linear);
    return options;
}

LumoGLPicture::LumoGLPicture(const PicturePtr& pic, LumoGLPixelFormat format, const LumoGLPictureOptions& options)
{
    Construct(pic, format, options);
}

LumoGLPicture::LumoGLPicture(const PicturePtr& pic, LumoGLPixelFormat format)
    : LumoGLPicture(pic, format, DefaultOptions())
{
}

LumoGLPicture::LumoGLPicture(const PicturePtr& pic, const LumoGLPictureOptions& options)
{
    LumoGLPixelFormat format = LumoGLPixelFormat::RGB;
    // The fourth byte is spent only when some pixel can be see-through. A picture with Transparent
    // at 1 but no pure white pixel stays RGB, because its alpha would come out as 255 everywhere.
    if (LumoGL::private_has_mask(pic) || HasOwnAlpha(*pic))
        format = LumoGLPixelFormat::RGBA;
    else if (pic->Transparent == 1 && HasPureWhite(*pic))
        format = LumoGLPixelFormat::RGBA;
    Construct(pic, format, options);
}

namespace {

// Reads a block given in the context's own pixels, bottom row first, three bytes a pixel. On a
// scaled screen each of those pixels is one device pixel of the block GL holds for it.
void ReadFramebuffer(const LumoGLContext& context, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, std::vector<std::uint8_t>& into)
{
    // By default GL pads each row to a multiple of four bytes. A row of 5 pixels takes 15 bytes
    // here, and padding it to 16 would slant the image and run past the buffer.
    Gl().PixelStorei(GlConstants::kPackAlignment, 1);
    const double ratio = context.PixelRatio();
    if (ratio == 1.0) {
        Gl().ReadPixels(x, y, width, height, GlConstants::kRGB, GlConstants::kUnsignedByte, into.data());
        return;
    }
    const std::int32_t deviceWidth = context.DeviceLength(width);
    const std::int32_t deviceHeight = context.DeviceLength(height);
    // The block is read at device size first, since GL knows only device pixels, and is then
    // thinned out to the size asked for.
    std::vector<std::uint8_t> device(std::size_t(deviceWidth) * std::size_t(deviceHeight) * 3);
    Gl().ReadPixels(context.DeviceLength(x), context.DeviceLength(y), deviceWidth, deviceHeight, GlConstants::kRGB,
                    GlConstants::kUnsignedByte, device.data());
    for (std::int32_t row = 0; row < height; ++row) {
        // Takes the nearest device row at or below the scaled position: at a ratio of 1.5, row 3
        // reads device row 4. The minimum keeps the last rows inside the block when the device
        // height was rounded.
        const std::int32_t deviceRow = std::min(deviceHeight - 1, std::int32_t(row * ratio));
        for (std::int32_t column = 0; column < width; ++column) {
            const std::int32_t deviceColumn = std::min(deviceWidth - 1, std::int32_t(column * ratio));
            std::memcpy(into.data() + (std::size_t(row) * std::size_t(width) + std::size_t(column)) * 3,
                        device.data() + (std::size_t(deviceRow) * std::size_t(deviceWidth) + std::size_t(deviceColumn)) * 3,
                        3);
        }
    }
}

}  // namespace

LumoGLPicture::LumoGLPicture(LumoGLContext& context, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, const LumoGLPictureOptions& options)
{
    // The read takes its pixels from the bound context, so this must come before it.
    context.Bind();
    // A negative size would make GL refuse the read and the block's size meaningless.
    width = std::max(width, 0);
    height = std::max(height, 0);
    private_format = LumoGLPixelFormat::RGB;
    private_width = private_actual_width = std::uint32_t(width);
    private_height = private_actual_height = std::uint32_t(height);
    const std::size_t rowBytes = std::size_t(width) * 3;
    // The buffer needs its full size before the read, because GL writes straight into it.
    private_data.assign(rowBytes * std::size_t(height), 0);
    ReadFramebuffer(context, x, y, width, height, private_data);
    // GL delivers the bottom row first.
    std::vector<std::uint8_t> swap(rowBytes);
    // Swaps rows from the outside inward. With 5 rows, 0 trades with 4 and 1 with 3, and the
    // middle one stays in place.
    for (std::int32_t i = 0; i < height / 2; ++i) {
        std::uint8_t* top = private_data.data() + rowBytes * std::size_t(i);
        std::uint8_t* bottom = private_data.data() + rowBytes * std::size_t(height - 1 - i);
        std::memcpy(swap.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, swap.data(), rowBytes);
    }
    // A side that is not a power of two, such as 100 against 128, sends the block through
    // Construct to be padded or stretched.
    if (private_width < LumoGL::private_round_to_power_of_two(private_width) ||
        private_height < LumoGL::private_round_to_power_of_two(private_height)) {
        // GetPicture relies on the format, the sizes and the upright rows set above, so it can be
        // called only at this point.
        const PicturePtr captured = GetPicture();
        // The call above cached a picture decoded from the unpadded block. Dropping it makes the
        // next GetPicture decode the block that Construct stores.
        private_picture.reset();
        private_mask.reset();
        Construct(captured, LumoGLPixelFormat::RGB, options);
        return;
    }
    TakeOptions(options);
    private_padded = false;
}

void LumoGLPicture::Construct(const PicturePtr& pic, LumoGLPixelFormat format, const LumoGLPictureOptions& options)
{
    if (!pic)
        throw NilObjectException();
    // The size is taken from the picture as given, before it is fitted, because GetPicture later
    // cuts its result to these numbers.
    private_width = std::uint32_t(pic->Width());
    private_height = std::uint32_t(pic->Height());
    const PicturePtr fit = private_sanitise_picture(pic, options.Stretch);
    // A 100 by 64 picture becomes 128 by 64 and counts as padded. When stretched, the picture
    // covers the whole block and there is no padding to record.
    private_padded =
        !options.Stretch && (private_width < std::uint32_t(fit->Width()) || private_height < std::uint32_t(fit->Height()));
    private_copy_picture_data(*fit, format);
    TakeOptions(options);
}

void LumoGLPicture::TakeOptions(const LumoGLPictureOptions& options)
{
    // Stretch is not kept, since Construct has already used it to shape the block.
    private_mipmapped = options.Mipmapped;
    private_wrapx = LumoGLWrapMode(options.WrapX);
    private_wrapy = LumoGLWrapMode(options.WrapY);
    private_upscaling = LumoGLScalingMode(options.Upscaling);
    private_downscaling = LumoGLScalingMode(options.Downscaling);
}

PicturePtr LumoGLPicture::private_sanitise_picture(const PicturePtr& pic, bool stretch)
{
    if (!pic)
        throw NilObjectException();
    const int l = pic->Width();
    const int m = pic->Height();
    const int n = int(LumoGL::private_round_to_power_of_two(std::uint32_t(l)));
    const int o = int(LumoGL::private_round_to_power_of_two(std::uint32_t(m)));
    // A picture that already fits is returned itself and not as a copy, so callers must not alter
    // the result.
    if (l == n && m == o)
        return pic;
    // A new picture starts opaque white; the drawn area lands at its top-left corner.
    PicturePtr result = Picture::Create(n, o);
    // For a 100 by 50 picture the result is 128 by 64. Stretching draws over all of it, while
    // padding draws 100 by 50 and leaves the rest as it was filled.
    const int drawnWidth = stretch ? n : l;
    const int drawnHeight = stretch ? o : m;
    // Asked without creating one: the caller's picture stays as it is.
    if (const QImage* mask = std::as_const(*pic).Mask()) {
        QImage& resultMask = *result->Mask(true);
        // White in a mask means clear, so the padding outside the drawn area stays invisible.
        resultMask.fill(kWhite);
        DrawScaled(*mask, resultMask, drawnWidth, drawnHeight);
    } else if (pic->Transparent == 1) {
        // The see-through white becomes a mask in the picture's own geometry.
        const QImage colours = AsArgb(pic->Image());
        // The marks are made before scaling because smoothing blends white with its neighbours,
        // and the blended pixels would no longer count as pure white. Black marks the opaque
        // pixels.
        QImage marks(l, m, QImage::Format_ARGB32);
        marks.fill(kWhite);
        for (int y = m - 1; y >= 0; --y) {
            const auto* in = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(marks.scanLine(y));
            for (int x = l - 1; x >= 0; --x)
                if (!IsPureWhite(in[x]))
                    out[x] = kBlack;
        }
        QImage& resultMask = *result->Mask(true);
        resultMask.fill(kWhite);
        DrawScaled(marks, resultMask, drawnWidth, drawnHeight);
    }
    DrawScaled(AsArgb(pic->Image()), result->Image(), drawnWidth, drawnHeight);
    return result;
}

void LumoGLPicture::private_copy_picture_data(const Picture& pic, LumoGLPixelFormat format)
{
    // Raises for an unsupported format before any member is changed.
    const int bytesPerPixel = CheckedBytesPerPixel(format);
    const QImage image = AsArgb(pic.Image());
    // The mask is read at the image's own width and height as 32-bit pixels, so it must match the
    // image in both.
    const QImage* mask = pic.Mask();
    const int w = image.width();
    const int h = image.height();
    std::vector<std::uint8_t> block(std::size_t(w) * std::size_t(h) * std::size_t(bytesPerPixel));
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* maskRow = mask ? reinterpret_cast<const QRgb*>(mask->constScanLine(y)) : nullptr;
        // Each row is written at its own offset, so the block holds the top row first although the
        // loop runs upward.
        std::uint8_t* out = block.data() + std::size_t(y) * std::size_t(w) * std::size_t(bytesPerPixel);
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[x];
            // Alpha: the mask's (black opaque); else see-through white; else opaque; the
            // picture's own alpha multiplied in.
            int alpha = 255;
            // Only the mask's red channel is read, as the mask is taken to be grey: a value of 64
            // gives an alpha of 191.
            if (maskRow)
                alpha = 255 - qRed(maskRow[x]);
            else if (pic.Transparent == 1 && IsPureWhite(p))
                alpha = 0;
            // Either source can make a pixel fainter, but neither can undo the other. A mask alpha
            // of 200 with a pixel alpha of 128 gives 100.
            alpha = alpha * qAlpha(p) / 255;
            switch (format) {
            case LumoGLPixelFormat::RGB:
                *out++ = std::uint8_t(qRed(p)), *out++ = std::uint8_t(qGreen(p)), *out++ = std::uint8_t(qBlue(p));
                break;
            case LumoGLPixelFormat::RGBA:
                *out++ = std::uint8_t(qRed(p)), *out++ = std::uint8_t(qGreen(p)), *out++ = std::uint8_t(qBlue(p));
                *out++ = std::uint8_t(alpha);
                break;
            case LumoGLPixelFormat::Alpha:
                // Black ink opaque, white ground clear.
                *out++ = std::uint8_t(255 - qRed(p));
                break;
            case LumoGLPixelFormat::Luminance:
                *out++ = std::uint8_t(qRed(p));
                break;
            case LumoGLPixelFormat::LuminanceAlpha:
                *out++ = std::uint8_t(qRed(p));
                *out++ = std::uint8_t(maskRow ? 255 - qRed(maskRow[x]) : qAlpha(p));
                break;
            }
        }
    }
    // The bytes, their format and their size change together, because the decoder works out each
    // offset from all of them.
    private_data = std::move(block);
    private_format = format;
    private_actual_width = std::uint32_t(w);
    private_actual_height = std::uint32_t(h);
}

void LumoGLPicture::private_get_picture_from_data(PicturePtr& picture, PicturePtr& mask) const
{
    const int bytesPerPixel = CheckedBytesPerPixel(private_format);
    const int w = int(private_actual_width);
    const int h = int(private_actual_height);
    picture = Picture::Create(w, h);
    mask.reset();
    // Only these two formats store alpha beside the colour, so the others leave the mask null, and
    // GetPicture then returns a picture without one.
    const bool withAlpha = private_format == LumoGLPixelFormat::RGBA || private_format == LumoGLPixelFormat::LuminanceAlpha;
    if (withAlpha)
        mask = Picture::Create(w, h);
    for (int y = h - 1; y >= 0; --y) {
        auto* out = reinterpret_cast<QRgb*>(picture->Image().scanLine(y));
        auto* maskOut = withAlpha ? reinterpret_cast<QRgb*>(mask->Image().scanLine(y)) : nullptr;
        const std::uint8_t* in = private_data.data() + std::size_t(y) * std::size_t(w) * std::size_t(bytesPerPixel);
        for (int x = 0; x < w; ++x, in += bytesPerPixel) {
            switch (private_format) {
            case LumoGLPixelFormat::Alpha:
                // Reverses the ink rule of the encoder: a stored 200 becomes a grey of 55.
                out[x] = qRgb(255 - in[0], 255 - in[0], 255 - in[0]);
                break;
            case LumoGLPixelFormat::RGB:
                out[x] = qRgb(in[0], in[1], in[2]);
                break;
            case LumoGLPixelFormat::RGBA:
                out[x] = qRgb(in[0], in[1], in[2]);
                // The picture itself stays opaque and the alpha moves to the mask, turned over
                // again: a stored 191 becomes a mask value of 64.
                maskOut[x] = qRgb(255 - in[3], 255 - in[3], 255 - in[3]);
                break;
            case LumoGLPixelFormat::Luminance:
                out[x] = qRgb(in[0], in[0], in[0]);
                break;
            case LumoGLPixelFormat::LuminanceAlpha:
                out[x] = qRgb(in[0], in[0], in[0]);
                maskOut[x] = qRgb(255 - in[1], 255 - in[1], 255 - in[1]);
                break;
            }
        }
    }
}

PicturePtr LumoGLPicture::GetPicture()
{
    // Decoded once and kept. Code that replaces the block after this must also reset the picture
    // and the mask, as the framebuffer constructor does.
    if (!private_picture)
        private_get_picture_from_data(private_picture, private_mask);
    const int w = int(private_width);
    const int h = int(private_height);
    // The copy cuts off what lies beyond the size asked for and owns its pixels, so a caller can
    // draw on the result without changing the kept picture.
    PicturePtr result = std::make_shared<Picture>(private_picture->Image().copy(0, 0, w, h));
    if (private_mask)
        result->SetMask(private_mask->Image().copy(0, 0, w, h));
    return result;
}
