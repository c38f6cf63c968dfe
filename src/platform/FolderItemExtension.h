#pragma once

#include "platform/Bundle.h"
#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

// Finding the files that ship with the program, walking folders by name, and file names.
namespace FolderItemExtension {

// The item at the end of a chain of names walked down from start; the item need not exist,
// but its folder must. nullopt when start is nullopt or a step fails.
FolderItemRef GetSubFolderItem(const FolderItemRef& start, const QStringList& names);
FolderItemRef GetSubFolderItem(const FolderItemRef& start, std::initializer_list<QString> names);

// A file shipped with the program (userData false) or in the user's own data folder for the
// program (userData true). Shipped files are looked for in the bundle's Resources folder, then
// in a "Resources" folder beside the bundle, then in the folder that holds the bundle; the
// result may be an item that does not exist, or nullopt.
FolderItemRef GetLocalSupportFile(bool userData, const QStringList& names);
FolderItemRef GetLocalSupportFile(bool userData, std::initializer_list<QString> names);

// A framework bundle, looked for as shipped files are, in "Frameworks" folders.
FolderItemRef GetFramework(const QString& name);

// The bundle of a folder; nullopt when the folder is not a bundle.
std::optional<Bundle> BundleZRQ(const FolderItemRef& folder);

// "archive.tar.gz" gives "archive.tar"; names without an extension, and hidden-file names with
// only their leading point, come back as they are.
QString FileNameWithoutExtension(const QString& name);
// The name with its extension replaced (the new one normally starts with "."), cut to at most
// 255 characters with the new extension kept whole.
QString FileNameWithNewExtension(const QString& name, const QString& extension);

// The file's path; with abbreviateHome a path inside the user's home folder starts with "~".
QString UnixPathZRQ(const FolderItemRef& file, bool abbreviateHome);

// The folder of the running program's bundle: the folder above the executable's own. Tests
// put another in its place; nullopt goes back to the running program's.
FolderItemRef BundleFolder();
void SetBundleFolder(FolderItemRef folder);

// The folder that holds the user's own data for the program.
FolderItemRef UserDataFolder();

}  // namespace FolderItemExtension
