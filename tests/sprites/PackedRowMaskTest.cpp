// The packed row test against the run-by-run row test it stands in for, and re-tests that
// must see what changed in between.
#include "platform/Random.h"
#include "sprites/PackedRowMask.h"
#include "sprites/private_sprite_collider.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Segment = private_sprite_collider::Segment;
using Runs = std::vector<PackedRowMask::Run>;

std::vector<Segment> Placed(const Runs& runs, double dx, double dy)
{
    std::vector<Segment> segments;
    for (const PackedRowMask::Run& r : runs)
        segments.push_back({r.first + dx, r.row + dy, r.last + dx, r.row + dy});
    return segments;
}

// Runs sorted by row, each row's runs apart by at least one empty column; about one in four a
// lone pixel.
// Runs of 1 to 40 pixels, a quarter of them lone pixels unless lonePixels is false.
Runs RandomRuns(Random& random, int width, int height, bool lonePixels = true)
{
    Runs runs;
    for (int row = 0; row < height; ++row) {
        int column = random.InRange(0, 6);
        while (column < width) {
            const int length = lonePixels && random.InRange(0, 3) == 0 ? 1 : random.InRange(2, 40);
            const int last = std::min(width - 1, column + length - 1);
            if (lonePixels || last > column)
                runs.push_back({row, column, last});
            column = last + 2 + random.InRange(0, 30);
        }
    }
    return runs;
}

}  // namespace

TEST(PackedRowMask, EdgeCasesOfTheRowRule)
{
    // A: one row with a run over columns 2..5 and a lone pixel at 8.
    const Runs a = {{0, 2, 5}, {0, 8, 8}};
    struct Case {
        Runs b;
        double dx, dy;
        bool overlapping;
        const char* what;
    } const cases[] = {
        {{{0, 0, 2}}, 0, 0, false, "runs sharing only an end column touch"},
        {{{0, 0, 3}}, 0, 0, true, "two shared columns overlap"},
        {{{0, 0, 2}}, 0.25, 0, true, "a quarter further right the runs overlap"},
        {{{0, 0, 2}}, -0.25, 0, false, "a quarter further left they are apart"},
        {{{0, 7, 9}}, 0, 0, true, "a lone pixel strictly inside the other's run"},
        {{{0, 8, 9}}, 0, 0, false, "a lone pixel on the other's end column"},
        {{{0, 8, 9}}, -0.5, 0, true, "a lone pixel between two of the other's"},
        {{{0, 8, 8}}, 0, 0, false, "two lone pixels on one column"},
        {{{0, 3, 3}}, 0, 0, true, "the other's lone pixel inside this run"},
        {{{0, 0, 3}}, 0, 0.5, true, "rows half a pixel apart still meet"},
        {{{0, 0, 3}}, 0, 0.5001, false, "rows more than half a pixel apart do not"},
        {{{1, 0, 3}}, 0, -0.5, true, "the other's second row half a pixel below this first"},
        {{{0, 0, 3}}, -100, 0, false, "far left"},
    };
    for (const Case& c : cases) {
        const PackedRowMask mine(10, 1, a);
        const PackedRowMask theirs(10, 2, c.b);
        EXPECT_EQ(mine.Overlaps(theirs, c.dx, c.dy), c.overlapping) << c.what;
        EXPECT_EQ(private_sprite_collider::private_detect_horizontal_collision(Placed(a, 0, 0),
                                                                               Placed(c.b, c.dx, c.dy)),
                  c.overlapping)
            << c.what << " (run by run)";
    }
}

