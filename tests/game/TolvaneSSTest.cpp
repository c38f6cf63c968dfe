// The game surface on the test display: loading level sets with their messages, the start of a
// game with its lives, score, status line and title banner, the banners' geometry and pixels,
// and the end of a game with its closing message and high-score offer.
#include "FakeHighScoreEntry.h"
#include "ShownGameSurface.h"
#include "app/Wiring.h"
#include "game/LocalPreferences.h"
#include "common/GlobalMethods.h"
#include "common/TitleMusic.h"
#include "platform/FolderItemExtension.h"
#include "game/BannerPicture.h"
#include "game/GameTexts.h"
#include "game/LevelSetFile.h"
#include "game/TolvaneSS.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLTextureCache.h"
#include "support/MessageRecorder.h"
#include "platform/Random.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/private_sprite_timer.h"
#include "support/TempDir.h"
#include "game/GameServices.h"
#include "support/ChangeServices.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts the beeps instead of sounding them, so a test can check that a refused start was audible
// to the player.
class TestSurface : public TolvaneSS {
public:
    using TolvaneSS::TolvaneSS;
    int beeps = 0;

protected:
    void SystemBeep() override { ++beeps; }
};

// The path is built from the source folder set at compile time, so the tests do not depend on the
// working directory. The file need not exist: the load of "missing.dvx" goes through here too.
FolderItemRef Fixture(const char* name)
{
    return FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests/fixtures/levels" / name);
}

// The game window as the game sees it: 800 by 600 with a menu bar, the surface filling it.
class GameSurfaceTest : public ::testing::Test {
protected:
    // Shared state is put in a known condition before the surface exists: no high scores, an empty
    // texture cache and a fixed random seed. The menu bar and the surface are children of the
    // window, which deletes them.
    void SetUp() override
    {
        // The window goes with the fixture, and the connection with it.
        QObject::connect(&TitleMusic::Shared(), &TitleMusic::RestartAsked, &window, [this] { ++musicRestarts; });
        entries.clear();
        // The game gets a bare pointer while the fixture keeps the entry, so a test can still read
        // its score and show count after the game has ended. The lambda holds this fixture and
        // must not be called once the fixture is gone.
        ChangeServices<GameServices>([&](auto& services) {
            services.MakeHighScoreEntry = [this] {
                entries.push_back(std::make_unique<FakeHighScoreEntry>());
                return entries.back().get();
            };
        });
        LocalPreferences::HighScores().clear();
        LumoGLGraphics::ClearCache();
        // A fixed seed makes the random choices drawn from the master generator the same on each
        // run.
        GlobalMethods::SetMasterRandom(std::make_unique<Random>(12));
        menuBar = new QMenuBar(&window);
        surface = new TestSurface(&window);
        surface->SetFrameSpeed(2);
        // A fatal failure here keeps the test body from running on a surface that never appeared.
        ASSERT_TRUE(ShowGameSurface(window, *surface));
    }

    // A test may leave its game running, for instance after a failed assertion. It is ended
    // silently first, while the window and the surface still exist, so that no message or
    // high-score offer comes up during the clean-up.
    void TearDown() override
    {
        if (surface->isRunning)
            surface->EndGame(true, {});
        Wiring::ResetForTests();
        LocalPreferences::HighScores().clear();
        GlobalMethods::SetMasterRandom(nullptr);
    }

    // Passes false so that a successful load is not announced, and catches whatever message a
    // failed load would bring. The recorder lives only for this call, so a test's own recorder
    // starts without messages from the loading.
    void LoadFixture(const char* name)
    {
        MessageRecorder quiet;
        surface->LoadLevelSetFromFile(Fixture(name), false);
    }

