#pragma once

#include <QString>

// The 50 x 50 map tiles: snow, trees, houses with their delivered looks, and the road pieces.
namespace TileArt {

void WriteTiles(const QString& folder);

}  // namespace TileArt
