#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

TEST(Random, OneSeedGivesOneSequence)
{
    Random a(20121226);
    Random b(20121226);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(a.InRange(-5, 500), b.InRange(-5, 500));
    b.SetSeed(20121226);
    Random c(20121226);
    EXPECT_EQ(b.Number(), c.Number());
    EXPECT_EQ(b.Seed(), 20121226u);
}

TEST(Random, RangesIncludeBothEndsAndNothingOutside)
{
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.InRange(3, 8);
        ASSERT_GE(value, 3);
        ASSERT_LE(value, 8);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    for (int i = 0; i < 100; ++i) {
        const int swapped = random.InRange(8, 3);
        ASSERT_TRUE(swapped >= 3 && swapped <= 8);
        const double number = random.Number();
        ASSERT_TRUE(number >= 0.0 && number < 1.0);
    }
    EXPECT_EQ(random.InRange(4, 4), 4);
    EXPECT_EQ(random.LessThan(0), 0);
    const int full = random.InRange(INT32_MIN, INT32_MAX);
    (void)full;  // the widest span must not hang or overflow
}

// The sequence for a seed is fixed for good: levels, the planes' paths and the tests' games
// depend on it. The expected values come from an implementation of the engine written apart
// from this one (which gives the standard's check value, 4123659995 as the 10000th draw of the
// default seed), with the mapping onto ranges the class states.
TEST(Random, KnownSeedsGiveKnownSequences)
{
    struct Case {
        std::uint32_t seed;
        std::vector<int> dice;      // InRange(1, 6), eight times
        std::vector<int> wide;      // then InRange(-5, 500), four times
        double number;              // then Number()
    };
    const Case cases[] = {
        {1, {2, 6, 1, 3, 2, 2, 6, 6}, {204, 281, 81, -4}, 0.1862602113776709},
        {20121226, {4, 1, 3, 4, 6, 5, 1, 2}, {350, 63, 29, 269}, 0.2441356820570748},
        {4294967295u, {4, 1, 3, 4, 1, 5, 5, 1}, {186, 169, 336, 174}, 0.5931753493510109},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        std::vector<int> dice;
        for (int i = 0; i < 8; ++i)
            dice.push_back(random.InRange(1, 6));
        std::vector<int> wide;
        for (int i = 0; i < 4; ++i)
            wide.push_back(random.InRange(-5, 500));
        EXPECT_EQ(dice, c.dice) << "seed " << c.seed;
        EXPECT_EQ(wide, c.wide) << "seed " << c.seed;
        EXPECT_DOUBLE_EQ(random.Number(), c.number) << "seed " << c.seed;
    }
}
