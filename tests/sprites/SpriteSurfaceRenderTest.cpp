// A real sprite surface on the test display: it opens with its clock and clear colour, paints
// the tile grid, the sprites in priority order and the overlay, and its frames come from the
// clock. What it paints is read back as pixels.
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/PlatformServices.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/private_sprite_timer.h"
#include "support/ChangeServices.h"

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

// Records the calls the surface makes on its overridable hooks. None of the overrides draws
// anything or calls the base version, so the pixels read back in these tests come from the clear
// colour, the backdrop, the sprites and their outlines.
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
        // g.Rect() is taken during the call, because it describes the cell being painted at that
        // moment, in view pixels.
        cells.push_back({g.Rect(), column, row});
        // A run of tile calls leaves a single "tiles" entry. A tile painted after a sprite would
        // add a second one, so comparing the whole list also proves that the tile pass is not
        // interrupted.
        if (paintOrder.empty() || paintOrder.back() != "tiles")
            paintOrder.push_back("tiles");
    }
    void PaintOverlay(LumoGLGraphics&) override { paintOrder.push_back("overlay"); }
};

// Writes into the same list as the surface's own hooks, so that sprite entries fall in sequence
// with tiles and overlay. It keeps only a reference: the vector must live as long as the sprite
// can still be painted.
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
    // Declared before the surface because members are initialised in declaration order and the
    // surface is constructed with this window's address.
    QWidget window;
    PaintingSurface* surface;
    ShownSurface() : surface(new PaintingSurface(&window))
    {
        window.resize(200, 150);
        surface->setGeometry(0, 0, 200, 150);
        window.show();
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The context may appear later than the window, so events are processed for up to 50 × 20
        // ms, one second. Running out of time is not reported here, which is why the tests check
        // the context or the frame clock before going on.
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
    // Red covers x 30 to 49 and y 40 to 59; blue covers x 35 to 44 and y 45 to 54, wholly inside
    // red. Pixel (40, 50) therefore belongs to both and shows which one is on top.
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

    // Blue was attached last and until now lay underneath, so this shows that a priority changed
    // on a listed sprite counts from the next frame.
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
    // Both steps are needed for black at (35, 55): with blue transparent alone, red would show
    // there. Pixel (30, 50) was covered by red only.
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
    // Forget whatever was painted while the window was being shown, so that the lists hold just
    // the frame run below.
    surface.cells.clear();
    surface.paintOrder.clear();
    surface.Update();
    // 200 / 64 = 3 columns and 150 / 64 = 2 rows, one more cell on every side.
    ASSERT_EQ(surface.cells.size(), 6u * 5u);
    EXPECT_EQ(surface.paintOrder, (std::vector<std::string>{"tiles", "sprite", "overlay"}));
    const Cell& first = surface.cells.front();
    // The view starts at scene x -70, which lies in column -2 (x -128 to -65). Seen from scroll
    // -70 that column begins at -128 + 70 = -58, and the next one at 6.
    EXPECT_EQ(first.column, -2);
    EXPECT_EQ(first.row, -1);
    EXPECT_EQ(first.rect, (GLIntRect{-58, -64, 64, 64}));
    EXPECT_EQ(surface.cells[1].column, -1);
    EXPECT_EQ(surface.cells[1].rect.Left, 6);
}

