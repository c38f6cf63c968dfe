/*
 * Checks the rule that decides whether two sprites that meet make a delivery, a crash or nothing.
 * The facts of both sprites, the invulnerability count and a blocked flag go in as plain values,
 * so each table row is one call that leaves nothing behind for the next. Sprites may come in
 * either order, and for a delivery the decision also tells which of the two is the present.
 */
#include "game/CollisionRule.h"

#include <gtest/gtest.h>

using CollisionRule::Action;
using CollisionRule::SpriteFacts;

namespace {

// The falling and landed presents differ only in the last flag. The smashed present has 0 where
// the landed one has 2 in first place, and the crashed sleigh 0 where the sleigh has 4 in second
// place.
const SpriteFacts kFalling{2, 2, false};
const SpriteFacts kLanded{2, 2, true};
const SpriteFacts kSmashed{0, 2, true};
const SpriteFacts kHouse{3, 1, false};
const SpriteFacts kPlane{3, 3, false};
const SpriteFacts kSleigh{1, 4, false};
const SpriteFacts kCrashed{1, 0, false};

}  // namespace

TEST(CollisionRule, Pairs)
{
    struct Case {
        const char* name;
        SpriteFacts first, second;
        // A count of 1 is enough to prevent a crash, while even 50 leaves deliveries alone.
        std::int32_t godMode;
        bool blocked;
        Action action;
        bool presentIsFirst;
    };
    const Case cases[] = {
        {"landed present, house", kLanded, kHouse, 0, false, Action::Deliver, true},
        {"house, landed present (no planes)", kHouse, kLanded, 0, false, Action::Deliver, false},
        {"delivery while invulnerable", kLanded, kHouse, 50, false, Action::Deliver, true},
        {"falling present over a house", kFalling, kHouse, 0, false, Action::None, true},
        {"house, falling present", kHouse, kFalling, 0, false, Action::None, false},
        {"landed present, plane", kLanded, kPlane, 0, false, Action::None, true},
        {"plane, landed present", kPlane, kLanded, 0, false, Action::None, false},
        {"smashed present never reaches", kSmashed, kHouse, 0, false, Action::None, false},
        {"plane, sleigh", kPlane, kSleigh, 0, false, Action::Crash, false},
        {"sleigh, plane", kSleigh, kPlane, 0, false, Action::Crash, false},
        {"plane, sleigh, invulnerable", kPlane, kSleigh, 1, false, Action::None, false},
        {"plane, crashed sleigh", kPlane, kCrashed, 0, false, Action::None, false},
        {"house, sleigh", kHouse, kSleigh, 0, false, Action::None, false},
        {"present, sleigh", kLanded, kSleigh, 0, false, Action::None, false},
        {"banner shown or stopped", kLanded, kHouse, 0, true, Action::None, false},
        {"banner shown: no crash", kPlane, kSleigh, 0, true, Action::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CollisionRule::Decision d = CollisionRule::Decide(c.first, c.second, c.godMode, c.blocked);
        EXPECT_EQ(d.action, c.action);
        // Without a delivery the flag is not compared, so its value in those rows has no effect.
        if (d.action == Action::Deliver) {
            EXPECT_EQ(d.presentIsFirst, c.presentIsFirst);
        }
    }
}
