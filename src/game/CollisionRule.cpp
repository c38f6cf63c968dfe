/*
 * Reads a touching pair of sprites through small group-and-priority tests and answers with the
 * action the pair calls for. The cases are tried in a fixed order: ignored pairs, a present with a
 * house or plane, then a plane with the sleigh. Nothing is stored here; the caller acts on the
 * decision.
 */
#include "game/CollisionRule.h"

namespace CollisionRule {

namespace {

bool IsPresent(const SpriteFacts& s) { return s.group == 2; }
bool IsHouseOrPlane(const SpriteFacts& s) { return s.group == 3; }
bool IsHouse(const SpriteFacts& s) { return s.group == 3 && s.priority == 1; }
bool IsPlane(const SpriteFacts& s) { return s.group == 3 && s.priority == 3; }
bool IsLiveSleigh(const SpriteFacts& s) { return s.group == 1 && s.priority == 4; }

}  // namespace

Decision Decide(const SpriteFacts& first, const SpriteFacts& second, std::int32_t godMode, bool bannerOrStopped)
{
    if (bannerOrStopped)
        return {Action::None, false};
    // A present against a house or a plane never goes on to the crash rule.
    if (IsPresent(first) && IsHouseOrPlane(second)) {
        // A present that has not landed, or one over a plane, gives None yet still returns here.
        const bool deliver = IsHouse(second) && first.landedPresent;
        return {deliver ? Action::Deliver : Action::None, true};
    }
    if (IsPresent(second) && IsHouseOrPlane(first)) {
        const bool deliver = IsHouse(first) && second.landedPresent;
        return {deliver ? Action::Deliver : Action::None, false};
    }
    // A group 1 sprite with a priority other than 4 does not crash.
    if (godMode == 0 && ((IsPlane(first) && IsLiveSleigh(second)) || (IsPlane(second) && IsLiveSleigh(first))))
        return {Action::Crash, false};
    return {Action::None, false};
}

}  // namespace CollisionRule
