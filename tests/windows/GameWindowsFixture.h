#pragma once

#include "app/PreferenceTestSupport.h"
#include "platform/FolderItem.h"
#include "platform/Sound.h"
#include "support/MessageRecorder.h"

#include "windowing/WindowZRQ.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

class wndGame;
class wndHighScores;
class wndMain;
class wndNewHighScore;

// The program's windows on the test display, as the running program has them: a private
// preference store with its defaults, the shipped sound effects (their playing recorded, not
// heard), a seeded shared random generator, the windows' services installed as the program
// installs them, and every message the user is told recorded. Every window goes at the end.
class GameWindowsFixture : public ::testing::Test {
public:
    // Open windows of a class, front first (hidden ones included).
    template <typename Window>
    static QList<Window*> OpenWindowsOf();
    // Lets the event loop run until the test holds or the time is up.
    static bool WaitFor(const std::function<bool()>& test, int milliseconds = 3000);
    // A level-set file among the test fixtures.
    static FolderItem Fixture(const char* name);
    // Deletes the program's windows (the title windows only when asked) and puts every service
    // back as the test program started with it.
    static void ReleaseWindowsAndHooks(bool titleWindowsToo);
protected:
    void SetUp() override;
    void TearDown() override;

    // The title window as start-up shows it.
    wndMain* ShowTitleWindow();
    // The headers of everything the user was told so far.
    QStringList MessageHeaders() const;
    // How often a sound effect has played.
    int Plays(const SoundPtr& sound) const;

    PreferenceFolders* prefs = nullptr;
    MessageRecorder* messages = nullptr;
    QList<const Sound*> played;
};

template <typename Window>
QList<Window*> GameWindowsFixture::OpenWindowsOf()
{
    QList<Window*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<Window*>(window); w && !w->bClosedForSure)
            found.append(w);
    return found;
}
