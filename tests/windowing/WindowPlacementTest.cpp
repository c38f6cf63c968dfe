/*
 * Checks the placement arithmetic on plain numbers, without opening a window. Screen and Box build
 * the inputs, and most tests run a table of cases whose description is printed on failure.
 * Centring, choosing a screen and stepping aside return their result, while the fitting functions
 * change a dimensions record in place, so those tests also fill a field that must come through
 * untouched.
 */
#include "windowing/WindowPlacement.h"

#include <QList>
#include <QRect>
#include <gtest/gtest.h>

using UniversalExtension::WindowDimensionsZRQ;
using WindowPlacement::ScreenArea;
using WindowPlacement::WindowBox;

namespace {

// Only the vertical extent has a separate available part, for instance below a menu bar; across,
// the full width counts.
ScreenArea Screen(int left, int top, int width, int height, int availableTop, int availableHeight)
{
    return ScreenArea{left, top, width, height, availableTop, availableHeight};
}

// The size limits keep the defaults of WindowBox; a test that depends on them sets them itself.
WindowBox Box(int left, int top, int width, int height)
{
    WindowBox box;
    box.Left = left;
    box.Top = top;
    box.Width = width;
    box.Height = height;
    return box;
}

}  // namespace

TEST(WindowPlacement, CentringPutsTheWindowAThirdDownAndAcrossTheMiddle)
{
    struct Case {
        const char* what;
        ScreenArea screen;
        int width, height, frame, menuBar;
        // Top comes first, then left, the reverse of the usual x and y order.
        WindowPlacement::TopLeft expected;
    };
    // The gap above is a third of the free height and does not go below 0: 1000 - 1200 - 22 is
    // negative, which leaves 22 + 22 = 44. Off the origin, the screen's own top is added, not its
    // available top: (994 - 400 - 20) / 3 = 191, then 191 + 20 + 100 = 311. Across, 1920 + 640 -
    // 300 = 2260.
    const Case cases[] = {
        // (1000 - 400 - 22) / 3 + 22 + 22 = 236.67 -> 236; 1280 / 2 - 300 = 340
        {"main screen with a menu bar", Screen(0, 0, 1280, 1024, 22, 1000), 600, 400, 22, 22, {236, 340}},
        // The difference is taken in whole numbers first: (768 - 301 - 20) = 447 / 3 = 149
        {"odd sizes", Screen(0, 0, 1024, 768, 0, 768), 301, 301, 20, 0, {169, 361}},
        {"taller than the available area", Screen(0, 0, 1280, 1024, 22, 1000), 600, 1200, 22, 22, {44, 340}},
        {"screen not at the origin", Screen(1920, 100, 1280, 1024, 130, 994), 600, 400, 20, 0, {311, 2260}},
        {"odd width halves", Screen(0, 0, 1025, 800, 0, 800), 300, 200, 0, 0, {200, 362}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPlacement::CenteredTopLeft(c.screen, c.width, c.height, c.frame, c.menuBar), c.expected)
            << c.what;
    }
}

