/*
 * Gives each window test a known starting state and takes it down again. SetUp loads preferences
 * and sounds, swaps sound output for a list of played sounds, seeds the random generator and
 * installs the window services before recording messages. TearDown removes the windows first,
 * while what they may use is still loaded. The remaining helpers wait on conditions with events
 * running and read back what was recorded.
 */
#include "GameWindowsFixture.h"

#include "common/CorePreferences.h"
#include "game/LocalPreferences.h"
#include "game/LocalSounds.h"
#include "common/GlobalMethods.h"
#include "game/HighScoreEntry.h"
#include "app/App.h"
#include "app/Wiring.h"
#include "platform/Random.h"
#include "windows/CoreEngine.h"
#include "windows/wndGame.h"
#include "windows/wndHighScores.h"
#include "windows/wndMain.h"
#include "windows/wndNewHighScore.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

void GameWindowsFixture::SetUp()
{
    prefs = new PreferenceFolders;
    CorePreferences::Load();
    // The score list outlives a single test, so it is emptied here and again in TearDown.
    LocalPreferences::HighScores().clear();
    ASSERT_TRUE(LocalSounds::Initialize());
    ChangeServices<PlatformServices>([&](auto& services) {
        // Stores addresses only, and captures this, so the hook must not be called after the
        // fixture is gone.
        services.PlaySound = [this](const Sound& sound) { played.append(&sound); };
    });
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(20261221));
    Wiring::InstallWindowServices();
    messages = new MessageRecorder;
}

void GameWindowsFixture::ReleaseWindowsAndHooks(bool titleWindowsToo)
{
    // Closing the title window would quit the program: the windows simply go.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<WindowZRQ*>(window) && (titleWindowsToo || !qobject_cast<wndMain*>(window)))
            windows.append(window);
    // Deleting one window may destroy another in the list; its QPointer is then null and the
    // delete does nothing.
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    // What the windows left queued runs while the services are still in place.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Wiring::ResetForTests();
}

void GameWindowsFixture::TearDown()
{
    ReleaseWindowsAndHooks(true);
    LocalSounds::Unload();
    LocalPreferences::HighScores().clear();
    delete messages;
    CorePreferences::Unload();
    delete prefs;
}

wndMain* GameWindowsFixture::ShowTitleWindow()
{
    CoreEngine::ShowMainWindow();
    auto* window = qobject_cast<wndMain*>(CoreEngine::MainWindow());
    if (window) {
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
}

bool GameWindowsFixture::WaitFor(const std::function<bool()>& test, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of zero.
    while (!test()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(10);
    }
    return true;
}

FolderItem GameWindowsFixture::Fixture(const char* name)
{
    return FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests/fixtures/levels" / name);
}

QStringList GameWindowsFixture::MessageHeaders() const
{
    QStringList headers;
    for (const MessageRecorder::Message& message : messages->Messages())
        headers.append(message.Header);
    return headers;
}

int GameWindowsFixture::Plays(const SoundPtr& sound) const
{
    // Matches by object identity, so an equal sound held in another object is not counted.
    return static_cast<int>(played.count(sound.get()));
}
