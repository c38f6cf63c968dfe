/*
 * Converts by adding or subtracting the surface's scroll position, read at each call, so a
 * converted coordinate goes stale once the surface scrolls.
 */
#include "sprites/LumoGLSprites.h"

#include "gl/LumoGL.h"
#include "sprites/LumoGLSpriteSurface.h"

namespace LumoGLSprites {

float private_surface_to_screen_x(const LumoGLSpriteSurface* surface, float value)
{
    // With a scroll of 30, 100 becomes 70 and 10 becomes -20, left of the view; nothing is
    // clamped.
    return surface ? float(double(value) - double(surface->ScrollX())) : value;
}

float private_surface_to_screen_y(const LumoGLSpriteSurface* surface, float value)
{
    return surface ? float(double(value) - double(surface->ScrollY())) : value;
}

float private_screen_to_surface_x(const LumoGLSpriteSurface* surface, float value)
{
    return surface ? float(double(value) + double(surface->ScrollX())) : value;
}

float private_screen_to_surface_y(const LumoGLSpriteSurface* surface, float value)
{
    return surface ? float(double(value) + double(surface->ScrollY())) : value;
}

bool private_has_mask(const PicturePtr& pic)
{
    // The qualifier matters: the bare name would find this function itself.
    return LumoGL::private_has_mask(pic);
}

}  // namespace LumoGLSprites