    // Every sprite of the game, fields and arrays.
    std::vector<TolvaneSS::SpritePtr> HeldSprites() const
    {
        std::vector<TolvaneSS::SpritePtr> held;
        for (const auto* array : {&surface->zTrees, &surface->zPresents, &surface->zEnemies, &surface->zHouses,
                                  &surface->zRoads, &surface->zSnowField})
            held.insert(held.end(), array->begin(), array->end());
        // These fields are null until their sprite is made, so only the set ones are added. An
        // empty result therefore means that the arrays are empty and the fields are null.
        for (const auto& sprite : {surface->zSantaDeadSprite, surface->xLevelTitleSprite, surface->zSantaSprite,
                                   surface->zScoreSprite, surface->zSantaCircleSprite, surface->xLevelPaused})
            if (sprite)
                held.push_back(sprite);
        return held;
    }

    // The state expected right after EndGame. The order of the checks matters: textures and
    // surface links must already be gone before Update is called, while the surface's own sprite
    // list is only required to be empty after it.
    void ExpectEndedAndEmpty()
    {
        EXPECT_FALSE(surface->isRunning);
        EXPECT_FALSE(surface->AllowFramesAndCollisions);
        EXPECT_TRUE(HeldSprites().empty());
        EXPECT_TRUE(surface->xPlaneVelocity.isEmpty());
        EXPECT_TRUE(surface->xHouseDeliveredTo.isEmpty());
        EXPECT_TRUE(surface->iSkipPresentCount.isEmpty());
        // The surface may still list closed sprites at this point, but none of them may point back
        // to it.
        for (const auto& sprite : surface->Sprites())
            EXPECT_EQ(sprite->Surface(), nullptr);
        EXPECT_EQ(LumoGLGraphics::private_cache().Count(), 0);
        EXPECT_FALSE(surface->FrameClock()->Running());
        EXPECT_TRUE(menuBar->isVisible());
        surface->Update();
        EXPECT_EQ(surface->SpriteCount(), 0);
    }

    QWidget window;
    QMenuBar* menuBar = nullptr;
    TestSurface* surface = nullptr;
    int musicRestarts = 0;
    // Held through pointers so that an entry keeps its address when the vector grows, since the
    // game has been given that address.
    std::vector<std::unique_ptr<FakeHighScoreEntry>> entries;
};

TEST_F(GameSurfaceTest, ANewSurfaceIsIdle)
{
    EXPECT_TRUE(surface->Levels().isEmpty());
    EXPECT_TRUE(HeldSprites().empty());
    EXPECT_FALSE(surface->isRunning);
    EXPECT_FALSE(surface->AllowFramesAndCollisions);
    EXPECT_EQ(surface->iTotalScore, 0);
    EXPECT_EQ(surface->iLivesRemaining, 0);
    EXPECT_EQ(surface->SpriteCount(), 0);
    // Nothing to tear down: nothing is closed and the gate keeps its value.
    surface->AllowFramesAndCollisions = true;
    // The gate was set to true beforehand because its idle value is false, and a reset that
    // wrongly closed it would otherwise go unnoticed.
    surface->ResetLevelSpritesAndValues();
    EXPECT_TRUE(surface->AllowFramesAndCollisions);
    EXPECT_EQ(surface->SpriteCount(), 0);
}