TEST(SpriteSurfaceRender, TheClockRunsFramesMeasuredFromRun)
{
    ManualClock clock;
    // The clock is a local object, so the services must let go of it before the test returns; the
    // last line does that, after the inner block has destroyed the surface.
    ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; });
    {
        ShownSurface shown;
        PaintingSurface& surface = *shown.surface;
        ASSERT_NE(surface.FrameClock(), nullptr);
        clock.Set(5000000);
        // Runs the first recorded frame at 5 s. The clock then moves on 10 s before Run, so a
        // frame measured from this one instead of from Run would give 10.25 and not 0.25.
        surface.Update();
        clock.Advance(10000000);
        surface.SetFrameSpeed(1);
        surface.Run(true, 5);
        clock.Advance(250000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return surface.frames.size() >= 2; }, 5000));
        // Read by index because more frames may arrive while waiting, and those would measure from
        // a later reading.
        EXPECT_DOUBLE_EQ(surface.frames[1], 0.25) << "the first frame after Run measures from Run";
        surface.Close();
        // The clock may take a moment to stop after Close, so it gets up to 100 × 10 ms with
        // events running.
        for (int i = 0; i < 100 && surface.FrameClock()->Mode() != 0; ++i)
            QTest::qWait(10);
        EXPECT_EQ(surface.FrameClock()->Mode(), 0);
    }
    ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
}

namespace {

// A 16 × 16 picture whose every pixel has its own colour, none of them white.
PicturePtr Gradient()
{
    auto pic = Picture::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pic->Image().setPixelColor(x, y, QColor(x * 16, y * 16, 100));
    return pic;
}

// Must use the same formula as Gradient. Coordinates run from 0 to 15, giving at most 240; 16
// would wrap round to 0 in the byte.
LumoGLColor GradientAt(int x, int y)
{
    return LumoGLColor{std::uint8_t(x * 16), std::uint8_t(y * 16), 100, 255};
}

}  // namespace

TEST(SpriteSurfaceRender, TheBackdropIsTiledAndMovesWithTheScrollPosition)
{
    ShownSurface shown;
    PaintingSurface& surface = *shown.surface;
    ASSERT_NE(surface.Context(), nullptr);
    surface.Backdrop = Gradient();
    struct Case {
        float scrollX, scrollY;
        int x, y;          // a pixel of the view
        int picX, picY;    // the backdrop pixel that shows there
    };
    // The picture pixel is scroll plus view position, wrapped into 0 to 15: -70 + 70 gives 0, and
    // 0 + 20 gives 4. A sum of -1 must give 15, where the % operator would give -1, so those cases
    // are written out.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 0, 100, 100, 100 % 16, 100 % 16},
        {0, 0, 199, 149, 199 % 16, 149 % 16},
        {5, 3, 0, 0, 5, 3},
        {5, 3, 100, 100, 105 % 16, 103 % 16},
        {0, -1, 0, 1, 0, 0},     // scrolled up by one: the backdrop moves down by one pixel
        {0, -1, 10, 0, 10, 15},
        {-70, 0, 70, 20, 0, 4},
    };
    for (const Case& c : cases) {
        surface.SetScrollX(c.scrollX);
        surface.SetScrollY(c.scrollY);
        surface.Update();
        EXPECT_EQ(surface.Graphics()->RGBAPixel(c.x, c.y), GradientAt(c.picX, c.picY))
            << "scroll " << c.scrollX << "," << c.scrollY << " pixel " << c.x << "," << c.y;
    }

    // Stretched, the picture covers the control once whatever the scroll position.
    surface.StretchBackdrop = true;
    // With tiling still on, scroll 5 would put picture column 5 at the left edge instead of column
    // 0.
    surface.SetScrollX(5);
    surface.Update();
    EXPECT_EQ(surface.Graphics()->RGBAPixel(0, 0), GradientAt(0, 0));
}

namespace {

// The colour of the debug outlines. White picture pixels are see-through, so white read back in
// the tests below can only come from an outline.
constexpr LumoGLColor kWhite{255, 255, 255, 255};

// 20 × 20: the left half pure white (see-through), the right half red.
PicturePtr HalfRed()
{
    auto pic = Picture::Create(20, 20);
    pic->Image().fill(QColor(255, 255, 255));
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            pic->Image().setPixelColor(x, y, QColor(255, 0, 0));
    return pic;
}

// Both ends are included. Used for the circle, whose edge falls between whole pixels and may be
// drawn a pixel to either side.
bool AnyWhiteInRow(LumoGLGraphics& g, int fromX, int toX, int y)
{
    for (int x = fromX; x <= toX; ++x)
        if (g.RGBAPixel(x, y) == kWhite)
            return true;
    return false;
}

// The flag is static and so shared by all sprites. Clearing it in the destructor keeps it from
// leaking into later tests even when a fatal assertion leaves the test early.
struct DebugOutlinesOn {
    DebugOutlinesOn() { LumoGLSprite::DebugCollisions = true; }
    ~DebugOutlinesOn() { LumoGLSprite::DebugCollisions = false; }
};

}  // namespace

