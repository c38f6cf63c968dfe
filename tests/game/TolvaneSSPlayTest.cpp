// Whole games on the test display, frame by frame: real pictures and sounds, keys typed into the
// game window, the pointer and the mouse button scripted. The level sets are small maps whose
// frame numbers are known: a map of r rows starts with the view (r − 12) × 50 pixels below its
// top, scrolls one pixel per playing frame and ends in the playing frame after the view reached
// the top.
#include "FakeHighScoreEntry.h"
#include "ShownGameSurface.h"
#include "app/Wiring.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "game/LocalPreferences.h"
#include "game/LocalSounds.h"
#include "app/PreferenceTestSupport.h"
#include "common/GlobalMethods.h"
#include "common/ProjectPictures.h"
#include "game/CellPictures.h"
#include "game/LevelSetFile.h"
#include "game/TolvaneSS.h"
#include "gl/LumoGLGraphics.h"
#include "platform/KeyState.h"
#include "support/MessageRecorder.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/private_sprite_timer.h"
#include "support/TempDir.h"
#include "game/GameServices.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

const QString kSnow = QStringLiteral("SSSSSSSSSSSSSSSS");

// Five houses: three that presents dropped from the sleigh can reach (row 12, columns 8 and
// 10; row 11, column 6; snow beside each) and two at the top of the map that none can.
// Fourteen rows: the view starts 100 pixels below the top.
DravelLevel Town(QList<std::int32_t> enemies = {})
{
    DravelLevel level;
    level.Note = QStringLiteral("Town");
    level.Enemies = std::move(enemies);
    level.Lines.append(QStringLiteral("HHSSSSSSSSSSSSSS"));
    for (int r = 1; r < 11; ++r)
        level.Lines.append(r % 3 == 0 ? QStringLiteral("T|-VS^$%3197XSST") : kSnow);
    level.Lines.append(QStringLiteral("SSSSSSHSSSSSSSSS"));
    level.Lines.append(QStringLiteral("SSSSSSSSHSHSSSSS"));
    level.Lines.append(kSnow);
    return level;
}

DravelLevel Outskirts()
{
    DravelLevel level;
    level.Note = QStringLiteral("Outskirts");
    level.Enemies = {3};
    level.Lines.append(QStringLiteral("HSSSSSSSSSSSSSSS"));
    for (int r = 1; r < 13; ++r)
        level.Lines.append(kSnow);
    return level;
}

// Twenty rows (400 playing frames), one house out of reach, the given planes.
DravelLevel Sky(QList<std::int32_t> enemies = {})
{
    DravelLevel level;
    level.Note = QStringLiteral("Sky");
    level.Enemies = std::move(enemies);
    level.Lines.append(QStringLiteral("HSSSSSSSSSSSSSSS"));
    for (int r = 1; r < 20; ++r)
        level.Lines.append(kSnow);
    return level;
}

DravelLevel Rows(qsizetype count, const QString& row)
{
    DravelLevel level;
    level.Note = QStringLiteral("Short");
    for (qsizetype r = 0; r < count; ++r)
        level.Lines.append(row);
    return level;
}

class TestSurface : public TolvaneSS {
public:
    using TolvaneSS::TolvaneSS;

    bool button = false;
    QPoint pointer{0, 0};
    // Every delivering pair as the surface's pass reported it: true when the present came first.
    QList<bool> presentFirst;

protected:
    void SystemBeep() override {}
    bool MouseButtonDown() override { return button; }
    QPoint MouseInWindow() override { return pointer; }
    void Collision(const SpritePtr& first, const SpritePtr& second) override
    {
        const std::size_t before = zPresents.size();
        TolvaneSS::Collision(first, second);
        if (zPresents.size() < before)
            presentFirst.append(first->Group() == 2);
    }
};

class GamePlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LocalPreferences::SetupLocalDefaults();
        ASSERT_TRUE(LocalSounds::Initialize());
        ChangeServices<PlatformServices>([&](auto& services) {
            services.PlaySound = [this](const Sound& sound) { sounds.append(sound.File().Name()); };
        });
        GlobalMethods::SetMasterRandom(std::make_unique<Random>(2024));
        ChangeServices<GameServices>([&](auto& services) {
            services.MakeHighScoreEntry = [this] {
                entries.push_back(std::make_unique<FakeHighScoreEntry>());
                return entries.back().get();
            };
        });
        LocalPreferences::HighScores().clear();
        KeyState::Global().Clear();
        LumoGLGraphics::ClearCache();
        surface = new TestSurface(&window);
        ASSERT_TRUE(ShowGameSurface(window, *surface));
    }

    void TearDown() override
    {
        if (surface->isRunning)
            surface->EndGame(true, {});
        KeyState::Global().Clear();
        Wiring::ResetForTests();
        LocalSounds::Unload();
        LocalPreferences::HighScores().clear();
        GlobalMethods::SetMasterRandom(nullptr);
    }

    void Load(const QList<DravelLevel>& levels)
    {
        FolderItemRef file = dir.Item().Child(QStringLiteral("set.dvx"));
        MessageRecorder quiet;
        ASSERT_TRUE(LevelSetFile::Write(levels, file));
        surface->LoadLevelSetFromFile(file, false);
        ASSERT_EQ(surface->Levels().size(), levels.size());
    }

    // Starts the game with its frames driven by the test alone.
    void Start()
    {
        surface->StartGame();
        ASSERT_TRUE(surface->isRunning);
        surface->FrameClock()->stop();
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyPress(&window, Qt::Key(key), modifiers);
    }
    void Release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyRelease(&window, Qt::Key(key), modifiers);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            surface->Update();
    }
    // One frame with the key held.
    void Tap(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(key, modifiers);
        Frames(1);
        Release(key, modifiers);
    }
    void DismissTitle()
    {
        ASSERT_TRUE(surface->xLevelTitleSprite);
        Tap(Qt::Key_Return);
        ASSERT_FALSE(surface->xLevelTitleSprite);
    }
    void Hold(int key, int frames)
    {
        Press(key);
        Frames(frames);
        Release(key);
    }

    // Frames until the present dropped in the last frame shows its last stage, checking each
    // stage on its frame; the fifteenth frame after the drop scores nothing yet.
    void FallToTheGround(const TolvaneSS::SpritePtr& present)
    {
        EXPECT_EQ(present->Image(), ProjectPictures::picPresent1());
        for (const PicturePtr& stage :
             {ProjectPictures::picPresent2(), ProjectPictures::picPresent3(), ProjectPictures::picPresent4()}) {
            Frames(3);
            EXPECT_NE(present->Image(), stage);
            Frames(1);
            EXPECT_EQ(present->Image(), stage);
        }
        Frames(3);
    }

    // The Town map as the scripted games play it: presents dropped with Space in playing
    // frames 20, 47 and 68, the sleigh steered right and then left between them; each lands
    // on its house 16 frames after its drop. Returns after frame 100, with the view at the top:
    // the next frame ends the level.
    void PlayTown()
    {
        DismissTitle();
        EXPECT_EQ(surface->ScrollY(), 100.0f);
        Frames(19);
        EXPECT_EQ(surface->ScrollY(), 81.0f);
        const TolvaneSS::SpritePtr house = surface->zHouses[0];  // row 12, column 8
        ASSERT_EQ(house->X(), 400.0f);
        ASSERT_EQ(house->Y(), 600.0f);
        const PicturePtr plainLook = house->Image();

        Tap(Qt::Key_Space);  // frame 20
        ASSERT_EQ(surface->zPresents.size(), 1u);
        const TolvaneSS::SpritePtr present = surface->zPresents[0];
        FallToTheGround(present);  // frame 35
        EXPECT_EQ(surface->iTotalScore, 0);
        EXPECT_EQ(surface->iCurLevelDelivered, 0);
        Frames(1);  // frame 36: lands and is delivered at once
        EXPECT_EQ(surface->iTotalScore, 10);
        EXPECT_EQ(surface->iCurLevelDelivered, 1);
        EXPECT_TRUE(surface->zPresents.empty());
        EXPECT_TRUE(surface->iSkipPresentCount.isEmpty());
        EXPECT_EQ(present->Surface(), nullptr);
        EXPECT_EQ(house->Image(), CellPictures::DeliveredTwin(plainLook));
        EXPECT_EQ(surface->xHouseDeliveredTo, (QList<bool>{true, false, false, false, false}));

        Hold(Qt::Key_Right, 10);  // frames 37 to 46
        EXPECT_EQ(surface->zSantaSprite->X(), 480.0f);
        Tap(Qt::Key_Space);  // frame 47
        Hold(Qt::Key_A, 15);  // frames 48 to 62, steering left while it falls
        EXPECT_EQ(surface->iTotalScore, 10);
        Hold(Qt::Key_A, 5);  // frames 63 to 67; it lands in frame 63
        EXPECT_EQ(surface->iTotalScore, 20);
        EXPECT_EQ(surface->zSantaSprite->X(), 280.0f);
        Tap(Qt::Key_Space);  // frame 68
        Frames(15);
        EXPECT_EQ(surface->iTotalScore, 20);
        Frames(1);  // frame 84
        EXPECT_EQ(surface->iTotalScore, 30);
        Frames(16);  // frame 100
        EXPECT_EQ(surface->iCurLevelDelivered, 3);
        EXPECT_EQ(surface->xHouseDeliveredTo, (QList<bool>{true, true, true, false, false}));
        EXPECT_EQ(surface->ScrollY(), 0.0f);
        EXPECT_EQ(sounds.filter(QStringLiteral("drop")).size(), 3);
    }

    TempDir dir;
    PreferenceFolders prefs;
    QWidget window;
    TestSurface* surface = nullptr;
    QStringList sounds;
    std::vector<std::unique_ptr<FakeHighScoreEntry>> entries;
};

}  // namespace

