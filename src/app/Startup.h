#pragma once

#include "platform/FolderItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The steps that make the program ready once the event loop runs: LoadEssentials, then (after
// the sound effects) StandardInitialize, then (after the title window) Finalize. A step that
// fails has shown its own message, when it has one, and answers False.
namespace Startup {

bool LoadEssentials();
// Reads the resource inventory and looks for every item it names on a thread of its own, so
// that LoadEssentials finds the answer ready; the program's entry starts it once the program's
// services are installed. Without it LoadEssentials reads them itself.
void CheckResourceInventoryAhead();
void StandardInitialize_LoadColors();
bool StandardInitialize();
void Finalize();

// True from the moment start-up has done the preference store, the checkers, the setup
// assistant and the updater step; documents that arrive earlier are held back.
bool ApplicationStartupHandled();
// The held-back documents, in the order they arrived; never emptied.
QList<FolderItemRef>& HaltedDocuments();
bool SparkleLoaded();

// The feed address of the Sparkle updater: "versions-sparkle.php" on the maker's server with
// appname, appversion, sysplatform and sysversion, in that order, each URL-encoded.
QString AppcastAddress();
QString AppcastAddress(const QString& serverBase, const QString& version, const QString& platform,
                       const QString& systemVersion);

// The smallest free space of the startup disk the program starts with.
constexpr qint64 kMinimumFreeBytes = 100000000;

// The startup disk as start-up checks it (where it learns about the machine: AppServices).
struct BootVolume {
    qint64 FreeBytes = 0;
    QString DisplayName;
};

// Back to the state at program start: start-up not handled, no documents held back, no update
// machinery (tests).
void Reset();

}  // namespace Startup