// The steps build on each other. Each successful load replaces the set before it, going from five
// levels to two to one, and that last set is the one the failing loads must leave alone. Each
// block has its own recorder, so its message count starts at zero.
TEST_F(GameSurfaceTest, LoadingAnnouncesTheFileAndItsLevelCount)
{
    {
        MessageRecorder messages;
        surface->LoadLevelSetFromFile(Fixture("five-levels.dvx"), true);
        ASSERT_EQ(messages.Messages().size(), 1);
        EXPECT_EQ(messages.Messages()[0].Header,
                  QStringLiteral("The levels file \"five-levels.dvx\" has been successfully loaded."));
        EXPECT_EQ(messages.Messages()[0].Description, QStringLiteral("Level Count: 5"));
        EXPECT_TRUE(messages.Messages()[0].Modal);
        ASSERT_EQ(surface->Levels().size(), 5);
    }
    {
        // Only the levels count, not the other children of the root.
        MessageRecorder messages;
        surface->LoadLevelSetFromFile(Fixture("mixed-children.dvx"), true);
        ASSERT_EQ(messages.Messages().size(), 1);
        EXPECT_EQ(messages.Messages()[0].Description, QStringLiteral("Level Count: 2"));
    }
    {
        MessageRecorder messages;
        surface->LoadLevelSetFromFile(Fixture("one-level.dvx"), false);
        EXPECT_TRUE(messages.Messages().isEmpty());
        ASSERT_EQ(surface->Levels().size(), 1);
        EXPECT_EQ(surface->Levels()[0].Note, QStringLiteral("First Snow"));
    }
    // One message says why nothing was read; the levels stay.
    const struct {
        const char* file;
        const char* header;
    } bad[] = {
        {"no-level-children.dvx", "No levels found in this file!"},
        {"empty-root.dvx", "No levels found in this file!"},
        {"binary.dvx", "The file \"binary.dvx\" is not a readable level set."},
        {"missing.dvx", "The levels file \"missing.dvx\" could not be found or read."},
    };
    // A readable file without levels, an unreadable file and a missing file are told apart by
    // their header. Each failure gives exactly one message, and the level already loaded is still
    // there afterwards.
    for (const auto& c : bad) {
        MessageRecorder messages;
        surface->LoadLevelSetFromFile(Fixture(c.file), true);
        ASSERT_EQ(messages.Messages().size(), 1) << c.file;
        EXPECT_EQ(messages.Messages().last().Header.toStdString(), c.header);
        ASSERT_EQ(surface->Levels().size(), 1) << c.file;
        EXPECT_EQ(surface->Levels()[0].Note, QStringLiteral("First Snow")) << c.file;
    }
}

// The argument decides whether the default levels are loaded; the music is restarted either way,
// even when the loading fails. The restart count runs through the whole test, hence 1, 2 and 3.
TEST_F(GameSurfaceTest, LoadSettingsLoadsTheShippedLevelsAndRestartsTheMusic)
{
    {
        MessageRecorder messages;
        surface->LoadSettings(false);
        EXPECT_TRUE(messages.Messages().isEmpty());
        EXPECT_TRUE(surface->Levels().isEmpty());
        EXPECT_EQ(musicRestarts, 1);
    }
    {
        MessageRecorder messages;
        surface->LoadSettings(true);
        EXPECT_TRUE(messages.Messages().isEmpty());
        EXPECT_EQ(surface->Levels().size(), 12);
        EXPECT_EQ(musicRestarts, 2);
    }
    // A bundle whose Resources folder is empty makes the default level set impossible to find. The
    // twelve levels from the step before must survive that.
    TempDir bundle;
    bundle.MakeFolder("Resources");
    FolderItemExtension::SetBundleFolder(bundle.Item());
    {
        MessageRecorder messages;
        surface->LoadSettings(true);
        // Put back before the assertions, because a failing ASSERT leaves the test at once and the
        // temporary folder would stay set for later tests.
        FolderItemExtension::SetBundleFolder(std::nullopt);
        ASSERT_EQ(messages.Messages().size(), 1);
        EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("Could not load default level set."));
        EXPECT_EQ(surface->Levels().size(), 12);
        EXPECT_EQ(musicRestarts, 3);
    }
    FolderItemExtension::SetBundleFolder(std::nullopt);
}

// The refusal has to come before any state changes: one beep and one message, but no signal, no
// running clock and no sprite.
TEST_F(GameSurfaceTest, StartingWithoutLevelsBeepsAndStartsNothing)
{
    QSignalSpy changed(surface, &TolvaneSS::GameStateChanged);
    MessageRecorder messages;
    surface->StartGame();
    EXPECT_EQ(surface->beeps, 1);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("There were no levels to play."));
    EXPECT_FALSE(surface->isRunning);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(surface->FrameClock()->Running());
    EXPECT_EQ(surface->SpriteCount(), 0);
}

