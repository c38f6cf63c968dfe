#pragma once

#include "platform/FolderItem.h"

#include <QString>

// The three written forms of a file's location and their reading back: the absolute path, the
// "file://" URL (percent-encoded) and the shell path (the absolute path with every character a
// shell treats specially escaped by a backslash). A text that is not of the form read, or holds
// a NUL character, gives nullopt.
namespace FilePaths {

QString AbsolutePath(const FolderItem& file);
QString URLPath(const FolderItem& file);
QString ShellPath(const FolderItem& file);

FolderItemRef FromAbsolutePath(const QString& text);
FolderItemRef FromURLPath(const QString& text);
FolderItemRef FromShellPath(const QString& text);

}  // namespace FilePaths
