#pragma once

#include <QSize>
#include <Qt>
#include <cstdint>

// The window's boxes as bits of a style mask, and the toolbar's display and size modes.
namespace WindowChrome {

constexpr std::int32_t kCloseBoxBit = 2;
constexpr std::int32_t kMinimizeBoxBit = 4;
constexpr std::int32_t kResizeBoxBit = 8;

// The mask with the bit set (on) or cleared; the other bits stay.
std::int32_t WithStyleBit(std::int32_t mask, std::int32_t bit, bool on);
bool HasStyleBit(std::int32_t mask, std::int32_t bit);

// Toolbar display modes: 0 default, 1 icon and label, 2 icon only, 3 label only; any other
// value is kept as given and shown as the default.
Qt::ToolButtonStyle ToolButtonStyleForDisplayMode(std::int32_t mode);
// Toolbar size modes: 0 default and 1 regular give regular icons, 2 small ones.
QSize IconSizeForSizeMode(std::int32_t mode);

}  // namespace WindowChrome
