#pragma once

#include "files/FilePanel.h"
#include "files/FileTypes.h"
#include "platform/FolderItem.h"

#include <QList>
#include <QString>

// Asking the user for a place to save a file: the program's save panel, application-modal,
// blocking until the user answers. A place that names an existing file has been confirmed by
// the user for replacing; callers write it through the safe save.
namespace FolderItemExtension {

// The name a save panel offers: at most 255 characters, keeping the name's own extension (the
// text from its last "." on) whole; a name without "." is cut to 255 characters.
QString ShortenedDefaultName(const QString& defaultName);

// What the save panel with every option is asked to show: other file types allowed, the
// hidden extension and new folders offered, the shortened name (when not empty), title and
// message (each when not empty), the prompt "Save", the allowed types (also when none), and
// the run in the initial folder when that exists, else plain.
SavePanelSettings SavePanelSettingsFor(const QString& title, const QString& message, const QString& defaultName,
                                       const FolderItemRef& initialFolder, bool showHiddenFiles,
                                       bool treatPackagesAsFolders, const QList<FileTypes::FileType>& types);

// The save panel with every option: the place to save to (it need not exist), nullopt when
// the user cancels.
FolderItemRef GetSaveMasterDialogzRQ(const QString& title, const QString& message, const QString& defaultName,
                                     const FolderItemRef& initialFolder, bool showHiddenFiles,
                                     bool treatPackagesAsFolders, const QList<FileTypes::FileType>& types);

// The same with hidden files not shown; with no types any name is accepted.
FolderItemRef GetSaveFileZRQ(const QString& title, const QString& message, const QString& defaultName,
                             const FolderItemRef& initialFolder, const QList<FileTypes::FileType>& types);

}  // namespace FolderItemExtension