TEST_F(GamePlayTest, AGameThroughAPassedLevelToAFailedOne)
{
    Load({Town(), Outskirts()});
    MessageRecorder messages;
    Start();
    EXPECT_EQ(surface->iLivesRemaining, 4);
    // The title holds the level: no scroll, no countdown.
    Frames(5);
    EXPECT_EQ(surface->ScrollY(), 100.0f);
    EXPECT_EQ(surface->bGodMode, 120);
    PlayTown();

    Frames(1);  // frame 101: 3 of 5 houses is the goal of 60 %
    EXPECT_EQ(sounds.last(), QStringLiteral("levelup.wav"));
    EXPECT_EQ(surface->currentLevel, 1);
    EXPECT_EQ(surface->iTotalScore, 1030);
    EXPECT_EQ(surface->iLivesRemaining, 5);
    EXPECT_TRUE(surface->xLevelTitleSprite);
    EXPECT_EQ(surface->ScrollY(), 50.0f);
    EXPECT_EQ(surface->zHouses.size(), 1u);
    ASSERT_EQ(surface->zEnemies.size(), 1u);
    EXPECT_TRUE(messages.Messages().isEmpty());

    // The next level: a present dropped in its first playing frame lands on snow and costs 10
    // points twenty frames after the drop, once.
    DismissTitle();
    const float planeY = surface->zEnemies[0]->Y();
    Tap(Qt::Key_Space);  // frame 1
    EXPECT_EQ(surface->zEnemies[0]->Y(), planeY + 3);
    const TolvaneSS::SpritePtr present = surface->zPresents.at(0);
    FallToTheGround(present);
    Frames(1);  // frame 17: on the ground
    EXPECT_EQ(present->Image(), ProjectPictures::picPresent5());
    Frames(3);  // frame 20
    EXPECT_EQ(surface->iTotalScore, 1030);
    EXPECT_EQ(present->Group(), 2);
    Frames(1);  // frame 21
    EXPECT_EQ(surface->iTotalScore, 1020);
    EXPECT_EQ(present->Group(), 0);
    EXPECT_EQ(sounds.last(), QStringLiteral("smash.wav"));
    Frames(8);
    EXPECT_EQ(surface->iTotalScore, 1020);
    EXPECT_EQ(sounds.filter(QStringLiteral("smash")).size(), 1);
    // The present lies where it landed and stays listed.
    EXPECT_EQ(surface->zPresents.size(), 1u);
    EXPECT_EQ(surface->zEnemies[0]->Y(), planeY + 3 * 29);

    Frames(21);  // frame 50: the view reaches the top
    EXPECT_EQ(surface->ScrollY(), 0.0f);
    EXPECT_TRUE(surface->isRunning);
    EXPECT_TRUE(messages.Messages().isEmpty());
    Frames(1);  // frame 51: no house got a present
    EXPECT_FALSE(surface->isRunning);
    EXPECT_EQ(sounds.last(), QStringLiteral("death.wav"));
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header,
              QStringLiteral("Ooops! You needed to deliver at least 60% of the presents to pass this level! Thanks "
                             "for playing!"));
    EXPECT_EQ(messages.Messages()[0].Description,
              QStringLiteral("This Level Percentage: 0\nTotal Game Score: 1020"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->score, 1020);
    EXPECT_EQ(entries[0]->shown, 1);
}

