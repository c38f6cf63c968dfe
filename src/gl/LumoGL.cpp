/*
 * Keeps the program-wide records through which contexts, drawing objects and textures find each
 * other, and converts colours and sizes for them. A context takes a handle while it is
 * constructed, and that handle stays in the live set until ContextGone. Texture names queued under
 * a handle wait in the map until the context's Bind takes the whole list and deletes them. The two
 * current pointers are plain records: setting them makes no GL call.
 */
#include "gl/LumoGL.h"

#include "platform/RuntimeException.h"

#include <cmath>
#include <map>
#include <set>

namespace {

// Plain pointers that the context and the drawing object clear when they go, so a destroyed
// one reads as none, as a weak reference would.
LumoGLContext* private_current_context = nullptr;
LumoGLGraphics* private_current_graphics = nullptr;
std::map<std::uint32_t, std::vector<std::uint32_t>> private_deleted_textures_by_context;

// Incremented before use, so the first handle given out is 1.
std::uint32_t lastContextHandle = 0;
std::set<std::uint32_t> liveContexts;

}  // namespace

namespace LumoGL {

LumoGLColor RGBA(std::uint32_t value)
{
    // Each conversion keeps the low eight bits of the shifted value: 0xFF8000C0 gives red 255,
    // green 128, blue 0 and alpha 192.
    return {std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

LumoGLColor RGBA(const QColor& c, std::uint8_t alpha)
{
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()), alpha};
}

QColor RGBColor(const LumoGLColor& colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

std::uint32_t private_round_to_power_of_two(std::uint32_t n)
{
    // The logarithm of 0 is minus infinity, whose conversion to an integer is undefined.
    if (n == 0)
        return 0;
    // The conversion drops the fraction: 5 gives e = 2 and p = 4, which is below 5, so the result
    // is 8. For 8, p is 8 and n comes back unchanged.
    const auto e = std::uint32_t(std::log(double(n)) / 0.693147180559945);
    const double p = std::pow(2.0, double(e));
    if (p < double(n))
        return std::uint32_t(std::pow(2.0, double(e) + 1));
    return n;
}

bool private_has_mask(const PicturePtr& pic)
{
    if (!pic)
        throw NilObjectException();
    return pic->HasMask();
}

LumoGLContext* CurrentContext() { return private_current_context; }
void SetCurrentContext(LumoGLContext* context) { private_current_context = context; }

LumoGLGraphics* CurrentGraphics() { return private_current_graphics; }
void SetCurrentGraphics(LumoGLGraphics* graphics) { private_current_graphics = graphics; }

std::uint32_t NewContextHandle()
{
    liveContexts.insert(++lastContextHandle);
    return lastContextHandle;
}

bool IsLiveContext(std::uint32_t handle) { return liveContexts.count(handle) != 0; }

void ContextGone(std::uint32_t handle)
{
    liveContexts.erase(handle);
    private_deleted_textures_by_context.erase(handle);
}

void QueueDeletedTexture(std::uint32_t handle, std::uint32_t name)
{
    private_deleted_textures_by_context[handle].push_back(name);
}

std::vector<std::uint32_t> TakeDeletedTextures(std::uint32_t handle)
{
    const auto entry = private_deleted_textures_by_context.find(handle);
    if (entry == private_deleted_textures_by_context.end())
        return {};
    std::vector<std::uint32_t> names = std::move(entry->second);
    // The entry goes as well as its names, so HasDeletedTextures, which tests for the entry alone,
    // answers false afterwards.
    private_deleted_textures_by_context.erase(entry);
    return names;
}

std::vector<std::uint32_t> DeletedTextures(std::uint32_t handle)
{
    const auto entry = private_deleted_textures_by_context.find(handle);
    return entry == private_deleted_textures_by_context.end() ? std::vector<std::uint32_t>{} : entry->second;
}

bool HasDeletedTextures(std::uint32_t handle) { return private_deleted_textures_by_context.count(handle) != 0; }

}  // namespace LumoGL
