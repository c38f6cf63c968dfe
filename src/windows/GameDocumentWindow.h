#pragma once

#include "platform/FolderItem.h"

#include <functional>

// What opening a level-set document asks of a game window: the game window implements it, and
// the program's wiring installs the maker of new ones (AppServices::MakeGameWindow), which
// opening a document with no game window asks.
class GameDocumentWindow;
// Creates a new, centred and still hidden game window; nullptr when none can be made.
using GameWindowMaker = std::function<GameDocumentWindow*()>;
class GameDocumentWindow {
public:
    virtual ~GameDocumentWindow() = default;

    virtual bool IsGameRunning() const = 0;
    // Ends the running game without the final message or the high-score entry; the window
    // closes, as at every end of a game.
    virtual void EndGameSilently() = 0;
    // Restarts the title music without loading the default level set.
    virtual void LoadSettingsWithoutLevels() = 0;
    // Loads the document's level set and reports success with its name and level count.
    virtual void LoadLevelSetFromFile(const FolderItem& document) = 0;
    // Whether the window holds a level set to play.
    virtual bool HasLevels() const = 0;
    virtual void ShowWindow() = 0;
    // Starts a game on the loaded level set; the window closes when none can start.
    virtual void StartGame() = 0;
    // Closes a window that has nothing to play, once no frame of its game is under way.
    virtual void CloseWindow() = 0;
};
