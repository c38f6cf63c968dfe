#include "windows/PressedIcon.h"

#include "platform/RuntimeException.h"

#include <QColor>
#include <algorithm>
#include <array>

namespace PressedIcon {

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
    const float h = static_cast<float>(std::clamp(hue, 0.0, 1.0));
    const float s = static_cast<float>(std::clamp(saturation, 0.0, 1.0));
    const double l = std::clamp(lightness, 0.0, 1.0);
    // A pixel's tint depends on its grey value alone: the 256 tints are worked out once, and
    // each pixel only looks its own up.
    std::array<QRgb, 256> tints{};
    for (int value = 0; value < 256; ++value)
        tints[value] = QColor::fromHslF(h, s, static_cast<float>(value / 255.0 * l)).rgb() & RGB_MASK;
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
    return std::make_shared<Picture>(
        Colorize(BlueChannel(source->ComposedImage()), kHue, kSaturation, kLightness));
}

}  // namespace PressedIcon
