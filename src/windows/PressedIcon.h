#pragma once

#include "platform/Picture.h"

#include <QImage>

// The pressed look of the title window's picture buttons: the button's picture reduced to its
// blue channel and tinted blue, made once per picture.
namespace PressedIcon {

// The tint of a pressed button: hue, saturation and lightness, each from 0 to 1.
inline constexpr double kHue = 0.67;
inline constexpr double kSaturation = 1.0;
inline constexpr double kLightness = 0.78;

// A grey picture whose every pixel has the source pixel's blue value in all three channels;
// alpha is kept.
QImage BlueChannel(const QImage& source);

// Tints a grey picture: each pixel takes the given hue and saturation, and a lightness of its
// grey value (0 to 1) times the given lightness, so black stays black and white becomes the
// lightest tint. Alpha is kept.
QImage Colorize(const QImage& grey, double hue, double saturation, double lightness);

// The pressed picture of a button picture: BlueChannel, then Colorize with the tint above.
// The result carries the source's see-through parts (its mask and white-transparency folded
// into alpha), so the tint never fills what was clear. A missing picture raises
// NilObjectException.
PicturePtr MakePressed(const PicturePtr& source);

}  // namespace PressedIcon
