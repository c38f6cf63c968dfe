#pragma once

#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How an open panel is to be shown: what the program asks of it, settled before it runs.
struct OpenPanelSettings {
    // How the panel is run: in a given folder, filtered by the allowed types, or plainly.
    enum class Run { ForDirectory, ForTypes, Plain };

    QString Title;
    QString Message;
    QString Prompt;  // the caption of the confirming button
    bool CanChooseDirectories = false;
    bool CanChooseFiles = true;
    bool ResolvesAliases = true;
    bool AllowsMultipleSelection = false;
    bool ShowsHiddenFiles = false;
    bool TreatsFilePackagesAsDirectories = false;
    // The folder the panel shows first; only an existing one.
    FolderItemRef DirectoryURL;
    // The folder handed to the run in a given folder (it may not exist).
    FolderItemRef RunDirectory;
    QStringList AllowedFileTypes;
    Run RunMode = Run::Plain;
};

// How a save panel is to be shown.
struct SavePanelSettings {
    enum class Run { ForDirectory, Plain };

    // Unset texts leave the panel's own.
    std::optional<QString> Title;
    std::optional<QString> Message;
    std::optional<QString> NameFieldStringValue;
    QString Prompt;
    bool AllowsOtherFileTypes = true;
    bool CanSelectHiddenExtension = true;
    bool CanCreateDirectories = true;
    bool ShowsHiddenFiles = false;
    bool TreatsFilePackagesAsDirectories = false;
    FolderItemRef DirectoryURL;
    QStringList AllowedFileTypes;
    Run RunMode = Run::Plain;
};

// Where the program's open and save panels are shown. Without an installed one
// (FileServices::Panels) the program shows its own file dialogs; tests install one that answers
// in the user's place.
class FilePanel {
public:
    virtual ~FilePanel() = default;

    // Runs an open panel modally: the chosen items in the panel's order, empty when cancelled.
    virtual std::vector<FolderItem> RunOpen(const OpenPanelSettings& settings) = 0;
    // Runs a save panel modally: the place to save to, nullopt when cancelled. A panel that
    // names an existing file has asked the user to replace it.
    virtual FolderItemRef RunSave(const SavePanelSettings& settings) = 0;

    // The installed panel, or the program's own.
    static FilePanel& Current();
};