TEST(SpriteSurfaceRender, DebugCollisionsOutlinesTheColliderOfSpritesThatCollide)
{
    ShownSurface shown;
    PaintingSurface& surface = *shown.surface;
    ASSERT_NE(surface.Context(), nullptr);
    auto sprite = surface.NewSprite(HalfRed(), 30, 40);
    sprite->SetGroup(1);
    // A collision test makes the row segments at the sprite's pose; the partner is detached,
    // so it is not drawn.
    auto partner = std::make_shared<LumoGLSprite>();
    partner->SetImage(Filled(10, 10, QColor(0, 0, 255)));
    partner->SetX(45);
    partner->SetY(45);
    // The partner covers x and y 45 to 54 and so meets the red half, which spans x 40 to 49.
    // Touching the white half alone would not count as a collision.
    ASSERT_TRUE(sprite->CollidingWith(*partner));

    surface.Update();
    auto g = surface.Graphics();
    EXPECT_EQ(g->RGBAPixel(45, 50), kRed) << "without the debug flag only the picture shows";
    EXPECT_EQ(g->RGBAPixel(30, 50), kBlack);

    const DebugOutlinesOn debug;
    surface.Update();
    g = surface.Graphics();
    EXPECT_EQ(g->RGBAPixel(30, 50), kWhite) << "the box's left edge";
    EXPECT_EQ(g->RGBAPixel(39, 40), kWhite) << "the box's top edge";
    EXPECT_EQ(g->RGBAPixel(35, 50), kBlack) << "inside the box where the picture is see-through";
    EXPECT_EQ(g->RGBAPixel(45, 50), kWhite) << "the row segments over the solid half";
    // The box's centre is (40, 50) and half its diagonal is 14.1, so the circle crosses this row
    // near x 26. Pixel 20 lies outside it.
    EXPECT_TRUE(AnyWhiteInRow(*g, 24, 28, 50)) << "the bounding circle's left side";
    EXPECT_EQ(g->RGBAPixel(20, 50), kBlack);

    // Group 0 never collides and is not outlined.
    sprite->SetGroup(0);
    surface.Update();
    g = surface.Graphics();
    EXPECT_EQ(g->RGBAPixel(30, 50), kBlack);
    EXPECT_EQ(g->RGBAPixel(45, 50), kRed);
}

TEST(SpriteSurfaceRender, TheOutlineOfAnUnturnedSpriteWithoutSegmentsIsItsBoxAndCircle)
{
    ShownSurface shown;
    PaintingSurface& surface = *shown.surface;
    ASSERT_NE(surface.Context(), nullptr);
    auto sprite = surface.NewSprite(Filled(20, 20, QColor(255, 0, 0)), 80, 60);
    // A negative group is outlined as well; CollidingWith is deliberately not called, so no row
    // segments exist.
    sprite->SetGroup(-1);
    const DebugOutlinesOn debug;
    surface.Update();
    auto g = surface.Graphics();
    EXPECT_EQ(g->RGBAPixel(80, 70), kWhite) << "box, left edge";
    EXPECT_EQ(g->RGBAPixel(99, 70), kWhite) << "box, right edge";
    EXPECT_EQ(g->RGBAPixel(90, 70), kRed) << "no segments made yet: the picture shows inside";
    // Half diagonal 14.1: the circle reaches about 76 on the left, about 104 on the right.
    EXPECT_TRUE(AnyWhiteInRow(*g, 74, 78, 70));
    EXPECT_TRUE(AnyWhiteInRow(*g, 101, 106, 70));
    EXPECT_EQ(g->RGBAPixel(70, 70), kBlack);
}

