#pragma once
// The pictures the collider's answer record and its benchmark test: shapes whose rows hold
// long runs, short runs, single pixels and holes, so every case of the row test comes up.
#include "platform/Picture.h"

namespace ColliderShapes {

// A black disc of radius 31.5 on white, filling a 64 × 64 picture.
PicturePtr Disc64();

// A 90 × 70 blob with a wavy rim, three round holes, a one-pixel-wide bar and scattered single
// pixels around it. Rows wider than 64 pixels cross a word boundary in a packed row.
PicturePtr HoledBlob();

}  // namespace ColliderShapes
