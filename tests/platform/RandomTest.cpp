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
