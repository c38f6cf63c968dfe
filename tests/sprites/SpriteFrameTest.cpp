// The frame's decisions: elapsed time, the clock's period and keep-running test, the order of
// the collision pass, the stable insertion by priority and the tile grid.
#include "sprites/SpriteFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using SpriteFrame::TileCell;
using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

TEST(SpriteFrame, ElapsedTimeIsCappedAtOneSecond)
{
    EXPECT_DOUBLE_EQ(SpriteFrame::ElapsedSeconds(1033000, 1000000), 0.033);
    EXPECT_DOUBLE_EQ(SpriteFrame::ElapsedSeconds(4000000, 1000000), 1.0);
    EXPECT_DOUBLE_EQ(SpriteFrame::ElapsedSeconds(5, 5), 0.0);
}

TEST(SpriteFrame, TheClockPeriodIsAWholeNumberOfMilliseconds)
{
    EXPECT_EQ(SpriteFrame::FramePeriodMilliseconds(2), 33);
    EXPECT_EQ(SpriteFrame::FramePeriodMilliseconds(0), 0);
    EXPECT_EQ(SpriteFrame::FramePeriodMilliseconds(1), 16);
    EXPECT_EQ(SpriteFrame::FramePeriodMilliseconds(3), 50);
}

TEST(SpriteFrame, TheKeepRunningTest)
{
    struct Case {
        SpriteFrame::ClockInput input;
        bool runningBefore;
        bool answer;
    } const cases[] = {
        {{}, true, true},
        {{}, false, false},  // never restarts a stopped clock
        {{.surfaceAlive = false}, true, false},
        {{.clickToStop = true, .mouseDown = true}, true, false},
        {{.clickToStop = false, .mouseDown = true}, true, true},
        {{.clickToStop = true, .mouseDown = false}, true, true},
        {{.commandKeyDown = true, .quitKeyDown = true}, true, false},
        {{.commandKeyDown = true}, true, true},
        {{.quitKeyDown = true}, true, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bool running = cases[i].runningBefore;
        EXPECT_EQ(SpriteFrame::KeepRunning(running, cases[i].input), cases[i].answer) << "case " << i;
        EXPECT_EQ(running, cases[i].answer) << "case " << i;
    }
}

TEST(SpriteFrame, CollisionPairsFollowTheBucketsOfFourGroups)
{
    // Sorted by priority: group 3 (P1), group 2 (P2), group 3 (P3), group 1 (P4). Buckets are
    // made from the end: 1, 3, 2.
    const Pairs pairs = SpriteFrame::CollisionPairs({3, 2, 3, 1});
    const Pairs expected = {{1, 0}, {1, 2}, {1, 3}, {0, 3}, {2, 3}};
    EXPECT_EQ(pairs, expected);

    // Without the P3 sprite of group 3 the buckets come 1, 2, 3: group 3 first in their pair.
    EXPECT_EQ(SpriteFrame::CollisionPairs({3, 2, 1}), (Pairs{{0, 1}, {0, 2}, {1, 2}}));
}

TEST(SpriteFrame, GroupRulesOfThePass)
{
    // Group 0 never; one positive group never with itself; negatives with everything non-zero.
    EXPECT_TRUE(SpriteFrame::CollisionPairs({0, 0, 2}).empty());
    EXPECT_TRUE(SpriteFrame::CollisionPairs({3, 3, 3}).empty());
    EXPECT_EQ(SpriteFrame::CollisionPairs({2, 3}), (Pairs{{0, 1}}));
    // -1 and -5 share one bucket, tested within itself; with group 4 across buckets.
    EXPECT_EQ(SpriteFrame::CollisionPairs({-1, -5}), (Pairs{{0, 1}}));
    EXPECT_EQ(SpriteFrame::CollisionPairs({4, -1, 0}), (Pairs{{0, 1}}));
    const Pairs negatives = SpriteFrame::CollisionPairs({-2, -1, -3});
    // Met from the end: 2, 1, 0; each from the last met against those met before it.
    EXPECT_EQ(negatives, (Pairs{{0, 1}, {0, 2}, {1, 2}}));
    EXPECT_TRUE(SpriteFrame::CollisionPairs({}).empty());
}

TEST(SpriteFrame, InsertionIsStableByPriority)
{
    struct Entry {
        int priority;
        char name;
    };
    std::vector<Entry> list;
    const auto insert = [&list](Entry e) {
        const std::size_t at =
            SpriteFrame::InsertionIndex(list.size(), e.priority, [&list](std::size_t i) { return list[i].priority; });
        list.insert(list.begin() + std::ptrdiff_t(at), e);
    };
    for (Entry e : {Entry{2, 'a'}, Entry{5, 'b'}, Entry{2, 'c'}, Entry{1, 'd'}, Entry{5, 'e'}, Entry{-3, 'f'},
                    Entry{2, 'g'}, Entry{3, 'h'}})
        insert(e);
    std::string order;
    for (const Entry& e : list)
        order += e.name;
    EXPECT_EQ(order, "fdacghbe");
}

TEST(SpriteFrame, AbsModBelongsToTheTruncatingDivision)
{
    EXPECT_FLOAT_EQ(SpriteFrame::AbsMod(70, 64), 6);
    EXPECT_FLOAT_EQ(SpriteFrame::AbsMod(64, 64), 0);
    EXPECT_FLOAT_EQ(SpriteFrame::AbsMod(-70, 64), -6);
    EXPECT_FLOAT_EQ(SpriteFrame::AbsMod(-64, 64), 0);
    EXPECT_FLOAT_EQ(SpriteFrame::AbsMod(30, 64), 30);
    EXPECT_FLOAT_EQ(SpriteFrame::AbsMod(-30.5f, 64), -30.5f);
    EXPECT_FLOAT_EQ(SpriteFrame::AbsMod(-70.5f, 64), -6.5f) << "below -modulus the fraction is kept";
}

TEST(SpriteFrame, TheTileGridCoversTheViewWithOneCellToSpare)
{
    const std::vector<TileCell> cells = SpriteFrame::TileCells(800, 600, 0, 0, 64, 64);
    ASSERT_EQ(cells.size(), 180u) << "columns -1 to 13, rows -1 to 10";
    EXPECT_EQ(cells.front(), (TileCell{-1, -1, -64, -64}));
    EXPECT_EQ(cells[1], (TileCell{0, -1, 0, -64})) << "left to right within a row";
    EXPECT_EQ(cells[15], (TileCell{-1, 0, -64, 0})) << "then the next row";
    EXPECT_EQ(cells.back(), (TileCell{13, 10, 832, 640}));
}

TEST(SpriteFrame, TileCellsMoveWithPositiveAndNegativeScroll)
{
    const auto find = [](const std::vector<TileCell>& cells, int column, int row) {
        auto it = std::find_if(cells.begin(), cells.end(),
                               [&](const TileCell& c) { return c.column == column && c.row == row; });
        return it == cells.end() ? TileCell{column, row, -99999, -99999} : *it;
    };
    // Cell (c, r) lies at (c × 64 − ScrollX, r × 64 − ScrollY) for whole-number scroll.
    for (float scroll : {70.0f, -70.0f, 0.0f, 30.0f, -30.0f, 640.0f, -129.0f}) {
        const std::vector<TileCell> cells = SpriteFrame::TileCells(800, 600, scroll, -scroll, 64, 64);
        EXPECT_EQ(cells.size(), 180u);
        const int firstColumn = int(scroll) / 64;
        for (int column = firstColumn - 1; column <= firstColumn + 13; ++column) {
            const TileCell cell = find(cells, column, int(-scroll) / 64);
            EXPECT_EQ(cell.x, column * 64 - int(scroll)) << "scroll " << scroll << " column " << column;
            EXPECT_EQ(cell.y, cell.row * 64 + int(scroll)) << "scroll " << scroll;
        }
        // Whatever the scroll, the cells reach past both edges of the view.
        const auto [minX, maxX] = std::minmax_element(cells.begin(), cells.end(),
                                                      [](const TileCell& a, const TileCell& b) { return a.x < b.x; });
        EXPECT_LE(minX->x, 0) << scroll;
        EXPECT_GE(maxX->x + 64, 800) << scroll;
    }
    const std::vector<TileCell> right = SpriteFrame::TileCells(800, 600, 70, 0, 64, 64);
    EXPECT_EQ(right[1], (TileCell{1, -1, -6, -64})) << "ScrollX 70: first column 1 at x -6";
    const std::vector<TileCell> left = SpriteFrame::TileCells(800, 600, -70, 0, 64, 64);
    EXPECT_EQ(find(left, -1, 0).x, 6);
    EXPECT_EQ(find(left, -2, 0).x, -58);
}
