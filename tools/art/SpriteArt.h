#pragma once

#include <QString>

// The moving pictures of the game: enemy planes, the five stages of a falling present, the
// sleigh with its blink look, and the two drop-zone rings. Drawn on see-through white.
namespace SpriteArt {

void WriteSprites(const QString& folder);

}  // namespace SpriteArt