TEST_F(GamePlayTest, TheLastLevelPassedEndsWithTheCongratulationsAndTheHighScoreOffer)
{
    Load({Town()});
    MessageRecorder messages;
    Start();
    PlayTown();
    Frames(1);
    EXPECT_FALSE(surface->isRunning);
    EXPECT_EQ(sounds.last(), QStringLiteral("completedAllLevels.wav"));
    // The last level brings no bonus.
    EXPECT_EQ(surface->iTotalScore, 30);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("Congratulations, you have saved Dravel!"));
    EXPECT_EQ(messages.Messages()[0].Description, QStringLiteral("This Level Percentage: 60\nTotal Game Score: 30"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->score, 30);
    // The frame clock may deliver one more frame: it does nothing.
    Frames(1);
    EXPECT_EQ(messages.Messages().size(), 1);
}

TEST_F(GamePlayTest, DeliveriesScoreWithAndWithoutPlanes)
{
    // Without planes the surface reports a house before the present; with them, after it.
    const struct {
        QList<std::int32_t> enemies;
        bool presentFirst;
    } cases[] = {{{}, false}, {{0, 0, 0}, true}};
    for (const auto& c : cases) {
        Load({Town(c.enemies)});
        Start();
        DismissTitle();
        Frames(19);
        Tap(Qt::Key_Space);
        FallToTheGround(surface->zPresents.at(0));
        EXPECT_EQ(surface->iTotalScore, 0) << c.enemies.size();
        Frames(1);
        EXPECT_EQ(surface->iTotalScore, 10) << c.enemies.size();
        EXPECT_EQ(surface->presentFirst, QList<bool>{c.presentFirst}) << c.enemies.size();
        // A second present on the same house is taken and scores nothing.
        Tap(Qt::Key_Space);
        Frames(16);
        EXPECT_TRUE(surface->zPresents.empty()) << c.enemies.size();
        EXPECT_EQ(surface->iTotalScore, 10) << c.enemies.size();
        EXPECT_EQ(surface->iCurLevelDelivered, 1) << c.enemies.size();
        surface->EndGame(true, {});
        surface->presentFirst.clear();
    }
}

