#pragma once

#include "files/FilePanel.h"
#include "files/FileTypes.h"
#include "platform/FolderItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Asking the user for a file to open: the program's open panel, application-modal, blocking
// until the user answers.
namespace FolderItemExtension {

// The extensions a panel offers for the given types, in their order: each type's extensions
// text split at ";", every piece trimmed and one leading "." dropped (empty pieces stay).
QStringList AllowedFileTypes(const QList<FileTypes::FileType>& types);

// What the open panel with every option is asked to show: every given setting, the prompt
// "Choose", the allowed types, and the run: in the initial folder whenever one is given (shown
// only when it exists), else filtered by the types when there are any, else plain.
OpenPanelSettings OpenPanelSettingsFor(const QString& title, const QString& message, const FolderItemRef& initialFolder,
                                       bool showHiddenFiles, bool treatPackagesAsFolders, bool canChooseFiles,
                                       bool canChooseFolders, bool allowMultiple,
                                       const QList<FileTypes::FileType>& types);

// The open panel with every option; the chosen items, empty when the user cancels. The
// panel starts in initialFolder when that exists; with no allowed types it offers every file.
std::vector<FolderItem> GetOpenMasterDialogZRQ(const QString& title, const QString& message,
                                               const FolderItemRef& initialFolder, bool showHiddenFiles,
                                               bool treatPackagesAsFolders, bool canChooseFiles,
                                               bool canChooseFolders, bool allowMultiple,
                                               const QList<FileTypes::FileType>& types);

// One existing file of the given types (hidden files not shown); nullopt when cancelled.
FolderItemRef GetOpenFileRQ(const QString& title, const QString& message, const FolderItemRef& initialFolder,
                            const QList<FileTypes::FileType>& types);

}  // namespace FolderItemExtension
