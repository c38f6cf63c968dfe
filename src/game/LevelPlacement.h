#pragma once

#include "platform/Picture.h"
#include "platform/Random.h"

#include <QList>

#include <cstdint>
#include <vector>

// Where a new level puts the sleigh, its drop-zone ring and the enemy planes.
namespace LevelPlacement {

// A sprite to make: its picture and its top-left corner in surface coordinates.
struct Place {
    PicturePtr picture;
    std::int32_t x;
    std::int32_t y;
};

struct Plane {
    PicturePtr picture;
    std::int32_t x;
    std::int32_t y;
    std::int32_t speed;  // pixels per frame
};

// picSantaRing with the military drop zone chosen, the older ring otherwise.
PicturePtr RingPicture(bool militaryDropZone);

// The sleigh (picSanta) centred across the surface, near the map's bottom edge.
// NilObjectException when the sleigh or the ring picture is missing: their sizes are needed.
Place Sleigh(std::int32_t surfaceWidth, std::int32_t levelHeight, const PicturePtr& santa, const PicturePtr& ring);
// The ring centred across the surface and on the sleigh's centre line.
Place Ring(std::int32_t surfaceWidth, const Place& sleigh, const PicturePtr& ring);

// One plane per entry of enemies, the last entry first; each draws its x (1 to the surface
// width), its y (one level height above the map's top edge down to its bottom edge) and its
// picture, in that order.
std::vector<Plane> Planes(const QList<std::int32_t>& enemies, std::int32_t surfaceWidth, std::int32_t levelHeight,
                          Random& random);

}  // namespace LevelPlacement
