#pragma once

#include <cstdint>

// What a touching pair of sprites means to the game, told by their collision group and drawing
// priority: a landed present on a house is delivered, a plane on the sleigh crashes it. The
// collision pass may report a pair in either order (without planes a house comes before the
// present), so both orders are read.
namespace CollisionRule {

struct SpriteFacts {
    std::int32_t group;
    std::int32_t priority;
    bool landedPresent;  // shows picPresent5
};

enum class Action {
    None,
    Deliver,  // the present is first or second as presentIsFirst says; the other is the house
    Crash,
};

struct Decision {
    Action action;
    bool presentIsFirst;
};

// bannerOrStopped: the game does not run, or a banner is shown: every pair is ignored.
// godMode: frames of invulnerability left; a plane crashes the sleigh only at 0.
Decision Decide(const SpriteFacts& first, const SpriteFacts& second, std::int32_t godMode, bool bannerOrStopped);

}  // namespace CollisionRule