TEST_F(GamePlayTest, PauseTogglesOncePerPress)
{
    Load({Town()});
    Start();
    DismissTitle();
    Press(Qt::Key_P);
    Frames(1);
    ASSERT_TRUE(surface->xLevelPaused);
    const TolvaneSS::SpritePtr banner = surface->xLevelPaused;
    EXPECT_EQ(banner->Priority(), 6);
    // Held down it toggles nothing more, and nothing moves.
    Frames(3);
    EXPECT_EQ(surface->xLevelPaused, banner);
    Release(Qt::Key_P);
    Frames(2);
    EXPECT_EQ(surface->xLevelPaused, banner);
    EXPECT_EQ(surface->ScrollY(), 100.0f);
    EXPECT_EQ(surface->bGodMode, 120);
    // Return while paused is answered, but the game stays paused.
    Tap(Qt::Key_Return);
    EXPECT_EQ(surface->xLevelPaused, banner);
    EXPECT_EQ(surface->ScrollY(), 100.0f);
    Press(Qt::Key_P);
    Frames(3);
    EXPECT_FALSE(surface->xLevelPaused);
    EXPECT_EQ(banner->Surface(), nullptr);
    // The frame of the toggle ends there; the two held frames after it play.
    EXPECT_EQ(surface->ScrollY(), 98.0f);
    Release(Qt::Key_P);
}

TEST_F(GamePlayTest, TheSleighBlinksWhileItCannotBeHit)
{
    Load({Sky()});
    Start();
    DismissTitle();
    // Shown with the second picture while the counter reads these, with the first otherwise.
    const std::pair<int, int> blinking[] = {{106, 119}, {85, 99}, {71, 79}, {50, 59}, {29, 39}, {8, 19}};
    for (int v = 119; v >= 0; --v) {
        Frames(1);
        ASSERT_EQ(surface->bGodMode, v);
        bool blink = false;
        for (const auto& [low, high] : blinking)
            blink = blink || (low <= v && v <= high);
        EXPECT_EQ(surface->zSantaSprite->Image(), blink ? ProjectPictures::picSanta2() : ProjectPictures::picSanta())
            << v;
    }
    Frames(3);
    EXPECT_EQ(surface->bGodMode, 0);
    EXPECT_EQ(surface->zSantaSprite->Image(), ProjectPictures::picSanta());
}

TEST_F(GamePlayTest, SteeringStopsAtTheEdgesOfTheView)
{
    Load({Sky()});
    Start();
    DismissTitle();
    const auto& sleigh = *surface->zSantaSprite;
    const struct {
        int key;
        int frames;
        float x;       // expected X, or −1 to leave it unread
        float viewY;   // expected Y − ScrollY, or −1
    } cases[] = {
        {Qt::Key_Left, 45, 0, -1},
        {Qt::Key_D, 80, 760, -1},
        // Up stops at the view's top; the frame's scroll then leaves the sleigh a pixel below it.
        {Qt::Key_W, 70, -1, 1},
        // Down stops with the bottom edge on the view's, and the sleigh is pushed up with it.
        {Qt::Key_Down, 70, -1, 548},
    };
    for (const auto& c : cases) {
        Hold(c.key, c.frames);
        if (c.x >= 0) {
            EXPECT_EQ(sleigh.X(), c.x) << c.key;
        }
        if (c.viewY >= 0) {
            EXPECT_EQ(sleigh.Y() - surface->ScrollY(), c.viewY) << c.key;
        }
    }
    // Up and Down together cancel out in the middle of the view.
    Hold(Qt::Key_Up, 20);
    const float y = sleigh.Y();
    Press(Qt::Key_Up);
    Press(Qt::Key_S);
    Frames(1);
    Release(Qt::Key_Up);
    Release(Qt::Key_S);
    EXPECT_EQ(sleigh.Y(), y);
    // The ring stays centred on the sleigh.
    EXPECT_EQ(surface->zSantaCircleSprite->X(), sleigh.X() + 20 - 32);
    EXPECT_EQ(surface->zSantaCircleSprite->Y(), sleigh.Y() + 26 - 32);
}

