/*
 * Turns a caller's wishes into settings for an open panel and runs it. GetOpenFileRQ is the narrow
 * form of GetOpenMasterDialogZRQ, which has OpenPanelSettingsFor build the settings and passes
 * them to the current FilePanel. Building is kept apart from running, so the settings can be
 * examined without showing a panel. Nothing is stored between calls.
 */
#include "files/OpenPanel.h"

namespace FolderItemExtension {

QStringList AllowedFileTypes(const QList<FileTypes::FileType>& types)
{
    QStringList allowed;
    for (const FileTypes::FileType& type : types)
        for (QString piece : type.Extensions.split(QLatin1Char(';'))) {
            // Trimming comes first, or the point in " .xml" would not be at the start and would
            // stay. Example: ".dvx; .xml" gives "dvx" and "xml".
            piece = piece.trimmed();
            if (piece.startsWith(QLatin1Char('.')))
                piece.remove(0, 1);
            allowed.append(piece);
        }
    return allowed;
}

OpenPanelSettings OpenPanelSettingsFor(const QString& title, const QString& message, const FolderItemRef& initialFolder,
                                       bool showHiddenFiles, bool treatPackagesAsFolders, bool canChooseFiles,
                                       bool canChooseFolders, bool allowMultiple,
                                       const QList<FileTypes::FileType>& types)
{
    OpenPanelSettings settings;
    settings.AllowedFileTypes = AllowedFileTypes(types);
    settings.CanChooseDirectories = canChooseFolders;
    settings.CanChooseFiles = canChooseFiles;
    settings.ResolvesAliases = true;
    settings.AllowsMultipleSelection = allowMultiple;
    settings.ShowsHiddenFiles = showHiddenFiles;
    settings.TreatsFilePackagesAsDirectories = treatPackagesAsFolders;
    settings.Title = title;
    settings.Message = message;
    settings.Prompt = QStringLiteral("Choose");
    // DirectoryURL is left unset for a folder that does not exist, while RunDirectory below
    // receives it regardless.
    if (initialFolder && initialFolder->Exists())
        settings.DirectoryURL = initialFolder;
    // A given folder decides the run mode even when there are types; those still reach the panel
    // through AllowedFileTypes. The types choose the mode only when no folder is given.
    if (initialFolder) {
        settings.RunMode = OpenPanelSettings::Run::ForDirectory;
        settings.RunDirectory = initialFolder;
    } else {
        settings.RunMode = settings.AllowedFileTypes.isEmpty() ? OpenPanelSettings::Run::Plain
                                                               : OpenPanelSettings::Run::ForTypes;
    }
    return settings;
}

std::vector<FolderItem> GetOpenMasterDialogZRQ(const QString& title, const QString& message,
                                               const FolderItemRef& initialFolder, bool showHiddenFiles,
                                               bool treatPackagesAsFolders, bool canChooseFiles,
                                               bool canChooseFolders, bool allowMultiple,
                                               const QList<FileTypes::FileType>& types)
{
    // The panel is looked up at each call, so one installed later is used from the next call on.
    // The call returns once the user has answered.
    return FilePanel::Current().RunOpen(OpenPanelSettingsFor(title, message, initialFolder, showHiddenFiles,
                                                             treatPackagesAsFolders, canChooseFiles,
                                                             canChooseFolders, allowMultiple, types));
}

FolderItemRef GetOpenFileRQ(const QString& title, const QString& message, const FolderItemRef& initialFolder,
                            const QList<FileTypes::FileType>& types)
{
    const std::vector<FolderItem> chosen =
        GetOpenMasterDialogZRQ(title, message, initialFolder, false, false, true, false, false, types);
    // An empty result means the user cancelled, and front() must not be called on it.
    if (chosen.empty())
        return std::nullopt;
    return chosen.front();
}

}  // namespace FolderItemExtension
