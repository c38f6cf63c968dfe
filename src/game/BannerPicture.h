#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

// The pictures of the game's text sprites: one line of bold text in near-white on a filled
// box, 3 pixels of room on every side, and where such a picture goes on the view.
namespace BannerPicture {

// 254, not 255: pure white is see-through on a sprite.
inline const QColor kTextColor{254, 254, 254};
// Room added to the text's width and height (half of it on each side).
inline constexpr std::int32_t kPadding = 6;
// The widest picture made: wider ones could not become a texture on common drivers. A longer
// text is cut at the right.
inline constexpr std::int32_t kMaxWidth = 8192;

// The text font: "Arial", bold, the size in pixels.
QFont Font(std::int32_t size);

// The picture's size for a text: its measured width + 6 (at most kMaxWidth) by its line
// height + 6.
QSize PictureSize(const QString& text, std::int32_t fontSize);

// A new picture of PictureSize filled with fill, the text drawn 3 pixels from the left with
// its line centred vertically.
PicturePtr Make(const QString& text, std::int32_t fontSize, const QColor& fill);

// The status line's top-left corner: one pixel right of and below the view's corner.
QPoint StatusLinePosition(float scrollY);
// A banner's top-left corner: centred on the view.
QPoint BannerPosition(std::int32_t surfaceWidth, std::int32_t surfaceHeight, float scrollY, const QSize& picture);
// The top of a banner or the status line whose picture was replaced (its x stays).
std::int32_t StatusLineTop(float scrollY);
std::int32_t BannerTop(std::int32_t surfaceHeight, float scrollY, std::int32_t pictureHeight);

}  // namespace BannerPicture
