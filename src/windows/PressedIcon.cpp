#include "windows/PressedIcon.h"

#include "platform/RuntimeException.h"

#include <QColor>
#include <algorithm>
#include <array>

namespace PressedIcon {
namespace {

// A pixel's tint depends on its grey value alone: the 256 tints are worked out once, and each
// pixel only looks its own up.
std::array<QRgb, 256> Tints(double hue, double saturation, double lightness)
{
    const float h = static_cast<float>(std::clamp(hue, 0.0, 1.0));
    const float s = static_cast<float>(std::clamp(saturation, 0.0, 1.0));
    const double l = std::clamp(lightness, 0.0, 1.0);
    std::array<QRgb, 256> tints{};
    for (int value = 0; value < 256; ++value)
        tints[value] = QColor::fromHslF(h, s, static_cast<float>(value / 255.0 * l)).rgb() & RGB_MASK;
    return tints;
}

}  // namespace

QImage BlueChannel(const QImage& source)
{
    QImage result = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int blue = qBlue(line[x]);
            line[x] = qRgba(blue, blue, blue, qAlpha(line[x]));
        }
    }
    return result;
}

QImage Colorize(const QImage& grey, double hue, double saturation, double lightness)
{
    QImage result = grey.convertToFormat(QImage::Format_ARGB32);
    const std::array<QRgb, 256> tints = Tints(hue, saturation, lightness);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = tints[qGray(line[x])] | (line[x] & ~RGB_MASK);
    }
    return result;
}

PicturePtr MakePressed(const PicturePtr& source)
{
    if (!source)
        throw NilObjectException(QStringLiteral("The button has no picture to press."));
    // BlueChannel and Colorize in one pass over the pixels (the buttons ask for their pressed
    // pictures when first drawn): the grey of a pixel whose channels all hold its blue is that
    // blue, so the blue picks the tint.
    const QImage composed = source->ComposedImage();
    QImage pressed(composed.size(), QImage::Format_ARGB32);
    const std::array<QRgb, 256> tints = Tints(kHue, kSaturation, kLightness);
    for (int y = 0; y < composed.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(composed.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(pressed.scanLine(y));
        for (int x = 0; x < composed.width(); ++x)
            to[x] = tints[qBlue(from[x])] | (from[x] & ~RGB_MASK);
    }
    return std::make_shared<Picture>(std::move(pressed));
}

}  // namespace PressedIcon