TEST(SpriteSurfaceRender, ATallSceneShowsWhatStandsInTheViewWhereverItScrolls)
{
    ShownSurface shown;
    PaintingSurface& surface = *shown.surface;
    ASSERT_NE(surface.Context(), nullptr);
    // A column of 20 × 20 squares every 25 pixels down 50,000 pixels, red and blue by turns,
    // then a green square turned a little and one centred on its position, half out of the view.
    const PicturePtr red = Filled(20, 20, QColor(255, 0, 0));
    const PicturePtr blue = Filled(20, 20, QColor(0, 0, 255));
    for (int i = 0; i < 2000; ++i)
        surface.NewSprite(i % 2 ? blue : red, 50, i * 25);
    constexpr LumoGLColor kGreen{0, 255, 0, 255};
    // Covers scene rows 29980 to 30019 before turning, so its position lies above the view that
    // starts at 30000 while its lower half is inside.
    auto turned = surface.NewSprite(Filled(40, 40, QColor(0, 255, 0)), 120, 30000 - 20);
    turned->SetOrientation(0.1f);
    // Being centred, it reaches from row 30130 to 30169. Its position, 30150, is just past the
    // last view row, 30149, so judging by position alone would leave it out.
    auto centred = surface.NewSprite(Filled(40, 40, QColor(0, 255, 0)), 160, 30000 + 150);
    centred->Centered = true;
    for (const int top : {0, 12500, 30000, 49850}) {
        SCOPED_TRACE(top);
        surface.SetScrollY(float(top));
        surface.Update();
        const auto g = surface.Graphics();
        for (int y = 0; y < 150; y += 5) {
            // Each square takes 20 rows of its 25. With top 12500, view row 5 is scene row 12505:
            // square 500, remainder 5, hence red; view row 20 has remainder 20 and falls in the
            // gap.
            const int i = (top + y) / 25;
            const bool onSquare = (top + y) % 25 < 20 && i < 2000;
            const LumoGLColor expected = !onSquare ? kBlack : i % 2 ? kBlue : kRed;
            ASSERT_EQ(g->RGBAPixel(60, y), expected) << "view row " << y;
        }
        EXPECT_EQ(g->RGBAPixel(140, 5), top == 30000 ? kGreen : kBlack) << "the turned square reaching in from above";
        EXPECT_EQ(g->RGBAPixel(160, 140), top == 30000 ? kGreen : kBlack) << "the centred one reaching in from below";
    }
    // Moved into the view between frames, a square is drawn there.
    turned->SetY(49850 + 60);
    surface.Update();
    EXPECT_EQ(surface.Graphics()->RGBAPixel(140, 80), kGreen);
}

TEST(SpriteSurfaceRender, ASpriteAttachedElsewhereDrawsHereUntilTheNextFrame)
{
    ShownSurface shown;
    PaintingSurface& surface = *shown.surface;
    ASSERT_NE(surface.Context(), nullptr);
    LumoGLSpriteSurface other;
    auto sprite = surface.NewSprite(Filled(20, 20, QColor(255, 0, 0)), 30, 40);
    surface.Update();
    sprite->SetSurface(&other);
    // Repaints without running a frame, so the list has not yet been sorted out and still holds
    // the sprite. The Update that follows drops it.
    surface.Refresh(false);
    EXPECT_EQ(surface.Graphics()->RGBAPixel(35, 45), kRed) << "still listed here";
    surface.Update();
    EXPECT_EQ(surface.SpriteCount(), 0);
    EXPECT_EQ(surface.Graphics()->RGBAPixel(35, 45), kBlack);
}
