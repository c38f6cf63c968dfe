// The flow between the windows: a new game in a new game window (or only the visible one
// brought forward), the title music in the visible title window, and the title window shown
// again rather than made twice.
#include "GameWindowsFixture.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/TitleMusic.h"
#include "game/GameTexts.h"
#include "game/TolvaneSS.h"
#include "platform/MoviePlayer.h"
#include "platform/Random.h"
#include "windows/CoreEngine.h"
#include "windows/MusicChooser.h"
#include "windows/wndGame.h"
#include "windows/wndMain.h"

#include <QPointer>
#include <QTest>
#include <functional>

namespace {

// Adds nothing to the fixture but its own suite name. The fixture deletes the windows left at the
// end of a test, so the tests create theirs with plain new.
class GameFlowTest : public GameWindowsFixture {};

}  // namespace

TEST_F(GameFlowTest, ANewGameGetsANewShownWindowWithTheDefaultLevelsAtLevelZero)
{
    ShowTitleWindow();
    CoreEngine::StartNewGame(std::nullopt, false);
    const QList<wndGame*> games = OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    wndGame* game = games.first();
    EXPECT_TRUE(game->isVisible());
    EXPECT_TRUE(game->ssGame()->isRunning);
    // With no file given the game has twelve levels, while the fixture file used below has five,
    // so the count tells which set was loaded.
    EXPECT_EQ(game->ssGame()->Levels().size(), 12);
    EXPECT_EQ(game->ssGame()->currentLevel, 0);
    EXPECT_TRUE(messages->Messages().isEmpty()) << MessageHeaders().join('|').toStdString();
}

TEST_F(GameFlowTest, AVisibleGameWindowIsOnlyBroughtForwardAndTheFileIsIgnored)
{
    CoreEngine::StartNewGame(std::nullopt, false);
    ASSERT_EQ(OpenWindowsOf<wndGame>().size(), 1);
    wndGame* game = OpenWindowsOf<wndGame>().first();
    // The second request must find the window already on screen, since a hidden game window would
    // not stop it from making another.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    CoreEngine::StartNewGame(Fixture("five-levels.dvx"), true);
    // Comparing with a list of the same pointer rules out both a second window and a replacement
    // of the first.
    EXPECT_EQ(OpenWindowsOf<wndGame>(), QList<wndGame*>{game});
    EXPECT_EQ(game->ssGame()->Levels().size(), 12);
    EXPECT_TRUE(messages->Messages().isEmpty()) << MessageHeaders().join('|').toStdString();
}

TEST_F(GameFlowTest, AHiddenGameWindowDoesNotCountAndASecondOneIsMade)
{
    // Constructor builds the window and its surface without showing it, which gives a game window
    // that exists but is not visible.
    auto* hidden = new wndGame;
    hidden->Constructor();
    CoreEngine::StartNewGame(Fixture("five-levels.dvx"), true);
    const QList<wndGame*> games = OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 2);
    // The order of the list is not relied on: of the two windows, the started one is whichever is
    // not the hidden one.
    wndGame* started = games.first() == hidden ? games.last() : games.first();
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->ssGame()->isRunning);
    EXPECT_TRUE(started->isVisible());
    EXPECT_TRUE(started->ssGame()->isRunning);
    EXPECT_EQ(started->ssGame()->Levels().size(), 5);
    // The file's levels are loaded after the settings, and announced.
    ASSERT_EQ(messages->Messages().size(), 1);
    EXPECT_TRUE(MessageHeaders().first().startsWith(QStringLiteral("The levels file ")));
}

TEST_F(GameFlowTest, AGameWindowWhoseGameCannotStartClosesAfterSayingSo)
{
    CoreEngine::StartNewGame(Fixture("no-level-children.dvx"), true);
    EXPECT_TRUE(MessageHeaders().contains(GameTexts::NoLevelsToPlay())) << MessageHeaders().join('|').toStdString();
    ASSERT_TRUE(WaitFor([] { return OpenWindowsOf<wndGame>().isEmpty(); }));
    // A closed window stays among the top-level widgets until its object is destroyed, so this
    // second wait checks the deletion and not just the closing. WaitFor keeps events running,
    // which a deferred deletion needs.
    EXPECT_TRUE(WaitFor([] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<wndGame*>(window))
                return false;
        return true;
    })) << "the window is deleted";
}

