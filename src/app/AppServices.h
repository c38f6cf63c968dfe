#pragma once

#include "app/Startup.h"
#include "platform/FolderItem.h"
#include "windows/GameDocumentWindow.h"

#include <QDateTime>
#include <functional>
#include <optional>

// What start-up and the application's events take from the windows and learn about the machine.
// The program's wiring installs the game window; tests put their own members in place. Empty
// members are the machine's own, or none.
struct AppServices {
    // The game window that a document opens in when none is open (empty: none can be made).
    GameWindowMaker MakeGameWindow;
    // The startup disk's free space and name (empty: the root file system's).
    std::function<Startup::BootVolume()> BootVolume;
    // The executable the program was launched from (empty: the application's own).
    std::function<FolderItemRef()> Executable;
    // The program's build date (empty: the one compiled in).
    std::function<std::optional<QDateTime>()> BuildDate;
    // Shows the first-run setup assistant and returns once it has closed; start-up then reads
    // "CompletedInitialSetup" (empty: the assistant window).
    std::function<void()> ShowSetupAssistant;

    static void Install(const AppServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static AppServices Installed();
};
