// The game window on the test display: its surface's settings and centring, its life tied to
// the game (closed when the game stops, a game closed early ends without a word), the pause on
// losing the focus, and a level-set document opened while a game runs.
#include "GameWindowsFixture.h"
#include "app/StartupEnvironment.h"

#include "app/App.h"
#include "app/Startup.h"
#include "app/Wiring.h"
#include "common/GlobalMethods.h"
#include "platform/FolderItemExtension.h"
#include "platform/Random.h"
#include "windows/wndMain.h"
#include "game/LocalPreferences.h"
#include "game/HighScoreEntry.h"
#include "game/TolvaneSS.h"
#include "sprites/LumoGLSprite.h"
#include "windows/CoreEngine.h"
#include "windows/StageGeometry.h"
#include "windows/wndGame.h"
#include "windows/wndNewHighScore.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

namespace {

class GameWindowTest : public GameWindowsFixture {
protected:
    wndGame* StartGame()
    {
        CoreEngine::StartNewGame(std::nullopt, false);
        const QList<wndGame*> games = OpenWindowsOf<wndGame>();
        EXPECT_EQ(games.size(), 1);
        if (games.isEmpty())
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(games.first()));
        return games.first();
    }
};

// Notes whether the game window was still on screen when each message was shown. Answered
// later, a message is answered as the user of a real message box answers it: the event loop
// runs on inside the call (timers, queued calls, deferred deletions) until then, and whether
// the game window was still there at the answer is noted too.
class VisibilityAtMessage final : public MessagePresenter {
public:
    explicit VisibilityAtMessage(QPointer<wndGame> window, int answeredAfterMs = 0)
        : window_(std::move(window)), answeredAfterMs_(answeredAfterMs), previous_(Installed())
    {
        ChangeServices<PlatformServices>([this](auto& services) { services.Messages = this; });
    }
    ~VisibilityAtMessage() override
    {
        ChangeServices<PlatformServices>([this](auto& services) { services.Messages = previous_; });
    }
    void Present(const QString& header, const QString&, bool) override
    {
        headers.append(header);
        windowVisible.append(window_ && window_->isVisible() && !window_->bClosedForSure);
        if (answeredAfterMs_ > 0) {
            QEventLoop modal;
            QTimer::singleShot(answeredAfterMs_, &modal, &QEventLoop::quit);
            modal.exec();
        }
        windowThereAtAnswer.append(!window_.isNull());
    }
    QStringList headers;
    QList<bool> windowVisible;
    QList<bool> windowThereAtAnswer;

private:
    QPointer<wndGame> window_;
    int answeredAfterMs_;
    MessagePresenter* previous_;
};

}  // namespace

TEST_F(GameWindowTest, TheSurfaceIsBuiltWithTheGamesSettings)
{
    auto* window = new wndGame;
    window->Constructor();
    TolvaneSS* surface = window->ssGame();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->objectName(), QStringLiteral("ssGame"));
    EXPECT_EQ(surface->parentWidget(), window);
    EXPECT_FLOAT_EQ(surface->FrameSpeed(), 2.0f);
    EXPECT_EQ(surface->size(), StageGeometry::kStageSize);
    EXPECT_EQ(surface->Depth(), 32);
    EXPECT_FALSE(surface->ClickToStop());
    EXPECT_FALSE(surface->EraseBackgroundGL);
    EXPECT_FALSE(surface->isRunning);
    EXPECT_FALSE(surface->AllowFramesAndCollisions);
    EXPECT_EQ(surface->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tolvane"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GameWindowTest, TheSurfaceStaysCentredWheneverTheWindowIsResized)
{
    auto* window = new wndGame;
    window->Constructor();
    window->Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(WaitFor([&] { return window->size() == screen; }));
    EXPECT_EQ(window->ssGame()->pos(), StageGeometry::CentredOrigin(screen, StageGeometry::kStageSize));

    const struct {
        QSize size;
        QPoint surface;
    } cases[] = {{{1024, 768}, {112, 84}}, {{1280, 800}, {240, 100}}, {{800, 600}, {0, 0}}, {{1440, 900}, {320, 150}}};
    window->setWindowState(Qt::WindowNoState);
    for (const auto& c : cases) {
        window->resize(c.size);
        ASSERT_TRUE(WaitFor([&] { return window->size() == c.size; })) << c.size.width();
        EXPECT_TRUE(WaitFor([&] { return window->ssGame()->pos() == c.surface; }))
            << c.size.width() << "x" << c.size.height() << " gives " << window->ssGame()->x() << ","
            << window->ssGame()->y();
        EXPECT_EQ(window->ssGame()->size(), StageGeometry::kStageSize);
    }
}

TEST_F(GameWindowTest, ClosingDuringAGameEndsItSilentlyWithOneClose)
{
    wndGame* window = StartGame();
    ASSERT_NE(window, nullptr);
    window->ssGame()->iTotalScore = 5000;  // would have qualified
    QPointer<wndGame> watched(window);
    QSignalSpy closed(window, &WindowZRQ::Closed);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->ssGame()->isRunning);
    EXPECT_FALSE(WaitFor([&] { return closed.count() > 1 || !messages->Messages().isEmpty(); }, 100));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(messages->Messages().isEmpty()) << MessageHeaders().join('|').toStdString();
    EXPECT_TRUE(OpenWindowsOf<wndNewHighScore>().isEmpty());
    EXPECT_TRUE(LocalPreferences::HighScores().isEmpty());
    EXPECT_TRUE(WaitFor([&] { return watched.isNull(); }));
}

