/*
 * Runs the steering helpers on plain numbers and checks the clamped coordinate each returns. A
 * result can be fed straight into the next helper, as the last test does with Up and Down.
 */
#include "game/Steering.h"

#include <gtest/gtest.h>

TEST(Steering, MovesTenPixelsAndStopsAtTheViewsEdges)
{
    // View of 800 × 600 scrolled to 400, sleigh picture 100 × 60.
    const float scroll = 400;
    struct Case {
        const char* name;
        float got;
        float expected;
    };
    // The largest y is scroll + view height - picture height, 400 + 600 - 60 = 940, or 939 with
    // the scroll at 399. The largest x is 800 - 100 = 700.
    const Case cases[] = {
        {"up", Steering::Up(500, scroll), 490},
        {"up to the top", Steering::Up(405, scroll), 400},
        {"up at the top", Steering::Up(400, scroll), 400},
        {"up drops the fraction", Steering::Up(500.75f, scroll), 490},
        {"down", Steering::Down(500, scroll, 600, 60), 510},
        {"down to the bottom", Steering::Down(935, scroll, 600, 60), 940},
        {"down at the bottom", Steering::Down(940, scroll, 600, 60), 940},
        {"left", Steering::Left(300), 290},
        {"left to 0", Steering::Left(4), 0},
        {"right", Steering::Right(300, 800, 100), 310},
        {"right to the edge", Steering::Right(695, 800, 100), 700},
        {"right at the edge", Steering::Right(700, 800, 100), 700},
        {"pushed up with the view", Steering::KeepAboveBottom(941, 399, 600, 60), 939},
        {"above the bottom stays", Steering::KeepAboveBottom(500, 399, 600, 60), 500},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.got, c.expected) << c.name;
}

// Up and Down in one frame cancel out unless one of them was clamped.
TEST(Steering, UpAndDownTogether)
{
    EXPECT_FLOAT_EQ(Steering::Down(Steering::Up(500, 400), 400, 600, 60), 500);
    // Up wants 393 but stops at 400, so Down ends at 410: a net move of 7.
    EXPECT_FLOAT_EQ(Steering::Down(Steering::Up(403, 400), 400, 600, 60), 410);
}
