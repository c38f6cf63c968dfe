/*
 * Works out the sleigh's next coordinate for a key press or a scroll, holding no state: every
 * function takes the current position and answers the new one, which the caller has to store.
 */
#include "game/Steering.h"

#include "common/GlobalMethods.h"

namespace Steering {

namespace {

float BottomLimit(float scrollY, std::int32_t viewHeight, std::int32_t sleighHeight)
{
    return float(viewHeight) + scrollY - float(sleighHeight);
}

}  // namespace

float Up(float y, float scrollY)
{
    const float moved = float(GlobalMethods::ToInt32(double(y) - kStep));
    return moved < scrollY ? scrollY : moved;
}

float Down(float y, float scrollY, std::int32_t viewHeight, std::int32_t sleighHeight)
{
    // Moves first, then clamps: at scroll 1000, view height 600 and sleigh height 80 the limit is
    // 1520, so 1515 becomes 1525 and then 1520.
    const float moved = float(GlobalMethods::ToInt32(double(y) + kStep));
    const float limit = BottomLimit(scrollY, viewHeight, sleighHeight);
    return moved > limit ? limit : moved;
}

float Left(float x)
{
    const float moved = float(GlobalMethods::ToInt32(double(x) - kStep));
    return moved < 0 ? 0 : moved;
}

float Right(float x, std::int32_t viewWidth, std::int32_t sleighWidth)
{
    const float moved = float(GlobalMethods::ToInt32(double(x) + kStep));
    const float limit = float(viewWidth - sleighWidth);
    return moved > limit ? limit : moved;
}

float KeepAboveBottom(float y, float scrollY, std::int32_t viewHeight, std::int32_t sleighHeight)
{
    // The limit is converted first, so a pushed sleigh lands on a whole coordinate.
    const float limit = float(GlobalMethods::ToInt32(BottomLimit(scrollY, viewHeight, sleighHeight)));
    return y > limit ? limit : y;
}

}  // namespace Steering