TEST_F(GameWindowTest, AGameThatEndsClosesItsWindowBeforeTheFinalMessageAndOffersTheName)
{
    wndGame* window = StartGame();
    ASSERT_NE(window, nullptr);
    QPointer<wndGame> watched(window);
    QSignalSpy closed(window, &WindowZRQ::Closed);
    VisibilityAtMessage seen(watched);
    window->ssGame()->iTotalScore = 1234;
    // Ended from outside the window, as the frame's rules or an opened document do.
    window->ssGame()->EndGame(false, QStringLiteral("Game over."));
    ASSERT_EQ(seen.headers, QStringList{QStringLiteral("Game over.")});
    EXPECT_EQ(seen.windowVisible, QList<bool>{false});
    ASSERT_TRUE(WaitFor([&] { return watched.isNull(); }));
    EXPECT_EQ(closed.count(), 1);
    const QList<wndNewHighScore*> dialogs = OpenWindowsOf<wndNewHighScore>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first()->iTotalScore, 1234);
    EXPECT_TRUE(dialogs.first()->isVisible());
}

// A level that ends below the goal ends the game from inside a frame, which then shows the
// closing message modally: the window and its surface stay until the frame has returned, and
// only then does the window close (once), with the name dialog offered.
TEST_F(GameWindowTest, AGameEndedByItsOwnFrameKeepsItsWindowUntilTheFrameHasReturned)
{
    CoreEngine::StartNewGame(Fixture("one-level.dvx"), false);
    const QList<wndGame*> games = OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    wndGame* window = games.first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    TolvaneSS* surface = window->ssGame();
    ASSERT_TRUE(surface->isRunning);
    QPointer<wndGame> watched(window);
    QSignalSpy closed(window, &WindowZRQ::Closed);
    VisibilityAtMessage modal(watched, 200);
    surface->iTotalScore = 500;
    // The next frame ends the level: no banner to wait for, and the view at the map's top.
    for (TolvaneSS::SpritePtr* banner : {&surface->xLevelTitleSprite, &surface->xLevelPaused}) {
        if (*banner)
            (*banner)->Close();
        banner->reset();
    }
    surface->SetScrollY(0);
    ASSERT_TRUE(WaitFor([&] { return !modal.windowThereAtAnswer.isEmpty(); }, 5000));
    ASSERT_EQ(modal.headers.size(), 1);
    EXPECT_TRUE(modal.headers.first().startsWith(QStringLiteral("Ooops!"))) << modal.headers.first().toStdString();
    EXPECT_EQ(modal.windowVisible, QList<bool>{false}) << "out of sight before the message";
    EXPECT_EQ(modal.windowThereAtAnswer, QList<bool>{true}) << "the window went while its frame was still running";
    ASSERT_TRUE(WaitFor([&] { return watched.isNull(); }));
    EXPECT_EQ(closed.count(), 1);
    const QList<wndNewHighScore*> dialogs = OpenWindowsOf<wndNewHighScore>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first()->iTotalScore, 500);
    EXPECT_TRUE(dialogs.first()->isVisible());
}

