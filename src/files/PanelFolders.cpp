/*
 * Remembers one folder for level files and one for everything else. StartFolder and Remember both
 * go through KindOf and PreferenceOf, so a panel reads back the folder stored for the same kind.
 */
#include "files/PanelFolders.h"

#include "common/Prefs.h"
#include "files/FileTypes.h"
#include "files/OpenPanel.h"

#include <QDir>
#include <QFileInfo>

namespace PanelFolders {
namespace {

constexpr const char* kLevels = "levels";
constexpr const char* kOther = "other";

const Preference<QString>& PreferenceOf(const QString& kind)
{
    return kind == QLatin1String(kLevels) ? Prefs::LastLevelSetFolder : Prefs::LastFileFolder;
}

}  // namespace

QString KindOf(const QStringList& allowedTypes)
{
    // One level extension among the allowed types is enough for "levels". AllowedFileTypes drops
    // the leading point, so allowedTypes must come without it too: "DVX" matches, ".dvx" does not.
    for (const QString& level : FolderItemExtension::AllowedFileTypes({FileTypes::XMLLevelFile()}))
        for (const QString& extension : allowedTypes)
            if (!level.isEmpty() && extension.compare(level, Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(kLevels);
    return QString::fromLatin1(kOther);
}

QString StartFolder(const QStringList& allowedTypes)
{
    const QString last = PreferenceOf(KindOf(allowedTypes)).Read();
    // A remembered folder that is gone only leads to the home folder; the preference keeps its
    // value and counts again if the folder returns.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QDir::homePath();
}

void Remember(const QStringList& allowedTypes, const QString& chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    // Gives the parent even when a folder was chosen: "/a/b" stores "/a".
    const QString folder = QFileInfo(chosenPath).absolutePath();
    PreferenceOf(KindOf(allowedTypes)).Write(folder);
}

}  // namespace PanelFolders
