// Whether a frame's leading tiles cover the view decides whether the tile layer may stand in
// for them: a pixel left uncovered would show the layer's stale contents.
#include "gl/LumoGLTileLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Rect {
    float x0, y0, x1, y1;
};

struct CoverCase {
    std::string name;
    std::vector<Rect> tiles;
    bool covers;
};

// A grid of 50-pixel tiles over a 200 × 100 view, moved down by offset (rows above and below).
std::vector<Rect> Grid(float offset, int skipped = -1)
{
    std::vector<Rect> grid;
    int n = 0;
    for (int row = -1; row < 3; ++row)
        for (int column = 0; column < 4; ++column, ++n)
            if (n != skipped)
                grid.push_back({column * 50.0f, row * 50.0f + offset, column * 50.0f + 50, row * 50.0f + offset + 50});
    return grid;
}

class CoverView : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverView, AnswersWhetherEveryPixelOfTheViewIsUnderATile)
{
    std::vector<LumoGLTileLayer::Tile> tiles;
    for (const Rect& r : GetParam().tiles)
        tiles.push_back({nullptr, r.x0, r.y0, r.x1, r.y1, 0, 0, 1, 1});
    EXPECT_EQ(LumoGLTileLayer::CoverView(tiles, 200, 100), GetParam().covers);
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, CoverView,
    ::testing::Values(CoverCase{"AGridOnTheView", Grid(0), true}, CoverCase{"AGridMovedPartWay", Grid(17), true},
                      // Tile 5 is the second row's second tile: in view at any offset.
                      CoverCase{"AGridWithATileMissing", Grid(17, 5), false},
                      // Moved a whole row down, the top row of the view is bare.
                      CoverCase{"AGridMovedTooFar", Grid(51), false},
                      CoverCase{"OneTileOverTheWholeView", {{-10, -10, 210, 110}}, true},
                      CoverCase{"FlippedCornersCountAsTheirBox", {{210, 110, -10, -10}}, true},
                      CoverCase{"TwoHalvesSharingAnEdge", {{0, 0, 100, 100}, {100, 0, 200, 100}}, true},
                      CoverCase{"TwoHalvesOnePixelApart", {{0, 0, 100, 100}, {101, 0, 200, 100}}, false},
                      CoverCase{"OverlappingStrips", {{0, 0, 200, 60}, {0, 40, 200, 100}}, true},
                      CoverCase{"ABottomRowShort", {{0, 0, 200, 99}}, false}, CoverCase{"NoTiles", {}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