TEST(PackedRowMask, AgreesWithTheRunByRunTestAcrossWordBoundaries)
{
    // Widths past one and two words, whole, half and quarter offsets, both ways round.
    Random random(20261227);
    int hits = 0;
    for (int round = 0; round < 400; ++round) {
        const int wa = random.InRange(1, 200);
        const int ha = random.InRange(1, 12);
        const int wb = random.InRange(1, 200);
        const int hb = random.InRange(1, 12);
        const Runs a = RandomRuns(random, wa, ha);
        const Runs b = RandomRuns(random, wb, hb);
        const PackedRowMask ma(wa, ha, a);
        const PackedRowMask mb(wb, hb, b);
        for (int k = 0; k < 20; ++k) {
            const double dx = random.InRange(-4 * (wb + 2), 4 * (wa + 2)) / 4.0;
            const double dy = random.InRange(-4 * (hb + 1), 4 * (ha + 1)) / 4.0;
            const bool expected =
                private_sprite_collider::private_detect_horizontal_collision(Placed(a, 0, 0), Placed(b, dx, dy));
            ASSERT_EQ(ma.Overlaps(mb, dx, dy), expected)
                << "round " << round << " widths " << wa << ", " << wb << " at (" << dx << ", " << dy << ")";
            ASSERT_EQ(mb.Overlaps(ma, -dx, -dy), expected) << "asked the other way, round " << round;
            if (dx == int(dx) && dy == int(dy)) {
                ASSERT_EQ(ma.OverlapsAtWhole(mb, int(dx), int(dy)), expected) << "whole, round " << round;
                ASSERT_EQ(mb.OverlapsAtWhole(ma, -int(dx), -int(dy)), expected) << "whole, the other way";
            }
            hits += expected ? 1 : 0;
        }
    }
    EXPECT_GT(hits, 800);
    EXPECT_LT(hits, 7200);
}

TEST(PackedRowMask, AgreesWithTheRunByRunTestAtWholeOffsetsOfNarrowMasks)
{
    // Masks of one and two columns have whole-offset tests of their own, and so do pairs
    // without lone pixels: every mix of them, at every whole offset that reaches.
    Random random(20261228);
    int hits = 0;
    int tests = 0;
    for (int round = 0; round < 300; ++round) {
        const bool lonePixels = round % 3 == 0;
        const int wa = random.InRange(1, 140);
        const int ha = random.InRange(1, 6);
        const int wb = random.InRange(1, 140);
        const int hb = random.InRange(1, 6);
        const Runs a = RandomRuns(random, wa, ha, lonePixels);
        const Runs b = RandomRuns(random, wb, hb, lonePixels && round % 2 == 0);
        const PackedRowMask ma(wa, ha, a);
        const PackedRowMask mb(wb, hb, b);
        for (int dy = -hb; dy <= ha; ++dy) {
            for (int dx = -wb - 1; dx <= wa + 1; dx += 1 + random.InRange(0, 3)) {
                const bool expected =
                    private_sprite_collider::private_detect_horizontal_collision(Placed(a, 0, 0), Placed(b, dx, dy));
                ASSERT_EQ(ma.OverlapsAtWhole(mb, dx, dy), expected)
                    << "round " << round << " widths " << wa << ", " << wb << " at (" << dx << ", " << dy << ")";
                ASSERT_EQ(mb.OverlapsAtWhole(ma, -dx, -dy), expected) << "asked the other way, round " << round;
                hits += expected ? 1 : 0;
                ++tests;
            }
        }
    }
    // Both answers come up often.
    EXPECT_GT(hits, tests / 10);
    EXPECT_LT(hits, tests - tests / 10);
}

TEST(PackedRowMask, ARetestSeesWhatChangedOnTheOtherSideAtTheSamePoses)
{
    // Two 10 × 10 squares: B at x 9 shares A's end column and does not overlap. B then creeps by
    // less than the collider applies and moves on in tests against C, so that its runs end up
    // 0.00005 left of its pose: back at x 9 it overlaps A.
    const auto square = [] {
        auto pic = Picture::Create(10, 10);
        pic->Image().fill(qRgb(0, 0, 0));
        return pic;
    };
    private_sprite_collider a(square(), 255);
    private_sprite_collider b(square(), 255);
    private_sprite_collider c(square(), 255);
    a.Update(0, 0, 0);
    b.Update(9, 0, 0);
    c.Update(5, 0, 0);
    ASSERT_FALSE(a.CollidingWith(b));
    b.Update(9.00005f, 0, 0);
    b.CollidingWith(c);
    b.Update(9.5f, 0, 0);
    b.CollidingWith(c);
    b.Update(9, 0, 0);
    EXPECT_TRUE(a.CollidingWith(b)) << "A's poses and B's are those of the first test, but B's runs moved";
    EXPECT_TRUE(a.CollidingWith(b)) << "asked again";
    EXPECT_TRUE(b.CollidingWith(a));
}
