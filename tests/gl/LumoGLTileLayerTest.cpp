// Whether a frame's leading tiles cover the view decides whether the tile layer may stand in
// for them: a pixel left uncovered would show the layer's stale contents.
#include "gl/LumoGLTileLayer.h"

#include "gl/GlConstants.h"
#include "gl/GlTestSupport.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLQuadBatch.h"
#include "support/RecordingGlApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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

std::shared_ptr<LumoGLPicture> Texture(int side, QColor colour, bool seeThroughCorner = false)
{
    auto pic = Picture::Create(side, side);
    pic->Image().fill(colour);
    if (seeThroughCorner) {
        pic->Image().setPixel(0, 0, qRgb(255, 255, 255));
        pic->Transparent = 1;
    }
    return std::make_shared<LumoGLPicture>(pic);
}

// A 100 × 80 canvas over a surface of 20-pixel tiles in two pictures, with a see-through
// sprite over them, drawn frame by frame on the recording GL.
struct RecordedTileFrames : ::testing::Test {
    RecordingGlApi gl;
    CanvasInWindow w{150, 0, 0, 100, 80};
    FakeContext fake = MakeFakeContext(LumoGLContext::Kind::Canvas, w.canvas);
    std::shared_ptr<LumoGLGraphics> g = fake.context->Graphics();
    std::shared_ptr<LumoGLPicture> red = Texture(20, QColor(200, 30, 30));
    std::shared_ptr<LumoGLPicture> blue = Texture(20, QColor(30, 30, 200));
    std::shared_ptr<LumoGLPicture> sprite = Texture(20, QColor(30, 200, 30), true);
    LumoGLQuadBatch batch;

    // The tiles that reach the view scrolled down to scrollY, rows of red and blue (the tile at
    // column 2 of row `changedRow` blue in a red row), then the sprite.
    void Frame(float scrollY, int changedRow = -1)
    {
        gl.ClearCalls();
        for (int row = int(std::floor(scrollY / 20)); row * 20 < scrollY + 80; ++row)
            for (int column = 0; column < 5; ++column) {
                const bool blueTile = row % 2 == 1 || (row == changedRow && column == 2);
                const auto& texture = blueTile ? blue : red;
                batch.Add(texture, {255, 255, 255, 255},
                          LumoGLQuadBatch::Placed(*texture, 0, 0, float(column * 20), float(row * 20) - scrollY, 1, 1));
            }
        batch.Add(sprite, {255, 255, 255, 255}, LumoGLQuadBatch::Placed(*sprite, 0, 0, 40, 30, 1, 1));
        batch.DrawFrame(*g, 0, scrollY);
    }

    // Per DrawArrays call, its vertex count.
    std::vector<int> DrawnCounts() const
    {
        std::vector<int> counts;
        for (const auto& call : gl.CallsNamed("DrawArrays"))
            counts.push_back(int(call.args[2]));
        return counts;
    }
};

TEST_F(RecordedTileFrames, WithoutFramebuffersEveryTileIsDrawnEachFrame)
{
    for (int frame = 0; frame < 2; ++frame) {
        Frame(0);
        EXPECT_EQ(gl.Count("GenFramebuffers"), 0u);
        EXPECT_EQ(gl.Count("BlitFramebuffer"), 0u);
        // Red rows 0 and 2, blue rows 1 and 3, then the sprite.
        EXPECT_EQ(DrawnCounts(), (std::vector<int>{40, 40, 4})) << "frame " << frame;
    }
}

TEST_F(RecordedTileFrames, TheLayerIsFilledOnceThenTakesOnlyTheRowsThatScrollIntoView)
{
    gl.SetFramebuffers(true);
    Frame(40);
    EXPECT_EQ(gl.Count("GenFramebuffers"), 1u);
    EXPECT_EQ(gl.Count("CopyImageSubData"), 20u) << "four rows of five tiles copied into the layer";
    EXPECT_EQ(DrawnCounts(), (std::vector<int>{4})) << "only the sprite is drawn, over the copy";
    ASSERT_EQ(gl.Count("BlitFramebuffer"), 1u);

    Frame(40);
    EXPECT_EQ(gl.Count("CopyImageSubData"), 0u) << "the same view takes nothing new";
    EXPECT_EQ(DrawnCounts(), (std::vector<int>{4}));
    const auto same = gl.CallsNamed("BlitFramebuffer");
    ASSERT_EQ(same.size(), 1u);

    // Up by 10: row 1 comes into view.
    Frame(30);
    EXPECT_EQ(gl.Count("TexImage2D"), 0u) << "the layer keeps what it holds";
    const auto copies = gl.CallsNamed("CopyImageSubData");
    ASSERT_EQ(copies.size(), 5u) << "one new row of five tiles";
    EXPECT_EQ(copies[0].args[0], double(blue->OpaqueCopyName()));
    EXPECT_EQ(copies[0].args[5] + 20, same[0].args[3]) << "the new row ends where the view copied before began";
    const auto moved = gl.CallsNamed("BlitFramebuffer");
    ASSERT_EQ(moved.size(), 1u);
    // The copy reads the layer's rows top first, 10 rows higher, onto the whole canvas.
    EXPECT_EQ(moved[0].args[1] - moved[0].args[3], 80) << "read upward: the layer holds its top row first";
    EXPECT_EQ(same[0].args[3] - moved[0].args[3], 10);
    EXPECT_EQ(std::vector<double>(moved[0].args.begin() + 4, moved[0].args.begin() + 8),
              (std::vector<double>{0, 0, 100, 80}));
}

TEST_F(RecordedTileFrames, ATileThatChangesFillsTheLayerAnew)
{
    gl.SetFramebuffers(true);
    Frame(40);
    Frame(40, 2);
    EXPECT_EQ(gl.Count("TexImage2D"), 1u) << "the layer is emptied";
    const auto copies = gl.CallsNamed("CopyImageSubData");
    ASSERT_EQ(copies.size(), 20u);
    EXPECT_EQ(copies[2].args[0], double(blue->OpaqueCopyName())) << "the changed tile";
    EXPECT_EQ(copies[3].args[0], double(red->OpaqueCopyName()));
    EXPECT_EQ(gl.Count("BlitFramebuffer"), 1u);
}

TEST_F(RecordedTileFrames, TilesThatLeaveAPixelBareAreDrawnAsThey)
{
    gl.SetFramebuffers(true);
    Frame(40);
    gl.ClearCalls();
    // The view's top row of tiles is missing: no layer can stand in for the rest.
    for (int column = 0; column < 5; ++column)
        for (int row = 3; row < 6; ++row)
            batch.Add(red, {255, 255, 255, 255},
                      LumoGLQuadBatch::Placed(*red, 0, 0, float(column * 20), float(row * 20) - 40, 1, 1));
    batch.DrawFrame(*g, 0, 40);
    EXPECT_EQ(gl.Count("BlitFramebuffer"), 0u);
    EXPECT_EQ(DrawnCounts(), (std::vector<int>{60}));
}

}  // namespace
