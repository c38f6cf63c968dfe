/*
 * Checks how a level ends: when the view has reached the top, what share of the houses was served,
 * which outcome follows and what the closing text says. For the outcome the scroll counts first,
 * then the share is held against the goal, and last the level number tells whether another level
 * follows.
 */
#include "game/LevelEnd.h"

#include <gtest/gtest.h>

using LevelEnd::Outcome;

TEST(LevelEnd, TheLevelEndsWhenTheViewReachesTheMapsTop)
{
    EXPECT_FALSE(LevelEnd::Reached(1));
    EXPECT_TRUE(LevelEnd::Reached(0));
    // A map shorter than the view starts above its top and ends at once.
    EXPECT_TRUE(LevelEnd::Reached(-200));
    EXPECT_TRUE(LevelEnd::Reached(-201));
}

TEST(LevelEnd, Percentages)
{
    struct Case {
        std::int32_t delivered, houses;
        double percent;
    };
    // Shares are rounded to whole percents with a half going up: 1 of 8 is 12.5 and gives 13, 2 of
    // 3 gives 67. No houses count as 100, so there is no division by zero.
    for (const Case c : {Case{3, 5, 60}, Case{2, 5, 40}, Case{3, 12, 25}, Case{1, 8, 13}, Case{2, 3, 67},
                         Case{5, 5, 100}, Case{0, 4, 0}, Case{0, 0, 100}})
        EXPECT_DOUBLE_EQ(LevelEnd::Percentage(c.delivered, c.houses), c.percent) << c.delivered << "/" << c.houses;
}

TEST(LevelEnd, Decisions)
{
    struct Case {
        const char* name;
        float scroll;
        std::int32_t delivered, houses;
        double goal;
        std::int32_t level, levels;
        Outcome outcome;
    };
    // Levels count from 0, so level 2 of 3 is the last, as is level 0 of 1; a pass there gives
    // Finished, while a miss is still Failed. Meeting the goal exactly is enough: 3 of 5 is 60 and
    // passes at 60, 2 of 5 is 40 and does not.
    const Case cases[] = {
        {"still scrolling", 1, 0, 5, 60, 0, 3, Outcome::Continue},
        {"goal reached exactly", 0, 3, 5, 60, 0, 3, Outcome::Passed},
        {"below the goal", 0, 2, 5, 60, 0, 3, Outcome::Failed},
        {"below the goal on the last level", 0, 2, 5, 60, 2, 3, Outcome::Failed},
        {"last level passed", 0, 5, 5, 60, 2, 3, Outcome::Finished},
        {"one level only", 0, 5, 5, 60, 0, 1, Outcome::Finished},
        {"no houses passes", 0, 0, 0, 60, 0, 3, Outcome::Passed},
        {"no houses, goal 100", 0, 0, 0, 100, 0, 3, Outcome::Passed},
        {"short map ends at once", -200, 0, 2, 60, 0, 3, Outcome::Failed},
        {"empty map passes at once", -600, 0, 0, 60, 1, 3, Outcome::Passed},
        {"goal 0 passes anything", 0, 0, 9, 0, 0, 3, Outcome::Passed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelEnd::Decide(c.scroll, c.delivered, c.houses, c.goal, c.level, c.levels), c.outcome) << c.name;
}

TEST(LevelEnd, SkipBringsTheViewToTheTop)
{
    for (float scroll : {400.0f, 1.0f, 0.0f}) {
        // SkipScroll gives the step to add, not the new position: from 400 it must be -400, and
        // from 0 nothing.
        const float after = scroll + float(LevelEnd::SkipScroll(scroll));
        EXPECT_FLOAT_EQ(after, 0) << scroll;
    }
}

TEST(LevelEnd, ClosingMessages)
{
    EXPECT_EQ(LevelEnd::OutOfLivesMessage(40, 1230),
              QStringLiteral("You've run out of lives! Thanks for playing!\n\nThis Level Percentage: 40\n"
                             "Total Game Score: 1230"));
    EXPECT_EQ(LevelEnd::LevelFailedMessage(60, 40, 20),
              QStringLiteral("Ooops! You needed to deliver at least 60% of the presents to pass this level! "
                             "Thanks for playing!\n\nThis Level Percentage: 40\nTotal Game Score: 20"));
    // The goal keeps its fraction when it has one, 62.5, but prints as plain 60 when whole, and a
    // negative score keeps its sign.
    EXPECT_EQ(LevelEnd::LevelFailedMessage(62.5, 0, -30),
              QStringLiteral("Ooops! You needed to deliver at least 62.5% of the presents to pass this level! "
                             "Thanks for playing!\n\nThis Level Percentage: 0\nTotal Game Score: -30"));
    EXPECT_EQ(LevelEnd::CongratulationsMessage(100, 3050),
              QStringLiteral("Congratulations, you have saved Dravel!\n\nThis Level Percentage: 100\n"
                             "Total Game Score: 3050"));
}
