#pragma once

#include "platform/FolderItem.h"

#include <QByteArray>

// What the program keeps of a file to find it again after it was moved or renamed: its
// identity on its disk (device and inode), its absolute path and, when a base folder is given,
// its path relative to that folder. The data is binary; anything else reads as no data.
namespace SaveInfo {

QByteArray Make(const FolderItem& file, const FolderItemRef& base);

// The file the data stands for: the relative path from the base when it leads to an item,
// else the absolute path when an item is there (a file saved in place by a rename is a new
// inode, so the path wins), else the file with the same identity searched for near its old
// place: in the nearest folder of its old path that still exists and up to two folders above,
// each to a few levels deep, without leaving its disk or following links. nullopt when none
// is found or the data is not save-info data.
FolderItemRef Resolve(const QByteArray& data, const FolderItemRef& base);

}  // namespace SaveInfo
