#pragma once

#include <cstdint>

// The sleigh's moves under the arrow and WASD keys, 10 pixels a key and frame, kept inside the
// view: its top edge on the view's top, its bottom edge on the view's bottom, its left edge at
// 0 and its right edge on the surface's right edge.
namespace Steering {

inline constexpr std::int32_t kStep = 10;

float Up(float y, float scrollY);
float Down(float y, float scrollY, std::int32_t viewHeight, std::int32_t sleighHeight);
float Left(float x);
float Right(float x, std::int32_t viewWidth, std::int32_t sleighWidth);
// After the scroll: a sleigh below the view's bottom edge is pushed up with it.
float KeepAboveBottom(float y, float scrollY, std::int32_t viewHeight, std::int32_t sleighHeight);

}  // namespace Steering
