#pragma once

#include "platform/FolderItem.h"

#include <functional>

class GameDocumentWindow;
class HighScoreEntry;
class QWidget;
class wndGame;
class wndHighScores;
class wndMain;

// The game's flow between its windows: the title window, the high-score list, a new game in a
// new game window, and the title music. It keeps nothing: every operation finds the window it
// needs among the open windows, front first.
namespace CoreEngine {

// Shows the open title window (visible or not) again, or creates, centres and shows one. The
// step, when given, runs once the title window has drawn its first frame (at once for a
// title window that was open already).
void ShowMainWindow(std::function<void()> afterFirstFrame = {});
// Refills and shows the open high-score list (visible or not), or creates and shows one.
void ShowHighScores();
// Brings a visible game window forward, ignoring the arguments; without one, shows a new
// game window, loads the default level set (no file) or the file (announced when asked),
// and starts the game. A window whose game cannot start (no levels) closes again.
void StartNewGame(const FolderItemRef& file, bool announce);
// In the first visible title window: stops the music, and unless stopOnly (or with
// Prefs::MusicEnabled off, or nothing to play) plays a piece of the bundle's music folder picked at
// random, looping.
void LoadMusic(bool stopOnly);

// The open title window, or nullptr.
QWidget* MainWindow();
// The first visible title window, or nullptr.
wndMain* VisibleMainWindow();
// The first visible game window, or nullptr.
wndGame* VisibleGameWindow();
// The open high-score list (visible or not), or nullptr.
wndHighScores* HighScoresWindow();

// The windows the layers below ask for, as the program's wiring installs them: a new
// high-score name dialog (built, not shown) and a new game window (built, centred, hidden).
HighScoreEntry* MakeHighScoreEntry();
GameDocumentWindow* MakeGameWindow();

}  // namespace CoreEngine
