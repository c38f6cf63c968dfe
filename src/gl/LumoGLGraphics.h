#pragma once

#include "gl/GLIntRect.h"
#include "gl/LumoGLColor.h"
#include "platform/Picture.h"

#include <QColor>

#include <cstdint>
#include <memory>

class LumoGLContext;
class LumoGLTextureCache;

// The 2-D drawing object: a rectangle of one context, drawn on with (0, 0) at its top-left
// corner, one unit per pixel, y growing downwards. Every drawing member binds it first; binding
// is free while it is the library's current drawing object. The texture cache of the whole
// program is its shared state.
class LumoGLGraphics {
public:
    // The whole context, its size taken now. A null context raises NilObjectException.
    explicit LumoGLGraphics(std::shared_ptr<LumoGLContext> context);
    // The given rectangle of the context (context pixels, top-left origin), unchecked.
    LumoGLGraphics(std::shared_ptr<LumoGLContext> context, std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t height);
    ~LumoGLGraphics();
    LumoGLGraphics(const LumoGLGraphics&) = delete;
    LumoGLGraphics& operator=(const LumoGLGraphics&) = delete;

    // Makes the context current and sets up scissor box, viewport, projection and colour for
    // this object.
    void Bind();
    void Flush();

    // The current colour, with its alpha.
    LumoGLColor ForeColor() const { return private_color; }
    void SetForeColor(const LumoGLColor& colour);
    // A framework colour, made opaque.
    void SetForeColor(const QColor& colour);
    // 0xRRGGBBAA.
    void SetForeColor(std::uint32_t rgba);
    // The current colour as an opaque QColor, its alpha dropped.
    QColor ForeColorAsColor() const;

    void SetPixel(std::int32_t x, std::int32_t y, const LumoGLColor& colour);
    void SetPixel(std::int32_t x, std::int32_t y, const QColor& colour);
    void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t rgba);
    QColor Pixel(std::int32_t x, std::int32_t y);
    LumoGLColor RGBAPixel(std::int32_t x, std::int32_t y);

    // A new drawing object for (x, y, width, height) of this one; width and height are at most
    // this object's. It becomes the current drawing object.
    std::shared_ptr<LumoGLGraphics> Clip(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

    std::uint32_t Handle() const;
    std::int32_t Width() const { return private_rect.Width; }
    std::int32_t Height() const { return private_rect.Height; }
    // The rectangle in context pixels.
    GLIntRect Rect() const { return private_rect; }
    const std::shared_ptr<LumoGLContext>& Context() const { return private_context; }

    bool UseOldRenderer() const { return private_useoldrenderer; }
    void SetUseOldRenderer(bool value) { private_useoldrenderer = value; }

    // The program-wide texture cache.
    static void ClearCache();
    static void UnCache(const PicturePtr& picture);
    // Stores a texture of the whole picture, whatever the flags and the limit say.
    static void Cache(const PicturePtr& picture);
    static int CacheSize();
    static void SetCacheSize(int limit);
    // Whether new text and picture textures may be added to the cache.
    static inline bool CacheStrings = true;
    static inline bool CachePictures = true;
    enum class CacheKind { Picture, Text };
    // The rule every drawing member applies before adding: its kind's flag and room left.
    static bool private_cache_may_add(CacheKind kind);
    static LumoGLTextureCache& private_cache();

private:
    std::shared_ptr<LumoGLContext> private_context;
    GLIntRect private_rect;
    LumoGLColor private_color;
    bool private_useoldrenderer = false;
};
