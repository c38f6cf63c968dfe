/*
 * Each call asks Qt for the path afresh and wraps it in a FolderItem; home and temporary come from
 * QDir, data and documents from QStandardPaths.
 */
#include "platform/KnownFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace KnownFolder {

FolderItem UserHome()
{
    return FolderItem::FromQString(QDir::homePath());
}

FolderItem ApplicationData()
{
    return FolderItem::FromQString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

FolderItem Temporary()
{
    return FolderItem::FromQString(QDir::tempPath());
}

FolderItem Documents()
{
    return FolderItem::FromQString(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace KnownFolder