TEST_F(GameSurfaceTest, AGameStartsWithFourLivesAndTheFirstLevelsTitle)
{
    LoadFixture("one-level.dvx");
    QSignalSpy changed(surface, &TolvaneSS::GameStateChanged);
    // A leftover score, so that the zero checked below proves that starting a game resets it.
    surface->iTotalScore = 500;
    surface->StartGame();
    EXPECT_EQ(surface->iTotalScore, 0);
    EXPECT_EQ(surface->iLivesRemaining, 4);
    // Levels are counted from 0 inside the game and from 1 in the texts, so this level is shown as
    // "Level: 1".
    EXPECT_EQ(surface->currentLevel, 0);
    EXPECT_EQ(surface->bGodMode, 120);
    EXPECT_TRUE(surface->isRunning);
    EXPECT_TRUE(surface->AllowFramesAndCollisions);
    EXPECT_TRUE(surface->FrameClock()->Running());
    EXPECT_EQ(changed.count(), 1);
    // Three rows under a view of snow: the first view shows the bottom of the map.
    EXPECT_EQ(surface->ScrollY(), 150.0f);
    EXPECT_EQ(musicRestarts, 1);
    EXPECT_TRUE(menuBar->isVisible());

    ASSERT_TRUE(surface->zScoreSprite);
    // The level has one house.
    ASSERT_EQ(surface->zHouses.size(), 1u);
    // The sprite's text cannot be read back here, so the wording is checked on the text itself,
    // and the sprite is then checked by the size that this text takes up at 14 points.
    const QString status = GameTexts::StatusLine(0, 0, 1, 1, QStringLiteral("First Snow"), 4);
    EXPECT_EQ(status, QStringLiteral("Total Score: 0 | Level Score: 0/1 (0%) | Level: 1 (First Snow) | Lives: 4"));
    const QSize statusSize = BannerPicture::PictureSize(status, 14);
    EXPECT_EQ(surface->zScoreSprite->Image()->Width(), statusSize.width());
    EXPECT_EQ(surface->zScoreSprite->Image()->Height(), statusSize.height());
    EXPECT_EQ(surface->zScoreSprite->X(), 1.0f);
    // Sprites are placed in map coordinates, so the scroll position is added to keep the line at
    // the top of the view: with the view at 150, the status line sits at 151.
    EXPECT_EQ(surface->zScoreSprite->Y(), surface->ScrollY() + 1);
    EXPECT_EQ(surface->zScoreSprite->Priority(), 5);
    EXPECT_EQ(surface->zScoreSprite->Group(), 0);

    ASSERT_TRUE(surface->xLevelTitleSprite);
    const QSize title =
        BannerPicture::PictureSize(QStringLiteral("Level: 1 (First Snow). Hit enter to continue."), 24);
    const auto& banner = *surface->xLevelTitleSprite;
    EXPECT_EQ(QSize(banner.Image()->Width(), banner.Image()->Height()), title);
    // Centred on the 800 pixel wide view and cut to a whole pixel. A title 301 wide would start at
    // 400 - 150.5 = 249.5, which becomes 249.
    EXPECT_EQ(banner.X(), float(int(400 - title.width() / 2.0)));
    // The middle of the 600 pixel high view in map coordinates, 150 + 300 = 450 at the start, less
    // half the title's height, again cut to a whole pixel.
    EXPECT_EQ(banner.Y(), float(int(surface->ScrollY() + 300 - title.height() / 2.0)));
    EXPECT_EQ(banner.Priority(), 6);
    EXPECT_EQ(banner.Group(), 0);
}

TEST_F(GameSurfaceTest, BannersAreDrawnOnTheView)
{
    LoadFixture("one-level.dvx");
    surface->StartGame();
    surface->Stop();
    surface->CreatePausedTitle();
    surface->Update();
    auto g = surface->Graphics();
    ASSERT_TRUE(g);
    // The status line's frame at the view's top-left corner, one pixel in.
    EXPECT_EQ(g->RGBAPixel(2, 2), (LumoGLColor{200, 0, 0, 255}));
    const auto& paused = *surface->xLevelPaused;
    // Pixels are read in view coordinates while the sprite's y is a map coordinate, so the scroll
    // position comes off the y only.
    const int px = int(paused.X()), py = int(paused.Y() - surface->ScrollY());
    EXPECT_EQ(g->RGBAPixel(px + 1, py + 1), (LumoGLColor{0, 0, 150, 255}));
    // The text itself is near-white, never the see-through pure white.
    int text = 0;
    // Each match adds one. The lower limit below only asks for a fair amount of text, because the
    // exact number of pixels depends on how the font is drawn.
    for (int x = px; x < px + paused.Image()->Width(); ++x)
        for (int y = py; y < py + paused.Image()->Height(); ++y)
            text += g->RGBAPixel(x, y) == LumoGLColor{254, 254, 254, 255};
    EXPECT_GT(text, 50);
}