TEST_F(GameWindowTest, TheStartOfAGameLeavesTheWindowOpen)
{
    wndGame* window = StartGame();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(WaitFor([&] { return !window->isVisible() || window->bClosedForSure; }, 100));
}

TEST_F(GameWindowTest, LosingTheFocusPausesARunningGameOnce)
{
    wndGame* window = StartGame();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
    ASSERT_EQ(window->ssGame()->xLevelPaused, nullptr);

    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &other; }));
    ASSERT_NE(window->ssGame()->xLevelPaused, nullptr);
    const auto banner = window->ssGame()->xLevelPaused;

    window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &other; }));
    EXPECT_EQ(window->ssGame()->xLevelPaused, banner) << "one banner";
    EXPECT_TRUE(window->ssGame()->isRunning);
}

TEST_F(GameWindowTest, LosingTheFocusAfterTheGameEndedDoesNothing)
{
    auto* window = new wndGame;
    window->Constructor();
    window->Show(true);
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &other; }));
    EXPECT_EQ(window->ssGame()->xLevelPaused, nullptr);
    EXPECT_EQ(window->ssGame()->SpriteCount(), 0);
}

namespace {

// The document road of the application once start-up has finished, with the game's hooks
// installed and every message recorded. Every game window goes at the end.
class GameDocumentRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.CompleteInitialSetup();
        ASSERT_TRUE(Startup::StandardInitialize());
        // The game itself plays with the shipped pictures.
        FolderItemExtension::SetBundleFolder(std::nullopt);
        GlobalMethods::SetMasterRandom(std::make_unique<Random>(7));
        Wiring::InstallWindowServices();
    }
    void TearDown() override { GameWindowsFixture::ReleaseWindowsAndHooks(false); }

    StartupEnvironment env;
    MessageRecorder messages;
};

}  // namespace

// The running game ends silently, its window closes, and the file's game starts in a new game
// window after its success message (the closing window is left alone).
TEST_F(GameDocumentRoad, ADocumentOpenedDuringAGameGoesToANewGameWindow)
{
    CoreEngine::StartNewGame(GameWindowsFixture::Fixture("one-level.dvx"), false);
    QList<wndGame*> games = GameWindowsFixture::OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    QPointer<wndGame> playing(games.first());
    ASSERT_TRUE(playing->ssGame()->isRunning);
    const qsizetype levelsBefore = playing->ssGame()->Levels().size();

    App()->OpenDocument(GameWindowsFixture::Fixture("five-levels.dvx"));
    EXPECT_TRUE(!playing || !playing->isVisible());
    if (playing) {
        EXPECT_EQ(playing->ssGame()->Levels().size(), levelsBefore) << "not loaded into the closing window";
    }
    ASSERT_TRUE(GameWindowsFixture::WaitFor([&] { return playing.isNull(); }));
    games = GameWindowsFixture::OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    EXPECT_TRUE(games.first()->isVisible());
    EXPECT_EQ(games.first()->ssGame()->Levels().size(), 5);
    EXPECT_TRUE(games.first()->ssGame()->isRunning) << "the file's game is played";
    EXPECT_EQ(games.first()->ssGame()->currentLevel, 0);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_TRUE(messages.Messages().first().Header.startsWith(QStringLiteral("The levels file ")));
}

// A document that gives no levels: the reader says so, and no game window is left behind.
TEST_F(GameDocumentRoad, ADocumentWithoutLevelsLeavesNoGameWindow)
{
    for (const char* name : {"empty.dvx", "binary.dvx", "no-level-children.dvx"}) {
        const qsizetype told = messages.Messages().size();
        App()->OpenDocument(GameWindowsFixture::Fixture(name));
        EXPECT_GT(messages.Messages().size(), told) << name << ": the user is told";
        EXPECT_TRUE(GameWindowsFixture::WaitFor([] { return GameWindowsFixture::OpenWindowsOf<wndGame>().isEmpty(); }))
            << name;
        for (wndGame* game : GameWindowsFixture::OpenWindowsOf<wndGame>())
            EXPECT_FALSE(game->isVisible()) << name;
    }
}
