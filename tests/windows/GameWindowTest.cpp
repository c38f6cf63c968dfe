// The game window on the test display: its surface's settings and centring, its life tied to
// the game (closed when the game stops, a game closed early ends without a word), the pause on
// losing the focus, and a level-set document opened while a game runs.
#include "GameWindowsFixture.h"
#include "app/StartupEnvironment.h"

#include "app/App.h"
#include "app/Startup.h"
#include "common/GlobalMethods.h"
#include "files/FolderItemExtension.h"
#include "platform/Random.h"
#include "game/GameMusic.h"
#include "windows/wndMain.h"
#include "app/LocalPreferences.h"
#include "game/HighScoreEntry.h"
#include "game/TolvaneSS.h"
#include "windows/CoreEngine.h"
#include "windows/StageGeometry.h"
#include "windows/wndGame.h"
#include "windows/wndNewHighScore.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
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

// Notes whether the game window was still on screen when each message was shown.
class VisibilityAtMessage final : public MessagePresenter {
public:
    explicit VisibilityAtMessage(QPointer<wndGame> window) : window_(std::move(window)), previous_(Installed())
    {
        Install(this);
    }
    ~VisibilityAtMessage() override { Install(previous_); }
    void Present(const QString& header, const QString&, bool) override
    {
        headers.append(header);
        windowVisible.append(window_ && window_->isVisible() && !window_->bClosedForSure);
    }
    QStringList headers;
    QList<bool> windowVisible;

private:
    QPointer<wndGame> window_;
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
    QTest::qWait(100);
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

TEST_F(GameWindowTest, TheStartOfAGameLeavesTheWindowOpen)
{
    wndGame* window = StartGame();
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->bClosedForSure);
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

// The document road of the application once start-up has finished: the running game ends
// silently, its window closes, and the file opens in a new game window with its success
// message (the closing window is left alone).
TEST(GameDocumentRoad, ADocumentOpenedDuringAGameGoesToANewGameWindow)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    // The game itself plays with the shipped pictures.
    FolderItemExtension::SetBundleFolder(std::nullopt);
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(7));
    CoreEngine::Install();
    MessageRecorder messages;
    CoreEngine::StartNewGame(GameWindowsFixture::Fixture("one-level.dvx"), false);
    QList<wndGame*> games = GameWindowsFixture::OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    QPointer<wndGame> playing(games.first());
    ASSERT_TRUE(playing->ssGame()->isRunning);
    const qsizetype levelsBefore = playing->ssGame()->Levels().size();

    App()->OpenDocument(GameWindowsFixture::Fixture("five-levels.dvx"));
    EXPECT_TRUE(!playing || !playing->isVisible());
    if (playing)
        EXPECT_EQ(playing->ssGame()->Levels().size(), levelsBefore) << "not loaded into the closing window";
    ASSERT_TRUE(GameWindowsFixture::WaitFor([&] { return playing.isNull(); }));
    games = GameWindowsFixture::OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    EXPECT_TRUE(games.first()->isVisible());
    EXPECT_EQ(games.first()->ssGame()->Levels().size(), 5);
    EXPECT_FALSE(games.first()->ssGame()->isRunning);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_TRUE(messages.Messages().first().Header.startsWith(QStringLiteral("The levels file ")));
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<WindowZRQ*>(window) && !qobject_cast<wndMain*>(window))
            windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    GameMusic::SetLoader({});
    HighScoreEntry::SetMaker({});
    App::SetGameWindowMaker({});
}
