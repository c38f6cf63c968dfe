/*
 * Gathers the options of a save panel into one settings object and runs the current panel with it.
 * GetSaveFileZRQ fills in two options and passes on to GetSaveMasterDialogzRQ, which has
 * SavePanelSettingsFor build the settings and gives them to FilePanel. The offered name is
 * shortened on the way, counted in whole characters.
 */
#include "files/SavePanel.h"

#include "files/OpenPanel.h"

namespace FolderItemExtension {
namespace {

// The first count characters (not UTF-16 units, so a name is never cut inside a character).
QString FirstCharacters(const QString& text, qsizetype count)
{
    // Taken counts characters while units counts UTF-16 units. For a letter, a surrogate pair and
    // a letter, a count of 2 gives units 1, then 3. A high surrogate at the very end counts as one
    // unit, so units cannot pass the end.
    qsizetype units = 0;
    for (qsizetype taken = 0; taken < count && units < text.size(); ++taken)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

qsizetype CharacterCount(const QString& text)
{
    // UCS-4 has one element for a surrogate pair, so this counts as FirstCharacters does.
    return text.toUcs4().size();
}

}  // namespace

QString ShortenedDefaultName(const QString& defaultName)
{
    constexpr qsizetype kLongestName = 255;
    // The last dot decides: "a.tar.gz" keeps ".gz", and a name like ".profile" counts as all
    // extension.
    const qsizetype dot = defaultName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return FirstCharacters(defaultName, kLongestName);
    const QString extension = defaultName.mid(dot);
    // A stem of 300 letters with ".txt" leaves room for 255 - 4 = 251, so the result has 255
    // characters.
    const qsizetype room = std::max<qsizetype>(0, kLongestName - CharacterCount(extension));
    return FirstCharacters(defaultName.left(dot), room) + extension;
}

SavePanelSettings SavePanelSettingsFor(const QString& title, const QString& message, const QString& defaultName,
                                       const FolderItemRef& initialFolder, bool showHiddenFiles,
                                       bool treatPackagesAsFolders, const QList<FileTypes::FileType>& types)
{
    SavePanelSettings settings;
    settings.AllowedFileTypes = AllowedFileTypes(types);
    const QString name = ShortenedDefaultName(defaultName);
    settings.AllowsOtherFileTypes = true;
    settings.CanSelectHiddenExtension = true;
    settings.CanCreateDirectories = true;
    // An empty name, title or message is not set, which leaves the default of the settings in
    // force.
    if (!name.isEmpty())
        settings.NameFieldStringValue = name;
    settings.ShowsHiddenFiles = showHiddenFiles;
    settings.TreatsFilePackagesAsDirectories = treatPackagesAsFolders;
    if (!title.isEmpty())
        settings.Title = title;
    if (!message.isEmpty())
        settings.Message = message;
    settings.Prompt = QStringLiteral("Save");
    // For a folder that is missing or gone, both the folder and the run mode keep their defaults.
    if (initialFolder && initialFolder->Exists()) {
        settings.DirectoryURL = initialFolder;
        settings.RunMode = SavePanelSettings::Run::ForDirectory;
    }
    return settings;
}

FolderItemRef GetSaveMasterDialogzRQ(const QString& title, const QString& message, const QString& defaultName,
                                     const FolderItemRef& initialFolder, bool showHiddenFiles,
                                     bool treatPackagesAsFolders, const QList<FileTypes::FileType>& types)
{
    return FilePanel::Current().RunSave(SavePanelSettingsFor(title, message, defaultName, initialFolder,
                                                             showHiddenFiles, treatPackagesAsFolders, types));
}

FolderItemRef GetSaveFileZRQ(const QString& title, const QString& message, const QString& defaultName,
                             const FolderItemRef& initialFolder, const QList<FileTypes::FileType>& types)
{
    // The two false values are showHiddenFiles and treatPackagesAsFolders, in that order.
    return GetSaveMasterDialogzRQ(title, message, defaultName, initialFolder, false, false, types);
}

}  // namespace FolderItemExtension