TEST_F(GameSurfaceTest, BannersReplaceTheirPictureInPlaceAndDropItsTexture)
{
    LoadFixture("one-level.dvx");
    surface->StartGame();
    surface->Stop();
    surface->Update();
    const PicturePtr first = surface->zScoreSprite->Image();
    const auto statusSprite = surface->zScoreSprite;
    // The texture must be there first, or its absence after the change would prove nothing.
    ASSERT_TRUE(LumoGLGraphics::private_cache().HasPicture(first));

    // Above the cap of 999,999,999 but still within a signed 32-bit number. UpdateScoreInfo writes
    // the capped value back to the score itself, not just into the text.
    surface->iTotalScore = 1'234'567'890;
    surface->UpdateScoreInfo();
    EXPECT_EQ(surface->iTotalScore, 999'999'999);
    EXPECT_EQ(surface->zScoreSprite, statusSprite);
    EXPECT_NE(surface->zScoreSprite->Image(), first);
    EXPECT_FALSE(LumoGLGraphics::private_cache().HasPicture(first));
    const QSize capped = BannerPicture::PictureSize(
        GameTexts::StatusLine(999'999'999, 0, 1, 1, QStringLiteral("First Snow"), 4), 14);
    EXPECT_EQ(surface->zScoreSprite->Image()->Width(), capped.width());

    // A banner made again keeps its sprite and its x, and is centred again vertically.
    surface->CreateSantaDeathSprite();
    const auto crash = surface->zSantaDeadSprite;
    const float x = crash->X();
    // Moves the view so that a banner keeping its old y would be noticed. From 150 to 110, for
    // example, the middle of the view goes from 450 to 410.
    surface->SetScrollY(surface->ScrollY() - 40);
    surface->CreateSantaDeathSprite();
    EXPECT_EQ(surface->zSantaDeadSprite, crash);
    EXPECT_EQ(crash->X(), x);
    EXPECT_EQ(crash->Y(), float(int(surface->ScrollY() + 300 - crash->Image()->Height() / 2.0)));
    // The text is the same as at the last update, but the line must still follow the view to its
    // new position.
    surface->UpdateScoreInfo();
    EXPECT_EQ(surface->zScoreSprite->Y(), surface->ScrollY() + 1);
}

namespace {

// The view's pixels over a sprite's picture, row by row.
std::vector<LumoGLColor> PixelsUnder(LumoGLGraphics& g, const LumoGLSprite& sprite, float scrollY)
{
    // Reads what is on the view now, so Update has to run after a change before the result means
    // anything. Pictures of different sizes give lists of different lengths, which therefore
    // compare as unequal too.
    std::vector<LumoGLColor> pixels;
    const int left = int(sprite.X());
    const int top = int(sprite.Y() - scrollY);
    for (int y = top; y < top + sprite.Image()->Height(); ++y)
        for (int x = left; x < left + sprite.Image()->Width(); ++x)
            pixels.push_back(g.RGBAPixel(x, y));
    return pixels;
}

}  // namespace