TEST_F(GamePlayTest, PlanesCrashTheSleighOnlyOnceItsInvulnerabilityHasRunOut)
{
    Load({Sky({0, 0})});
    Start();
    DismissTitle();
    const auto& sleigh = surface->zSantaSprite;
    // Both planes are put onto the sleigh before every frame.
    const auto onTheSleigh = [&] {
        for (const auto& plane : surface->zEnemies) {
            plane->SetX(sleigh->X());
            plane->SetY(sleigh->Y());
        }
    };
    for (int frame = 1; frame < 120; ++frame) {
        onTheSleigh();
        Frames(1);
        ASSERT_FALSE(surface->zSantaDeadSprite) << frame;
    }
    onTheSleigh();
    Frames(1);  // the counter reaches 0
    ASSERT_TRUE(surface->zSantaDeadSprite);
    EXPECT_EQ(sleigh->Priority(), 0);
    EXPECT_EQ(surface->zSantaCircleSprite->Priority(), 0);
    EXPECT_EQ(sounds.filter(QStringLiteral("death")).size(), 1);
    // While the banner is shown nothing moves, drops nothing and no second crash comes.
    const float scroll = surface->ScrollY();
    const TolvaneSS::SpritePtr banner = surface->zSantaDeadSprite;
    onTheSleigh();
    Press(Qt::Key_Space);
    Frames(3);
    Release(Qt::Key_Space);
    EXPECT_EQ(surface->ScrollY(), scroll);
    EXPECT_TRUE(surface->zPresents.empty());
    EXPECT_EQ(sounds.filter(QStringLiteral("death")).size(), 1);
    EXPECT_EQ(surface->zSantaDeadSprite, banner);

    // Respawn: a life less, the sleigh back and invulnerable again.
    EXPECT_EQ(surface->iLivesRemaining, 4);
    Tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(surface->zSantaDeadSprite);
    EXPECT_EQ(banner->Surface(), nullptr);
    EXPECT_EQ(surface->iLivesRemaining, 3);
    EXPECT_EQ(surface->bGodMode, 120);
    EXPECT_EQ(sleigh->Priority(), 4);
    EXPECT_EQ(surface->zSantaCircleSprite->Priority(), 4);
    EXPECT_EQ(sounds.last(), QStringLiteral("respawn.wav"));
    onTheSleigh();
    Frames(1);
    EXPECT_FALSE(surface->zSantaDeadSprite);
}

TEST_F(GamePlayTest, RespawningWithoutSpareLivesEndsTheGame)
{
    Load({Sky()});
    MessageRecorder messages;
    Start();
    DismissTitle();
    Frames(1);  // Return seen up: the next press counts
    surface->bGodMode = 0;
    surface->CreateSantaDeathSprite();
    surface->iLivesRemaining = 0;
    surface->iTotalScore = 40;
    Tap(Qt::Key_Return);
    EXPECT_EQ(surface->iLivesRemaining, -1);
    EXPECT_TRUE(surface->isRunning);
    Frames(1);
    EXPECT_FALSE(surface->isRunning);
    EXPECT_EQ(sounds.last(), QStringLiteral("death.wav"));
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("You've run out of lives! Thanks for playing!"));
    EXPECT_EQ(messages.Messages()[0].Description, QStringLiteral("This Level Percentage: 0\nTotal Game Score: 40"));
}

