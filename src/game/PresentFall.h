#pragma once

#include "platform/Picture.h"

#include <cstdint>

// A present's fall from the sleigh to the ground in five stages of four frames each, and the
// penalty when it lands on no house.
namespace PresentFall {

inline constexpr std::int32_t kFramesPerStage = 4;
inline constexpr std::int32_t kMissPenalty = 10;

// 1 to 5 for picPresent1 … picPresent5 (by identity), 0 for any other picture.
std::int32_t StageOf(const PicturePtr& picture);
// picPresent1 … picPresent5; nullptr outside 1 to 5.
PicturePtr StagePicture(std::int32_t stage);

// What one frame does to one present.
struct Present {
    std::int32_t stage;       // StageOf its picture
    float x;
    float y;
    std::int32_t group;       // 2 while it may collide, 0 once it has smashed
    std::int32_t skipCount;   // its iSkipPresentCount entry
};

enum class Event {
    None,     // counting frames, or nothing left to do
    Stage,    // shows its next picture and moved
    Landed,   // shows picPresent5 on its landing point
    Missed,   // smashed: sound, group 0, the penalty, the status line redrawn
};

// Counts the frame and, every fourth, moves the present to its next stage: halfway to the
// landing point for stages 2 to 4, exactly onto it for stage 5; four frames after landing an
// undelivered present misses, once.
Event Advance(Present& present, std::int32_t landingX, std::int32_t landingY);

// A present whose top edge is at or below the view's bottom edge leaves the map.
bool BelowView(float y, float scrollY, std::int32_t viewHeight);

}  // namespace PresentFall