TEST(WindowPlacement, TheScreenIndexIsTheFirstWholeScreenElseTheLargestShare)
{
    // The first screen covers 0 to 1000 across and the second 1000 to 2000.
    const QList<ScreenArea> sideBySide{Screen(0, 0, 1000, 800, 0, 800), Screen(1000, 0, 1000, 800, 0, 800)};
    const QList<ScreenArea> mirrored{Screen(0, 0, 1000, 800, 0, 800), Screen(0, 0, 1000, 800, 0, 800)};
    struct Case {
        const char* what;
        WindowBox window;
        QList<ScreenArea> screens;
        int expected;
    };
    // A window from 910 to 1210 has 90 of its 300 on the first screen and 210 on the second, so
    // the second wins. From 850 to 1150 each holds 150, and the tie goes to the higher index.
    // Mirrored screens each hold the window whole, so the search ends at the first. With no area,
    // the 0 held by the first screen already equals the whole.
    const Case cases[] = {
        {"whole on the first", Box(100, 100, 300, 200), sideBySide, 0},
        {"whole on the second", Box(1100, 100, 300, 200), sideBySide, 1},
        {"70 % on the second, 30 % on the first", Box(910, 100, 300, 200), sideBySide, 1},
        {"30 % on the second", Box(790, 100, 300, 200), sideBySide, 0},
        {"on no screen", Box(5000, 5000, 300, 200), sideBySide, -1},
        {"left of every screen", Box(-400, 0, 300, 200), sideBySide, -1},
        {"zero width counts as held by the first", Box(5000, 5000, 0, 200), sideBySide, 0},
        {"mirrored screens: the lower index", Box(100, 100, 300, 200), mirrored, 0},
        // Equal largest shares: the stable sort leaves the higher index last.
        {"half on each", Box(850, 100, 300, 200), sideBySide, 1},
        {"no screens", Box(0, 0, 10, 10), {}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::ScreenIndexFor(c.window, c.screens), c.expected) << c.what;
}

TEST(WindowPlacement, TopAndLeftAreFittedToTheSummedScreens)
{
    // Widths and heights are both added up, although these screens stand side by side.
    const QList<ScreenArea> screens{Screen(0, 0, 1000, 800, 0, 800), Screen(1000, 0, 600, 400, 0, 400)};
    // TW = 1600, TH = 1200; frame 20, menu bar 10.
    struct Case {
        const char* what;
        int top, left;
        int expectedTop, expectedLeft;
    };
    // Top is kept between 10 + 20 = 30 and 1200 - 20 = 1180. Left may go down to minus the
    // window's width, here -800, and up to 1600, both included; beyond that it is put 10 inside
    // the limit, at -790 or 1590.
    const Case cases[] = {
        {"inside", 100, 100, 100, 100},
        {"top below menu bar and frame", 5, 100, 30, 100},
        {"top past the summed height", 1500, 100, 1180, 100},
        {"left far off the left", 100, -900, 100, -790},
        {"left just reachable", 100, -800, 100, -800},
        {"left past the summed width", 100, 1700, 100, 1590},
        {"left equal to the summed width", 100, 1600, 100, 1600},
    };
    for (const Case& c : cases) {
        WindowDimensionsZRQ record;
        record.Top = c.top;
        record.Left = c.left;
        // Must come back unchanged. It also differs from the box's width of 800, the one the limit
        // on the left is worked out from.
        record.Width = 77;
        WindowPlacement::FixTopLeft(record, Box(0, 0, 800, 600), screens, 20, 10);
        EXPECT_EQ(record.Top, c.expectedTop) << c.what;
        EXPECT_EQ(record.Left, c.expectedLeft) << c.what;
        EXPECT_EQ(record.Width, 77) << c.what;
    }
}

TEST(WindowPlacement, WidthAndHeightAreFittedToTheLimitsAndTheScreens)
{
    const QList<ScreenArea> screens{Screen(0, 0, 1000, 800, 0, 800)};
    struct Case {
        const char* what;
        int width, height, minSize, maxSize, currentLeft;
        int expectedWidth, expectedHeight;
        // The left position the window must take at once, or nullopt when it can stay where it is.
        std::optional<int> moveLeft;
    };
    // The height is cut to 800 - 20 - 10 = 770 and the width to the full 1000. In the last case
    // the limit uses the requested width of 800, not the present 300: -900 lies beyond -800, so
    // the window goes to -790.
    const Case cases[] = {
        {"inside", 500, 400, 100, 5000, 0, 500, 400, std::nullopt},
        {"below the minimum", 50, 60, 100, 5000, 0, 100, 100, std::nullopt},
        {"above the maximum", 900, 700, 100, 600, 0, 600, 600, std::nullopt},
        {"taller than the screens", 500, 900, 100, 5000, 0, 500, 770, std::nullopt},
        {"wider than the screens", 1200, 400, 100, 5000, 0, 1000, 400, std::nullopt},
        {"window off the left moves at once", 800, 400, 100, 5000, -900, 800, 400, -790},
    };
    for (const Case& c : cases) {
        WindowDimensionsZRQ record;
        record.Width = c.width;
        record.Height = c.height;
        // Top is no business of this function and must keep its value.
        record.Top = 5;
        WindowBox window = Box(c.currentLeft, 0, 300, 300);
        window.MinWidth = window.MinHeight = c.minSize;
        window.MaxWidth = window.MaxHeight = c.maxSize;
        EXPECT_EQ(WindowPlacement::FixWidthHeight(record, window, screens, 20, 10), c.moveLeft) << c.what;
        EXPECT_EQ(record.Width, c.expectedWidth) << c.what;
        EXPECT_EQ(record.Height, c.expectedHeight) << c.what;
        EXPECT_EQ(record.Top, 5) << c.what;
    }
}

TEST(WindowPlacement, APlacementIsReachedWhenEveryGivenFieldMatches)
{
    WindowDimensionsZRQ none;
    // With no field given there is nothing to compare, so the placement counts as reached.
    EXPECT_TRUE(WindowPlacement::PlacementReached(none, Box(1, 2, 3, 4)));
    WindowDimensionsZRQ some;
    some.Top = 2;
    some.TopGiven = true;
    some.Width = 99;  // not given, not compared
    EXPECT_TRUE(WindowPlacement::PlacementReached(some, Box(1, 2, 3, 4)));
    // One given field that differs, 5 against a height of 4, is enough to fail although the top
    // still matches.
    some.HeightGiven = true;
    some.Height = 5;
    EXPECT_FALSE(WindowPlacement::PlacementReached(some, Box(1, 2, 3, 4)));
}

TEST(WindowPlacement, AWindowOpeningExactlyOverAnotherStepsAside)
{
    const QRect screen(0, 0, 1280, 1000);
    // The expected corners are written in terms of the step, so they follow when it changes.
    const int s = WindowPlacement::kApartStep;
    struct Case {
        const char* what;
        QRect wanted;
        QList<QRect> others;
        QPoint expected;
    };
    // Corners count as met when they are close in both directions: 1 across and 21 down is close,
    // 30 across and 0 down is not. Centres are compared too: 365 + 275 and 320 + 320 are both 640,
    // and 262 + 250 = 512 lies next to 511.5. A step that lands on another window is followed by a
    // second. At 880 + 400 = 1280 there is no room to the right, so the step goes up and left.
    const Case cases[] = {
        {"nothing there", QRect(100, 100, 400, 300), {}, {100, 100}},
        {"another window elsewhere", QRect(100, 100, 400, 300), {QRect(600, 500, 400, 300)}, {100, 100}},
        {"the same corner", QRect(100, 100, 400, 300), {QRect(100, 100, 200, 200)}, {100 + s, 100 + s}},
        {"a corner a title bar off", QRect(100, 100, 400, 300), {QRect(101, 121, 200, 200)}, {100 + s, 100 + s}},
        {"the same centre, other sizes", QRect(365, 262, 550, 500), {QRect(320, 274, 640, 475)}, {365 + s, 262 + s}},
        {"overlapping, but neither corner nor centre met", QRect(100, 100, 400, 300), {QRect(150, 130, 400, 300)},
         {100, 100}},
        {"corners apart across only", QRect(100, 100, 400, 300), {QRect(130, 100, 400, 300)}, {100, 100}},
        {"the first step taken too: two steps", QRect(100, 100, 400, 300),
         {QRect(100, 100, 400, 300), QRect(100 + s, 100 + s, 400, 300)}, {100 + 2 * s, 100 + 2 * s}},
        {"at the bottom right: up and to the left", QRect(880, 700, 400, 300), {QRect(880, 700, 400, 300)},
         {880 - s, 700 - s}},
        {"larger than the screen: stays", QRect(0, 0, 1280, 1000), {QRect(0, 0, 1280, 1000)}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::ApartFrom(c.wanted, c.others, screen), c.expected);
    }
}
