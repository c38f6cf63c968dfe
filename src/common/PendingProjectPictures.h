#pragma once

#include "platform/Picture.h"

// The few project pictures this part of the program draws, read from the bundle's Resources
// folder on each call; nullptr while a file is missing.
// TODO(merge): the project-picture accessors replace these once they are part of the program.
namespace PendingProjectPictures {

PicturePtr picAppIcon();
PicturePtr picAppIcon2x();
PicturePtr picPopupArrows();
PicturePtr picPopupArrows2x();

}  // namespace PendingProjectPictures
