#pragma once

#include "gl/LumoGLColor.h"
#include "platform/Picture.h"

#include <QColor>

#include <cstdint>
#include <vector>

class LumoGLContext;
class LumoGLGraphics;

// The drawing library's module: colour helpers, two helpers of the picture textures and the
// program-wide state that ties contexts, drawing objects and textures together. Main thread
// only; nothing is locked.
namespace LumoGL {

// value read as 0xRRGGBBAA.
LumoGLColor RGBA(std::uint32_t value);
// c's red, green and blue with the given alpha; c's own alpha is not used.
LumoGLColor RGBA(const QColor& c, std::uint8_t alpha);
// The opaque colour of the record's red, green and blue; its alpha is dropped.
QColor RGBColor(const LumoGLColor& colour);

// The smallest power of two at or above n (n itself when it is one, 0 for 0).
std::uint32_t private_round_to_power_of_two(std::uint32_t n);
// Whether the picture already has a mask, asked without creating one. A null picture raises
// NilObjectException.
bool private_has_mask(const PicturePtr& pic);

// The context the library bound last; nullptr before the first bind and once it is gone.
LumoGLContext* CurrentContext();
void SetCurrentContext(LumoGLContext* context);

// The drawing object whose rectangle, projection and colour were last set up in GL.
LumoGLGraphics* CurrentGraphics();
void SetCurrentGraphics(LumoGLGraphics* graphics);

// Context handles: each context gets one that no other context ever had, so texture names and
// deletion queues keyed by it never reach a later context.
std::uint32_t NewContextHandle();
bool IsLiveContext(std::uint32_t handle);
// The context is gone: forget its handle and the names waiting for it (they died with it).
void ContextGone(std::uint32_t handle);

// Texture names waiting to be deleted in a context that was not current when their texture
// went; the context deletes them at its next bind.
void QueueDeletedTexture(std::uint32_t handle, std::uint32_t name);
// The waiting names of a context, removed from the queue.
std::vector<std::uint32_t> TakeDeletedTextures(std::uint32_t handle);
// The waiting names of a context, left in place (empty when none).
std::vector<std::uint32_t> DeletedTextures(std::uint32_t handle);
bool HasDeletedTextures(std::uint32_t handle);

}  // namespace LumoGL
