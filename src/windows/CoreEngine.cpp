/*
 * Drives the title, score and game windows by searching the list of open windows on every call
 * instead of storing pointers to them. The search skips windows flagged bClosedForSure, so a
 * flagged window is replaced by a new one and not shown again. A new window gets its Constructor
 * call right after creation, before anything else uses it. LoadMusic and the finders create
 * nothing: without a match they return quietly or give nullptr.
 */
#include "windows/CoreEngine.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "game/HighScoreEntry.h"
#include "game/TolvaneSS.h"
#include "platform/MoviePlayer.h"
#include "platform/WindowList.h"
#include "windows/MusicChooser.h"
#include "windows/wndGame.h"
#include "windows/wndHighScores.h"
#include "windows/wndMain.h"
#include "windows/wndNewHighScore.h"

namespace CoreEngine {
namespace {

// The first open window of the class that passes the test, front first.
template <typename Window, typename Test>
Window* FindWindow(Test test)
{
    for (QWidget* window : WindowList::OpenWindows())
        if (auto* found = qobject_cast<Window*>(window); found && !found->bClosedForSure && test(*found))
            return found;
    return nullptr;
}

bool Any(const QWidget&)
{
    return true;
}

bool Visible(const QWidget& window)
{
    return window.isVisible();
}

}  // namespace

QWidget* MainWindow()
{
    return FindWindow<wndMain>(Any);
}

wndMain* VisibleMainWindow()
{
    return FindWindow<wndMain>(Visible);
}

wndGame* VisibleGameWindow()
{
    return FindWindow<wndGame>(Visible);
}

wndHighScores* HighScoresWindow()
{
    return FindWindow<wndHighScores>(Any);
}

void ShowMainWindow(std::function<void()> afterFirstFrame)
{
    if (wndMain* window = FindWindow<wndMain>(Any)) {
        window->Show(true);
        if (afterFirstFrame)
            afterFirstFrame();
        return;
    }
    auto* window = new wndMain;
    window->Constructor();
    window->SetWindowCenterZRQ();
    // The step is handed over before Show, so the first frame cannot be drawn before the window
    // knows of it.
    if (afterFirstFrame)
        window->AfterFirstFrame(std::move(afterFirstFrame));
    window->Show(true);
}

void ShowHighScores()
{
    wndHighScores* window = HighScoresWindow();
    if (!window) {
        window = new wndHighScores;
        window->Constructor();
    }
    window->LoadHighScores();
    window->Show(true);
}

void StartNewGame(const FolderItemRef& file, bool announce)
{
    // Only a visible game counts; a hidden one, as MakeGameWindow leaves it, does not keep a
    // second window from being made.
    if (wndGame* open = VisibleGameWindow()) {
        open->Show();
        return;
    }
    auto* window = new wndGame;
    window->Constructor();
    window->Show(true);
    TolvaneSS* surface = window->ssGame();
    // The argument is true only without a file, and either way the levels are requested before
    // StartGame runs.
    surface->LoadSettings(!file.has_value());
    if (file)
        surface->LoadLevelSetFromFile(file, announce);
    window->StartGame();
}

void LoadMusic(bool stopOnly)
{
    wndMain* window = VisibleMainWindow();
    if (!window)
        return;
    MoviePlayer* player = window->movMusic();
    // Stopping and clearing come before the checks, so each later early return leaves the player
    // stopped with no movie set.
    player->Stop();
    player->SetMovie(std::nullopt);
    if (stopOnly)
        return;
    if (!Prefs::MusicEnabled.Read())
        return;
    const FolderItemRef piece = MusicChooser::ChooseTitleMusic(*GlobalMethods::MasterRandom());
    if (!piece)
        return;
    player->SetMovie(piece);
    player->Play();
}

HighScoreEntry* MakeHighScoreEntry()
{
    auto* dialog = new wndNewHighScore;
    dialog->Constructor();
    return dialog;
}

GameDocumentWindow* MakeGameWindow()
{
    auto* window = new wndGame;
    window->Constructor();
    window->SetWindowCenterZRQ();
    return window;
}

}  // namespace CoreEngine
