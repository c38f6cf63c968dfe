#pragma once

#include "platform/FolderItem.h"
#include "platform/Picture.h"

// File icons as pictures.
namespace FolderItemExtension {

// The icon of a file, folder or bundle as a size × size picture whose mask is clear outside
// the icon's shape; nullptr when the file does not exist or the method yields nothing. Methods:
// -1 (the default) and 3, the desktop's icon of the item; 1, the icon theme's icon of the
// item's type; 2, the desktop's icon with its transparency in the picture itself (no mask);
// 4, a thumbnail of a picture file fitted into the size, else method 3; any other, the desktop
// icon's own image of exactly that size, nullptr when it has none. flag is handed on unchanged.
PicturePtr IconZRQ(const FolderItem& file, int size, bool flag = false, int method = -1);

}  // namespace FolderItemExtension
