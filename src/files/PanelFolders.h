#pragma once

#include <QString>
#include <QStringList>

// The folder an open or save panel starts in when its caller names none: the folder last used
// for that kind of file (level sets, or any other), kept in the preferences, else the user's
// home. Never the folder the program happened to be started from.
namespace PanelFolders {

// The kind of file a panel of these allowed extensions is for: "levels" or "other".
QString KindOf(const QStringList& allowedTypes);

// Where a panel for the allowed extensions starts: the kind's last folder while it exists,
// else the home folder.
QString StartFolder(const QStringList& allowedTypes);

// Notes the folder of a file (or folder) the user chose in a panel for the allowed extensions.
void Remember(const QStringList& allowedTypes, const QString& chosenPath);

}  // namespace PanelFolders
