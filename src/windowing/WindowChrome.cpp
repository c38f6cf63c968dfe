/*
 * Stateless helpers that edit and test single bits of a style mask and turn toolbar mode numbers
 * into Qt values.
 */
#include "windowing/WindowChrome.h"

namespace WindowChrome {

std::int32_t WithStyleBit(std::int32_t mask, std::int32_t bit, bool on)
{
    // With mask 10, clearing bit 8 leaves 2, and setting bit 4 gives 14.
    return on ? (mask | bit) : (mask & ~bit);
}

bool HasStyleBit(std::int32_t mask, std::int32_t bit)
{
    return (mask & bit) != 0;
}

Qt::ToolButtonStyle ToolButtonStyleForDisplayMode(std::int32_t mode)
{
    switch (mode) {
    case 1:
        return Qt::ToolButtonTextUnderIcon;
    case 2:
        return Qt::ToolButtonIconOnly;
    case 3:
        return Qt::ToolButtonTextOnly;
    default:
        return Qt::ToolButtonFollowStyle;
    }
}

QSize IconSizeForSizeMode(std::int32_t mode)
{
    return mode == 2 ? QSize(24, 24) : QSize(32, 32);
}

}  // namespace WindowChrome