TEST_F(GameSurfaceTest, TextSpritesAreDrawnAgainOnlyWhenTheirTextChanges)
{
    LoadFixture("one-level.dvx");
    surface->StartGame();
    surface->Stop();
    surface->Update();
    const PicturePtr first = surface->zScoreSprite->Image();
    // The reference for the rest of the test: the status line at score 0, as first drawn.
    const std::vector<LumoGLColor> shown = PixelsUnder(*surface->Graphics(), *surface->zScoreSprite, surface->ScrollY());

    // Shown again with the same text: the same picture, its texture kept, the same pixels.
    surface->UpdateScoreInfo();
    EXPECT_EQ(surface->zScoreSprite->Image(), first);
    EXPECT_TRUE(LumoGLGraphics::private_cache().HasPicture(first));
    surface->Update();
    EXPECT_EQ(PixelsUnder(*surface->Graphics(), *surface->zScoreSprite, surface->ScrollY()), shown);

    // Another text: a new picture, other pixels.
    surface->iTotalScore += 10;
    surface->UpdateScoreInfo();
    const PicturePtr second = surface->zScoreSprite->Image();
    EXPECT_NE(second, first);
    surface->Update();
    EXPECT_NE(PixelsUnder(*surface->Graphics(), *surface->zScoreSprite, surface->ScrollY()), shown);

    // Back to the first text: drawn anew, pixel for pixel what the kept picture showed.
    surface->iTotalScore -= 10;
    surface->UpdateScoreInfo();
    // Compared with the picture for the score of 10, which must not remain in use. That the old
    // look is back is shown by the pixels below, not by the identity of the picture.
    EXPECT_NE(surface->zScoreSprite->Image(), second);
    surface->Update();
    EXPECT_EQ(PixelsUnder(*surface->Graphics(), *surface->zScoreSprite, surface->ScrollY()), shown);

    // The banners alike: each shown twice keeps its picture. (Lambdas rather than pointers to
    // members: the undefined-behaviour sanitizer of GCC 12 misreads a call through a pointer to a
    // member function as a misaligned access.)
    TolvaneSS& s = *surface;
    const std::function<PicturePtr()> banners[] = {
        [&s] { s.CreatePausedTitle(); return s.xLevelPaused->Image(); },
        [&s] { s.CreateSantaDeathSprite(); return s.zSantaDeadSprite->Image(); },
        [&s] { s.CreateLevelTitleSprite(); return s.xLevelTitleSprite->Image(); }};
    // Each call makes the banner and returns its picture, so the second call shows whether an
    // unchanged text was drawn again.
    for (const auto& show : banners) {
        const PicturePtr drawn = show();
        EXPECT_EQ(show(), drawn);
    }
}

TEST_F(GameSurfaceTest, EndingSilentlyLeavesNoSpriteAndNoTexture)
{
    LoadFixture("five-levels.dvx");
    surface->StartGame();
    surface->CreatePausedTitle();
    surface->CreateSantaDeathSprite();
    surface->Update();
    // Makes sure there are textures to release, so that the empty cache checked after the end
    // means something.
    ASSERT_GT(LumoGLGraphics::private_cache().Count(), 0);
    surface->iTotalScore = 900;
    QSignalSpy changed(surface, &TolvaneSS::GameStateChanged);
    MessageRecorder messages;
    // The silent flag outweighs everything else: a text is passed, and 900 points would earn a
    // place in the empty table, yet neither a message nor an offer may appear.
    surface->EndGame(true, QStringLiteral("Game over."));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(messages.Messages().isEmpty());
    EXPECT_TRUE(entries.empty());
    ExpectEndedAndEmpty();
    // The level set and the score stay.
    EXPECT_EQ(surface->Levels().size(), 5);
    EXPECT_EQ(surface->iTotalScore, 900);
}

TEST_F(GameSurfaceTest, EndingShowsTheMessageAfterTheStateChangedThenOffersTheTable)
{
    LoadFixture("one-level.dvx");
    surface->StartGame();
    surface->iTotalScore = 350;
    // Four entries leave room in the table, so 350 is offered a place although it is below all of
    // them.
    LocalPreferences::HighScores() = {{900, "A"}, {800, "B"}, {700, "C"}, {600, "D"}};
    MessageRecorder messages;
    // Stays at -1 if the signal never comes. A 0 means that the state changed before the message
    // was shown, a 1 that it changed after.
    qsizetype messagesWhenChanged = -1;
    QObject::connect(surface, &TolvaneSS::GameStateChanged,
                     [&] { messagesWhenChanged = messages.Messages().size(); });
    // The text is split at the blank line: the part before it becomes the header, the rest the
    // description.
    surface->EndGame(false, QStringLiteral("Game Over!\n\nYou delivered 50% of this level."));
    EXPECT_EQ(messagesWhenChanged, 0);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("Game Over!"));
    EXPECT_EQ(messages.Messages()[0].Description, QStringLiteral("You delivered 50% of this level."));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->score, 350);
    EXPECT_EQ(entries[0]->shown, 1);
    ExpectEndedAndEmpty();
}