TEST_F(GamePlayTest, EscapeEndsTheGameWithoutAMessage)
{
    const struct {
        bool onTitle;
        std::int32_t score;
        bool offered;
    } cases[] = {{true, 0, false}, {false, 350, true}};
    Load({Town()});
    for (const auto& c : cases) {
        entries.clear();
        MessageRecorder messages;
        Start();
        if (!c.onTitle)
            DismissTitle();
        surface->iTotalScore = c.score;
        Tap(Qt::Key_Escape);
        EXPECT_FALSE(surface->isRunning) << c.onTitle;
        EXPECT_TRUE(messages.Messages().isEmpty()) << c.onTitle;
        ASSERT_EQ(entries.size(), c.offered ? 1u : 0u) << c.onTitle;
        if (c.offered) {
            EXPECT_EQ(entries[0]->score, c.score);
        }
    }
}

TEST_F(GamePlayTest, TheRKeyEndsTheLevelAsFullyDelivered)
{
    Load({Town(), Outskirts()});
    MessageRecorder messages;
    Start();
    DismissTitle();
    Frames(3);
    Tap(Qt::Key_R);
    EXPECT_EQ(surface->currentLevel, 1);
    EXPECT_EQ(surface->iTotalScore, 1000);
    DismissTitle();
    Tap(Qt::Key_R);
    EXPECT_FALSE(surface->isRunning);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Description, QStringLiteral("This Level Percentage: 100\nTotal Game Score: 1000"));
}

// A map shorter than the view is played under a view of snow: the first view shows the map at
// its bottom, the level lasts a frame for each pixel of the map's height and ends in the frame
// after: passed without houses, failed with undelivered ones. The level set keeps its rows.
TEST_F(GamePlayTest, AMapShorterThanTheViewScrollsUnderSnowBeforeItsLevelEnds)
{
    const struct {
        DravelLevel level;
        bool passes;
    } cases[] = {
        {Rows(1, kSnow), true},
        {Rows(5, QStringLiteral("SSHSSSSSSSSSSSSS")), false},
    };
    for (const auto& c : cases) {
        const auto rows = std::int32_t(c.level.Lines.size());
        Load({c.level, Town()});
        MessageRecorder messages;
        Start();
        EXPECT_EQ(surface->ScrollY(), float(rows * 50)) << rows;
        // Twelve rows of snow above the map, the map's own cells below them.
        std::size_t snowAbove = 0;
        for (const TolvaneSS::SpritePtr& tile : surface->zSnowField)
            snowAbove += tile->Y() < 600.0f;
        EXPECT_EQ(snowAbove, 12u * 16u) << rows;
        EXPECT_EQ(surface->zHouses.size(), c.passes ? 0u : std::size_t(rows)) << rows;
        for (const TolvaneSS::SpritePtr& house : surface->zHouses)
            EXPECT_GE(house->Y(), 600.0f);
        EXPECT_GT(surface->zSantaSprite->Y(), surface->ScrollY() + 400.0f) << "the sleigh starts low in the view";
        DismissTitle();
        Frames(rows * 50);
        EXPECT_TRUE(surface->isRunning) << rows;
        EXPECT_EQ(surface->ScrollY(), 0.0f) << rows;
        EXPECT_TRUE(messages.Messages().isEmpty()) << rows;
        Frames(1);
        EXPECT_EQ(surface->isRunning, c.passes) << rows;
        EXPECT_EQ(surface->currentLevel, c.passes ? 1 : 0) << rows;
        ASSERT_EQ(messages.Messages().size(), c.passes ? 0 : 1) << rows;
        if (!c.passes) {
            EXPECT_EQ(messages.Messages()[0].Description, QStringLiteral("This Level Percentage: 0\nTotal Game Score: 0"));
        }
        EXPECT_EQ(surface->Levels().first().Lines, c.level.Lines) << rows;
        if (surface->isRunning)
            surface->EndGame(true, {});
    }
}

