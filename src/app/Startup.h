#pragma once

#include "platform/FolderItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The steps that make the program ready once the event loop runs: LoadEssentials, then (after
// the sound effects) StandardInitialize, then (after the title window) Finalize. A step that
// fails has shown its own message, when it has one, and answers False.
namespace Startup {

bool LoadEssentials();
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

// --- where start-up learns about the machine (tests put their own in place) --------------

struct BootVolume {
    qint64 FreeBytes = 0;
    QString DisplayName;
};
void SetBootVolumeSource(std::function<BootVolume()> source);
void SetExecutableSource(std::function<FolderItemRef()> source);
void SetBuildDateSource(std::function<std::optional<QDateTime>()> source);
// How the first-run setup assistant is shown: the function shows it and returns once it has
// closed, and start-up then reads Prefs::CompletedInitialSetup. Without one, the assistant window.
void SetSetupAssistantShower(std::function<void()> shower);

// Back to the state at program start, with the machine's own sources again (tests).
void Reset();

}  // namespace Startup