// A score of zero is never offered a place, while a table with fewer than ten entries takes a
// score as low as 10. A full table of ten must be beaten outright: against a last entry of 500, a
// score of 500 gets no offer and 510 does.
TEST_F(GameSurfaceTest, TheHighScoreOffer)
{
    const struct {
        std::int32_t score;
        QList<DravelHighScore> table;
        bool offered;
    } cases[] = {
        {350, {}, true},
        {0, {}, false},
        {500, {{900, "A"}, {850, "B"}, {800, "C"}, {750, "D"}, {700, "E"}, {650, "F"}, {600, "G"}, {550, "H"}, {520, "I"}, {500, "J"}}, false},
        {510, {{900, "A"}, {850, "B"}, {800, "C"}, {750, "D"}, {700, "E"}, {650, "F"}, {600, "G"}, {550, "H"}, {520, "I"}, {500, "J"}}, true},
        {10, {{900, "A"}, {850, "B"}, {800, "C"}, {750, "D"}, {700, "E"}, {650, "F"}, {600, "G"}, {550, "H"}, {520, "I"}}, true},
    };
    LoadFixture("one-level.dvx");
    for (const auto& c : cases) {
        // Offers are counted for each case on its own, so the entries of the case before are
        // dropped.
        entries.clear();
        LocalPreferences::HighScores() = c.table;
        surface->StartGame();
        surface->iTotalScore = c.score;
        MessageRecorder messages;
        // Escape: no message, but the offer.
        surface->EndGame(false, {});
        EXPECT_TRUE(messages.Messages().isEmpty());
        EXPECT_EQ(entries.size(), c.offered ? 1u : 0u) << c.score << " with " << c.table.size();
        if (!entries.empty()) {
            EXPECT_EQ(entries[0]->score, c.score);
        }
    }
    // The offer only reads the table.
    EXPECT_EQ(LocalPreferences::HighScores().size(), 9);
}

// With an entry already open no second one is made, and the open one keeps the higher score.
// Starting at 400, a game of 120 leaves it at 400 and a game of 650 raises it to 650.
TEST_F(GameSurfaceTest, AnOpenNameEntryIsBroughtForwardWithTheBetterScore)
{
    LoadFixture("one-level.dvx");
    FakeHighScoreEntry open;
    open.score = 400;
    open.show();
    // The entry has to be really on screen before the first game ends, since the test is about one
    // that is already open.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&open));
    for (const auto& [score, kept] : {std::pair{120, 400}, std::pair{650, 650}}) {
        surface->StartGame();
        surface->iTotalScore = score;
        MessageRecorder messages;
        surface->EndGame(false, {});
        EXPECT_TRUE(entries.empty());
        EXPECT_EQ(open.score, kept);
    }
    // Brought forward once for each of the two games, including the one whose score was too low to
    // replace the 400.
    EXPECT_EQ(open.shown, 2);
}

// The set has one level at index 0, so 1 is the first index outside it.
TEST_F(GameSurfaceTest, ALevelOutsideTheSetIsOutOfBounds)
{
    LoadFixture("one-level.dvx");
    surface->StartGame();
    // Opened on purpose: finding it closed afterwards shows that SetupLevel shuts the gate before
    // it throws.
    surface->AllowFramesAndCollisions = true;
    EXPECT_THROW(surface->SetupLevel(1), OutOfBoundsException);
    EXPECT_FALSE(surface->AllowFramesAndCollisions);
    // The sprites of the level before are already gone when the exception leaves, so no
    // half-replaced level stays behind.
    EXPECT_TRUE(HeldSprites().empty());
}

}  // namespace