TEST_F(GamePlayTest, AClickOnTheRingDropsOnePresentAtThePointer)
{
    Load({Sky()});
    Start();
    DismissTitle();
    // From the third frame on the sleigh and its ring move up with the view.
    Frames(3);
    const auto& ring = *surface->zSantaCircleSprite;
    const auto ringLeft = std::int32_t(ring.X());
    // One frame with the button down at the pointer (view coordinates; the surface fills the
    // window), then one with it up.
    const auto click = [&](std::int32_t mx, std::int32_t my) {
        surface->pointer = {mx, my};
        surface->button = true;
        Frames(1);
        surface->button = false;
    };
    const struct {
        std::int32_t dx;  // from the ring's left edge
        bool drops;
    } cases[] = {{0, true}, {-1, false}, {64, true}, {65, false}};
    for (const auto& c : cases) {
        const std::size_t before = surface->zPresents.size();
        const auto top = std::int32_t(ring.Y() - surface->ScrollY());
        click(ringLeft + c.dx, top + 30);
        EXPECT_EQ(surface->zPresents.size(), before + (c.drops ? 1 : 0)) << c.dx;
        EXPECT_EQ(surface->IsMouseDown, c.drops) << c.dx;
        if (c.drops) {
            // The click point is the present's centre, on the map.
            EXPECT_EQ(surface->iPresentEndX.last(), ringLeft + c.dx - 12) << c.dx;
            EXPECT_EQ(surface->iPresentEndY.last(), top + 30 - 12 + std::int32_t(surface->ScrollY())) << c.dx;
        }
        Frames(1);
        EXPECT_FALSE(surface->IsMouseDown);
    }
    // Held, the button drops one present; the window title shows the button and the pointer.
    surface->pointer = {ringLeft + 30, std::int32_t(ring.Y() - surface->ScrollY())};
    surface->button = true;
    const std::size_t before = surface->zPresents.size();
    Frames(4);
    EXPECT_EQ(surface->zPresents.size(), before + 1);
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("True %1 %2").arg(surface->pointer.x()).arg(surface->pointer.y()));
    surface->button = false;
    Frames(1);
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("False %1 %2").arg(surface->pointer.x()).arg(surface->pointer.y()));
}

TEST_F(GamePlayTest, EachDropPlaysTheSoundTheSharedGeneratorNames)
{
    Load({Sky({0})});
    Start();
    DismissTitle();
    for (int drop = 0; drop < 6; ++drop) {
        Random mirror = *GlobalMethods::MasterRandom();
        sounds.clear();
        Tap(Qt::Key_Space);
        Frames(1);
        ASSERT_EQ(sounds.size(), 1);
        EXPECT_EQ(sounds[0], QStringLiteral("drop%1.wav").arg(mirror.InRange(1, 7)));
    }
    // Switched off: drops and crashes are silent.
    Prefs::SoundEffectsEnabled.Write(false);
    sounds.clear();
    Tap(Qt::Key_Space);
    EXPECT_EQ(surface->zPresents.size(), 7u);
    surface->bGodMode = 0;
    surface->Event_Collision(surface->zEnemies.at(0), surface->zSantaSprite);
    EXPECT_TRUE(surface->zSantaDeadSprite);
    EXPECT_EQ(surface->zSantaSprite->Priority(), 0);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(GamePlayTest, TheSameSeedBuildsTheSameMap)
{
    Load({Town({1, 2, 1, 3})});
    const auto looks = [&] {
        std::vector<std::pair<PicturePtr, QPointF>> seen;
        for (const auto* sprites : {&surface->zSnowField, &surface->zTrees, &surface->zHouses, &surface->zEnemies})
            for (const auto& s : *sprites)
                seen.emplace_back(s->Image(), QPointF(s->X(), s->Y()));
        return seen;
    };
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(99));
    Start();
    const auto first = looks();
    EXPECT_EQ(surface->xPlaneVelocity, (QList<std::int32_t>{3, 1, 2, 1}));
    surface->EndGame(true, {});
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(99));
    Start();
    EXPECT_EQ(looks(), first);
    EXPECT_EQ(surface->zSnowField.size() + surface->zTrees.size() + surface->zHouses.size() + surface->zRoads.size(),
              14u * 16u);
}
