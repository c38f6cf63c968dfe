// A real sprite surface on the test display: it opens with its clock and clear colour, paints
// the tile grid, the sprites in priority order and the overlay, and its frames come from the
// clock. What it paints is read back as pixels.
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "platform/Clock.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/private_sprite_timer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr LumoGLColor kBlack{0, 0, 0, 255};
constexpr LumoGLColor kRed{255, 0, 0, 255};
constexpr LumoGLColor kBlue{0, 0, 255, 255};

struct Cell {
    GLIntRect rect;
    int column;
    int row;
};

class PaintingSurface : public LumoGLSpriteSurface {
public:
    using LumoGLSpriteSurface::LumoGLSpriteSurface;
    int opened = 0;
    std::vector<double> frames;
    std::vector<Cell> cells;
    std::vector<std::string> paintOrder;

protected:
    void SurfaceOpen() override { ++opened; }
    void NextFrame(double elapsed) override { frames.push_back(elapsed); }
    void PaintTile(LumoGLGraphics& g, std::int32_t column, std::int32_t row) override
    {
        cells.push_back({g.Rect(), column, row});
        if (paintOrder.empty() || paintOrder.back() != "tiles")
            paintOrder.push_back("tiles");
    }
    void PaintOverlay(LumoGLGraphics&) override { paintOrder.push_back("overlay"); }
};

class OrderedSprite : public LumoGLSprite {
public:
    explicit OrderedSprite(std::vector<std::string>& order) : order_(order) {}

protected:
    void Paint(LumoGLGraphics&) override { order_.push_back("sprite"); }

private:
    std::vector<std::string>& order_;
};

PicturePtr Filled(int width, int height, QColor colour)
{
    auto pic = Picture::Create(width, height);
    pic->Image().fill(colour);
    return pic;
}

// A 200 × 150 surface filling a shown window, opened.
struct ShownSurface {
    QWidget window;
    PaintingSurface* surface;
    ShownSurface() : surface(new PaintingSurface(&window))
    {
        window.resize(200, 150);
        surface->setGeometry(0, 0, 200, 150);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 50 && !surface->Context(); ++i)
            QTest::qWait(20);
    }
};

}  // namespace

TEST(SpriteSurfaceRender, OpeningMakesTheClockAndClearsToBlack)
{
    ShownSurface shown;
    PaintingSurface& surface = *shown.surface;
    ASSERT_NE(surface.Context(), nullptr);
    EXPECT_EQ(surface.opened, 1);
    ASSERT_NE(surface.FrameClock(), nullptr);
    EXPECT_EQ(surface.Context()->ClearColor(), kBlack);
    surface.Update();
    EXPECT_EQ(surface.Graphics()->RGBAPixel(100, 75), kBlack);
}

TEST(SpriteSurfaceRender, SpritesArePaintedWhereTheyStandInPriorityOrder)
{
    ShownSurface shown;
    PaintingSurface& surface = *shown.surface;
    ASSERT_NE(surface.Context(), nullptr);
    auto red = surface.NewSprite(Filled(20, 20, QColor(255, 0, 0)), 30, 40);
    red->SetPriority(2);
    auto blue = surface.NewSprite(Filled(10, 10, QColor(0, 0, 255)), 35, 45);
    blue->SetPriority(1);
    surface.Update();
    auto g = surface.Graphics();
    EXPECT_EQ(g->RGBAPixel(30, 40), kRed) << "top-left corner";
    EXPECT_EQ(g->RGBAPixel(49, 59), kRed) << "bottom-right corner";
    EXPECT_EQ(g->RGBAPixel(29, 40), kBlack);
    EXPECT_EQ(g->RGBAPixel(50, 59), kBlack);
    EXPECT_EQ(g->RGBAPixel(30, 60), kBlack);
    EXPECT_EQ(g->RGBAPixel(40, 50), kRed) << "priority 2 lies on top of priority 1";

    blue->SetPriority(3);
    surface.Update();
    g = surface.Graphics();
    EXPECT_EQ(g->RGBAPixel(40, 50), kBlue);
    EXPECT_EQ(g->RGBAPixel(35, 45), kBlue);
    EXPECT_EQ(g->RGBAPixel(34, 45), kRed);

    // Scrolling by (0, -10) moves everything ten pixels down.
    surface.Scroll(0, -10);
    surface.Update();
    g = surface.Graphics();
    EXPECT_EQ(g->RGBAPixel(30, 40), kBlack);
    EXPECT_EQ(g->RGBAPixel(30, 50), kRed);
    EXPECT_EQ(g->RGBAPixel(35, 55), kBlue);

    // A transparent sprite leaves what lies beneath; a closed one is gone.
    blue->SetOpacity(0);
    red->Close();
    surface.Update();
    g = surface.Graphics();
    EXPECT_EQ(g->RGBAPixel(35, 55), kBlack);
    EXPECT_EQ(g->RGBAPixel(30, 50), kBlack);
}

TEST(SpriteSurfaceRender, PaintingOffersEveryTileCellThenSpritesThenTheOverlay)
{
    ShownSurface shown;
    PaintingSurface& surface = *shown.surface;
    ASSERT_NE(surface.Context(), nullptr);
    auto sprite = std::make_shared<OrderedSprite>(surface.paintOrder);
    sprite->SetSurface(&surface);
    surface.SetScrollX(-70);
    surface.cells.clear();
    surface.paintOrder.clear();
    surface.Update();
    // 200 / 64 = 3 columns and 150 / 64 = 2 rows, one more cell on every side.
    ASSERT_EQ(surface.cells.size(), 6u * 5u);
    EXPECT_EQ(surface.paintOrder, (std::vector<std::string>{"tiles", "sprite", "overlay"}));
    const Cell& first = surface.cells.front();
    EXPECT_EQ(first.column, -2);
    EXPECT_EQ(first.row, -1);
    EXPECT_EQ(first.rect, (GLIntRect{-58, -64, 64, 64}));
    EXPECT_EQ(surface.cells[1].column, -1);
    EXPECT_EQ(surface.cells[1].rect.Left, 6);
}

TEST(SpriteSurfaceRender, TheClockRunsFramesMeasuredFromRun)
{
    ManualClock clock;
    Clock::SetCurrent(&clock);
    {
        ShownSurface shown;
        PaintingSurface& surface = *shown.surface;
        ASSERT_NE(surface.FrameClock(), nullptr);
        clock.Set(5000000);
        surface.Update();
        clock.Advance(10000000);
        surface.SetFrameSpeed(1);
        surface.Run(true, 5);
        clock.Advance(250000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return surface.frames.size() >= 2; }, 5000));
        EXPECT_DOUBLE_EQ(surface.frames[1], 0.25) << "the first frame after Run measures from Run";
        surface.Close();
        for (int i = 0; i < 100 && surface.FrameClock()->Mode() != 0; ++i)
            QTest::qWait(10);
        EXPECT_EQ(surface.FrameClock()->Mode(), 0);
    }
    Clock::SetCurrent(nullptr);
}
