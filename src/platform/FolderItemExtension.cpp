/*
 * Locates shipped files, frameworks and user data by walking names down from a few known folders,
 * and edits file names and paths for display. Shipped lookups begin at BundleFolder, build a list
 * of candidate folders and hand it to SearchCandidates, which walks each with GetSubFolderItem. A
 * missing folder travels through these steps as nullopt, so callers check the result once at the
 * end. The one piece of shared state is gBundleOverride, which redirects the shipped lookups while
 * it is set.
 */
#include "platform/FolderItemExtension.h"

#include "platform/BuildSettings.h"
#include "platform/KnownFolder.h"

#include <QCoreApplication>

namespace FolderItemExtension {
namespace {

// While this holds a folder, BundleFolder returns it without looking at the running program.
FolderItemRef gBundleOverride;

bool ExistsRef(const FolderItemRef& item)
{
    return item && item->Exists();
}

// The shipped-file search: the first candidate folder that holds the chain wins; when none
// does, the last candidate tried decides what comes back.
FolderItemRef SearchCandidates(std::initializer_list<FolderItemRef> candidates, const QStringList& names)
{
    FolderItemRef result;
    for (const FolderItemRef& candidate : candidates) {
        if (ExistsRef(result))
            break;
        // A candidate folder that does not exist is skipped and leaves the earlier result
        // standing; one that exists replaces it, even with nullopt.
        if (ExistsRef(candidate))
            result = GetSubFolderItem(candidate, names);
    }
    return result;
}

FolderItemRef ParentOf(const FolderItemRef& item)
{
    return item ? item->Parent() : std::nullopt;
}

// The bundle's own resource folder: "Resources" in the build tree and a portable install,
// "share/tolvane" when installed under a prefix such as /usr.
FolderItemRef BundleResources(const FolderItemRef& bundle)
{
    FolderItemRef own = GetSubFolderItem(bundle, {QStringLiteral("Resources")});
    if (ExistsRef(own))
        return own;
    FolderItemRef installed = GetSubFolderItem(bundle, {QStringLiteral("share"), QStringLiteral("tolvane")});
    // With neither folder present the "Resources" item is returned, and SearchCandidates then
    // passes over it.
    return ExistsRef(installed) ? installed : own;
}

}  // namespace

FolderItemRef BundleFolder()
{
    if (gBundleOverride)
        return gBundleOverride;
    // Qt needs the application object to work out the executable's folder.
    if (!QCoreApplication::instance())
        return std::nullopt;
    // An executable in /usr/bin gives /usr, from which BundleResources reaches /usr/share/tolvane.
    return ParentOf(FolderItem::FromQString(QCoreApplication::applicationDirPath()));
}

void SetBundleFolder(FolderItemRef folder)
{
    gBundleOverride = std::move(folder);
}

FolderItemRef UserDataFolder()
{
    return GetSubFolderItem(KnownFolder::ApplicationData(), {QString::fromLatin1(BuildSettings::kBundleIdentifier)});
}

FolderItemRef GetSubFolderItem(const FolderItemRef& start, const QStringList& names)
{
    if (!start)
        return std::nullopt;
    FolderItemRef current = start;
    for (const QString& name : names) {
        // Child refuses names such as ".." or "a/b", so the chain cannot climb out of start. Each
        // folder level must be a separate name.
        current = current->Child(name);
        if (!current)
            return std::nullopt;
    }
    // Checking the last folder is enough, since it cannot exist if one above it is missing. The
    // item itself may be absent, which lets callers use the result as the place for a new file.
    FolderItemRef parent = current->Parent();
    if (!parent || !parent->Exists())
        return std::nullopt;
    return current;
}

FolderItemRef GetSubFolderItem(const FolderItemRef& start, std::initializer_list<QString> names)
{
    return GetSubFolderItem(start, QStringList(names));
}

FolderItemRef GetLocalSupportFile(bool userData, const QStringList& names)
{
    if (userData)
        return GetSubFolderItem(UserDataFolder(), names);
    const FolderItemRef bundle = BundleFolder();
    if (!bundle)
        return std::nullopt;
    // Nullopt when the bundle folder is the root; the two candidates built on it then drop out of
    // the search.
    const FolderItemRef beside = bundle->Parent();
    return SearchCandidates({BundleResources(bundle), GetSubFolderItem(beside, {QStringLiteral("Resources")}), beside},
                            names);
}

FolderItemRef GetLocalSupportFile(bool userData, std::initializer_list<QString> names)
{
    return GetLocalSupportFile(userData, QStringList(names));
}

FolderItemRef GetFramework(const QString& name)
{
    const FolderItemRef bundle = BundleFolder();
    if (!bundle)
        return std::nullopt;
    const FolderItemRef beside = bundle->Parent();
    const QString frameworks = QStringLiteral("Frameworks");
    // The last candidate has no "Frameworks" step: the framework may lie directly beside the
    // bundle.
    return SearchCandidates({GetSubFolderItem(bundle, {frameworks}), GetSubFolderItem(beside, {frameworks}), beside},
                            QStringList{name});
}

std::optional<Bundle> BundleZRQ(const FolderItemRef& folder)
{
    if (!folder)
        return std::nullopt;
    return Bundle::FromFolder(*folder);
}

QString FileNameWithoutExtension(const QString& name)
{
    const QStringList pieces = name.split(QLatin1Char('.'));
    if (pieces.size() == 1)
        return name;
    // ".profile" splits into an empty piece and "profile", and the point belongs to the name.
    // ".profile.bak" has three pieces and becomes ".profile".
    if (pieces.size() == 2 && pieces.first().isEmpty())
        return name;
    return pieces.mid(0, pieces.size() - 1).join(QLatin1Char('.'));
}

QString FileNameWithNewExtension(const QString& name, const QString& extension)
{
    // Counted in characters, so a name is never cut inside a character.
    const QList<uint> base = FileNameWithoutExtension(name).toUcs4();
    const qsizetype extensionLength = extension.toUcs4().size();
    // For ".txt" 251 characters of the base may stay. An extension of 255 or more leaves none of
    // the base, and the limit of 0 keeps the count from going negative.
    const qsizetype keep = std::max<qsizetype>(0, 255 - extensionLength);
    const QList<uint> kept = base.mid(0, std::min(keep, base.size()));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size()) + extension;
}

QString UnixPathZRQ(const FolderItemRef& file, bool abbreviateHome)
{
    if (!file)
        return {};
    const QString path = file->NativePath();
    if (path.isEmpty() || !abbreviateHome)
        return path;
    const FolderItem home = KnownFolder::UserHome();
    if (!home.Exists())
        return path;
    QString homePath = home.NativePath();
    // Without this, a home given as "/home/bob/" would be compared as "/home/bob//" below and
    // match nothing.
    while (homePath.endsWith(QLatin1Char('/')))
        homePath.chop(1);
    // The home folder must match exactly and end at a separator: /home/bobby is not inside
    // /home/bob.
    if (path == homePath)
        return QStringLiteral("~");
    // The rest is taken from the separator on, so /home/bob/notes.txt becomes ~/notes.txt.
    if (path.startsWith(homePath + QLatin1Char('/'), Qt::CaseSensitive))
        return QStringLiteral("~") + path.mid(homePath.size());
    return path;
}

}  // namespace FolderItemExtension
