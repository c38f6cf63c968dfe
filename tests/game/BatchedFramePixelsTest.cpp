// The game's frames drawn with the sprites' pictures gathered into batches are, pixel for
// pixel, the frames drawn sprite by sprite: the densest shipped level in play (tiles, houses
// getting presents, falling presents, planes, the sleigh and its ring, the banners), on a real
// display, compared every few frames over the whole surface.
#include "ShownGameSurface.h"
#include "app/Wiring.h"
#include "common/GlobalMethods.h"
#include "game/LocalPreferences.h"
#include "game/LocalSounds.h"
#include "game/TolvaneSS.h"
#include "gl/GlServices.h"
#include "gl/LumoGLGraphics.h"
#include "gl/RealGlApi.h"
#include "platform/FolderItem.h"
#include "platform/PlatformServices.h"
#include "platform/Random.h"
#include "sprites/private_sprite_timer.h"
#include "support/ChangeServices.h"
#include "support/MessageRecorder.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

namespace {

// Mac virtual key codes.
constexpr std::int32_t kReturn = 36;
constexpr std::int32_t kSpace = 49;
constexpr std::int32_t kLeft = 123;
constexpr std::int32_t kRight = 124;

// The real GL, counting the copies from a layer to the screen.
class CountingCopies : public RealGlApi {
public:
    int copies = 0;
    void BlitFramebuffer(std::int32_t srcX0, std::int32_t srcY0, std::int32_t srcX1, std::int32_t srcY1,
                         std::int32_t dstX0, std::int32_t dstY0, std::int32_t dstX1, std::int32_t dstY1,
                         std::uint32_t mask, std::uint32_t filter) override
    {
        ++copies;
        RealGlApi::BlitFramebuffer(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
    }
};

// The game with its keys played from the frame number: the title dismissed, the sleigh
// sweeping left and right, a present every seventh frame.
class SweepingGame : public TolvaneSS {
public:
    using TolvaneSS::TolvaneSS;
    int frame = 0;

    bool KeyTest(std::int32_t macKeyCode) override
    {
        switch (macKeyCode) {
        case kReturn: return frame < 3;
        case kSpace: return frame % 7 == 0;
        case kLeft: return (frame / 30) % 2 == 0;
        case kRight: return (frame / 30) % 2 == 1;
        default: return false;
        }
    }

protected:
    void SystemBeep() override {}
};

class BatchedFramePixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LocalPreferences::SetupLocalDefaults();
        ASSERT_TRUE(LocalSounds::Initialize());
        ChangeServices<PlatformServices>([](auto& services) { services.PlaySound = [](const Sound&) {}; });
        GlobalMethods::SetMasterRandom(std::make_unique<Random>(90210));
        LumoGLGraphics::ClearCache();
        game = new SweepingGame(&window);
        ASSERT_TRUE(ShowGameSurface(window, *game));
    }

    void TearDown() override
    {
        if (game->isRunning)
            game->EndGame(true, {});
        Wiring::ResetForTests();
        LocalSounds::Unload();
        GlobalMethods::SetMasterRandom(nullptr);
    }

    QImage Drawn(bool batched)
    {
        game->BatchedDrawing = batched;
        game->Refresh(false);
        return game->grabFramebuffer();
    }

    // The shipped level with the most rows and enemies, running with frames driven by the test.
    void StartDensestLevel()
    {
        game->LoadLevelSetFromFile(FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR) / "resources/levels.dvx"),
                                   false);
        ASSERT_FALSE(game->Levels().isEmpty());
        std::int32_t densest = 0;
        for (qsizetype i = 0; i < game->Levels().size(); ++i) {
            const DravelLevel& level = game->Levels()[i];
            const DravelLevel& best = game->Levels()[densest];
            if (level.Lines.size() * 16 + level.Enemies.size() > best.Lines.size() * 16 + best.Enemies.size())
                densest = std::int32_t(i);
        }
        game->iLivesRemaining = 50;
        game->SetupLevel(densest);
        game->isRunning = true;
        game->AllowFramesAndCollisions = true;
        game->FrameClock()->stop();
    }

    QWidget window;
    SweepingGame* game = nullptr;
};

// Where the two frames differ first, or "" when they do not.
std::string FirstDifference(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size())
        return "the sizes differ";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return "at " + std::to_string(x) + ", " + std::to_string(y) + ": " +
                       std::to_string(expected.pixel(x, y)) + " drawn one by one, " +
                       std::to_string(actual.pixel(x, y)) + " batched";
    return {};
}

std::size_t Colours(const QImage& frame)
{
    std::set<QRgb> colours;
    for (int y = 0; y < frame.height(); y += 3)
        for (int x = 0; x < frame.width(); x += 3)
            colours.insert(frame.pixel(x, y));
    return colours.size();
}

TEST_F(BatchedFramePixelsTest, FramesOfTheDensestShippedLevelMatchThoseDrawnSpriteBySprite)
{
    MessageRecorder quiet;
    StartDensestLevel();
    int compared = 0;
    std::size_t mostSprites = 0;
    for (game->frame = 0; game->frame < 240 && game->isRunning; ++game->frame) {
        game->bGodMode = 100;
        game->Update();
        mostSprites = std::max(mostSprites, std::size_t(game->SpriteCount()));
        if (game->frame % 20 != 19)
            continue;
        const QImage oneByOne = Drawn(false);
        const QImage batched = Drawn(true);
        ASSERT_EQ(oneByOne.size(), QSize(800, 600));
        EXPECT_GT(Colours(oneByOne), 50u) << "frame " << game->frame << " shows the town";
        EXPECT_EQ(FirstDifference(oneByOne, batched), "") << "frame " << game->frame;
        ++compared;
    }
    EXPECT_EQ(compared, 12);
    EXPECT_GT(mostSprites, 200u);
}

// Drawn batched every frame, the tiles come from the layer, which takes in each row of tiles
// as it scrolls into view: the frames stay those drawn sprite by sprite.
TEST_F(BatchedFramePixelsTest, FramesShownFromTheTileLayerAsTheViewScrollsMatchThoseDrawnSpriteBySprite)
{
    MessageRecorder quiet;
    StartDensestLevel();
    CountingCopies gl;
    ChangeServices<GlServices>([&](auto& services) { services.Gl = &gl; });
    const float firstScroll = game->ScrollY();
    int compared = 0;
    int batchedFrames = 0;
    for (game->frame = 0; game->frame < 150 && game->isRunning; ++game->frame) {
        game->bGodMode = 100;
        game->Update();
        const QImage batched = Drawn(true);
        ++batchedFrames;
        if (game->frame % 10 != 9)
            continue;
        const QImage oneByOne = Drawn(false);
        // The next frame's layer is the one this frame left.
        game->BatchedDrawing = true;
        EXPECT_EQ(FirstDifference(oneByOne, batched), "") << "frame " << game->frame;
        ++compared;
    }
    const int copies = gl.copies;
    ChangeServices<GlServices>([&](auto& services) { services.Gl = nullptr; });
    EXPECT_EQ(compared, 15);
    EXPECT_GT(std::abs(game->ScrollY() - firstScroll), 100.0f) << "the view scrolled over rows of tiles";
    EXPECT_GE(copies, batchedFrames) << "every batched frame showed its tiles from the layer";
}

}  // namespace