TEST_F(GameFlowTest, MusicStopsOnlyAndStaysOffWhenDisabled)
{
    wndMain* title = ShowTitleWindow();
    ASSERT_NE(title, nullptr);
    MoviePlayer* player = title->movMusic();
    CoreEngine::LoadMusic(false);
    ASSERT_TRUE(player->Movie().has_value());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->IsSounding());
    EXPECT_TRUE(player->IsLoopingInOutput());

    // With true the request only stops: the movie is dropped and no new one is picked, although
    // music is still enabled.
    CoreEngine::LoadMusic(true);
    EXPECT_FALSE(player->Movie().has_value());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsSounding());

    // Music has to be playing again before the preference changes, otherwise the empty player left
    // by the stop would satisfy the last two checks by itself.
    CoreEngine::LoadMusic(false);
    ASSERT_TRUE(player->IsPlaying());
    Prefs::MusicEnabled.Write(false);
    CoreEngine::LoadMusic(false);
    EXPECT_FALSE(player->Movie().has_value());
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(GameFlowTest, EveryMusicRequestIsAFreshSeededPickFromTheShippedFolder)
{
    wndMain* title = ShowTitleWindow();
    ASSERT_NE(title, nullptr);
    const FolderItemRef folder = MusicChooser::MusicFolder();
    ASSERT_TRUE(folder.has_value());
    const std::vector<FolderItem> pieces = MusicChooser::UsableMusicFiles(*folder);
    ASSERT_EQ(pieces.size(), 2u);
    // Seeded only after the title window is up, so that draws made while showing it do not count.
    // The mirror has the same seed and stays in step as long as each request makes the same draws
    // as one PickMusicFile call.
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(77));
    Random mirror(77);
    // With just two pieces a single match could be luck; eight in a row would hardly survive a
    // missing or extra draw.
    for (int request = 0; request < 8; ++request) {
        CoreEngine::LoadMusic(false);
        const FolderItemRef expected = MusicChooser::PickMusicFile(pieces, mirror);
        ASSERT_TRUE(title->movMusic()->Movie().has_value());
        EXPECT_EQ(title->movMusic()->Movie()->NativePath(), expected->NativePath()) << request;
    }
}

TEST_F(GameFlowTest, MusicGoesToTheVisibleTitleWindowAndAHiddenOneIsShownAgain)
{
    // The window that stays hidden is created first, so code that simply took the first title
    // window would fail the checks below.
    auto* first = new wndMain;
    first->Constructor();
    auto* second = new wndMain;
    second->Constructor();
    second->Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    CoreEngine::LoadMusic(false);
    EXPECT_FALSE(first->movMusic()->Movie().has_value());
    EXPECT_TRUE(second->movMusic()->Movie().has_value());

    second->hide();
    CoreEngine::LoadMusic(true);  // no visible title window: nothing is touched
    // A stop that reached the hidden window would have cleared its movie, as it does for a visible
    // one.
    EXPECT_TRUE(second->movMusic()->Movie().has_value());

    // A hidden title window is shown again, not made twice.
    delete second;
    CoreEngine::ShowMainWindow();
    // Only the hidden first window was left, so finding exactly that pointer shows it was reused.
    EXPECT_EQ(OpenWindowsOf<wndMain>(), QList<wndMain*>{first});
    EXPECT_TRUE(first->isVisible());
}

TEST_F(GameFlowTest, TheSharedTitleMusicPlaysInTheVisibleTitleWindowOnly)
{
    auto* hidden = new wndMain;
    hidden->Constructor();
    auto* shown = new wndMain;
    shown->Constructor();
    shown->Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    const FolderItemRef folder = MusicChooser::MusicFolder();
    ASSERT_TRUE(folder.has_value());
    const std::vector<FolderItem> pieces = MusicChooser::UsableMusicFiles(*folder);
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(31));
    Random mirror(31);
    TitleMusic& music = TitleMusic::Shared();

    // One piece is drawn for each request, whatever the number of title windows.
    const struct {
        const char* what;
        // The lambdas capture the music object by reference, which a plain function pointer could
        // not hold.
        std::function<void()> change;
        bool plays;
    } steps[] = {
        {"the game asks for a fresh piece", [&] { music.Restart(); }, true},
        {"the switch goes off", [&] { music.SetEnabled(false); }, false},
        {"a request while it is off", [&] { music.Restart(); }, false},
        {"the switch goes on", [&] { music.SetEnabled(true); }, true},
        {"the game asks again", [&] { music.Restart(); }, true},
    };
    // Each step builds on the state left by the one before, so their order matters. Steps one,
    // four and five play, which makes three draws from the mirror. If the request made while the
    // switch is off drew a piece too, the comparison at step four would already be one draw out of
    // step.
    for (const auto& step : steps) {
        step.change();
        // The switch and the stored preference must agree after every step, including those that
        // only ask for a piece.
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(QStringLiteral("MusicEnabled")), music.Enabled()) << step.what;
        EXPECT_FALSE(hidden->movMusic()->Movie().has_value()) << step.what;
        EXPECT_EQ(shown->movMusic()->IsPlaying(), step.plays) << step.what;
        // Stops the test on a mismatch, because the path comparison below dereferences the movie.
        ASSERT_EQ(shown->movMusic()->Movie().has_value(), step.plays) << step.what;
        if (step.plays) {
            const FolderItemRef expected = MusicChooser::PickMusicFile(pieces, mirror);
            EXPECT_EQ(shown->movMusic()->Movie()->NativePath(), expected->NativePath()) << step.what;
        }
    }
}
