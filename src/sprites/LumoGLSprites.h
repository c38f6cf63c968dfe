#pragma once

#include "platform/Picture.h"

class LumoGLSpriteSurface;

// The sprite engine's module: conversions between surface coordinates (the whole scrolling
// surface) and view coordinates (the visible part, its top-left corner at the scroll
// position), and the mask test the sprite builds its collider by. Without a surface the
// conversions leave the value unchanged.
namespace LumoGLSprites {

float private_surface_to_screen_x(const LumoGLSpriteSurface* surface, float value);
float private_surface_to_screen_y(const LumoGLSpriteSurface* surface, float value);
float private_screen_to_surface_x(const LumoGLSpriteSurface* surface, float value);
float private_screen_to_surface_y(const LumoGLSpriteSurface* surface, float value);

// Whether the picture already carries a mask; asking makes none. A null picture raises
// NilObjectException.
bool private_has_mask(const PicturePtr& pic);

}  // namespace LumoGLSprites
