#pragma once

#include "gl/GLIntRect.h"
#include "gl/LumoGLColor.h"
#include "platform/Picture.h"

#include <QColor>

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class LumoGLContext;
class LumoGLPicture;
class LumoGLStringTexture;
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

    // --- shapes, in the current colour and pen ------------------------------------------
    // The pen as Single: setting either makes the one-pixel pen exactly when both are 1.
    float PenWidth() const { return private_penwidth; }
    float PenHeight() const { return private_penheight; }
    void SetPenWidth(float width);
    void SetPenHeight(float height);
    // The pen in whole pixels: the assignments leave the one-pixel pen as it is.
    std::int32_t PenWidthAsInt32() const { return std::int32_t(private_penwidth); }
    std::int32_t PenHeightAsInt32() const { return std::int32_t(private_penheight); }
    void SetPenWidth(std::int32_t width) { private_penwidth = float(width); }
    void SetPenHeight(std::int32_t height) { private_penheight = float(height); }
    bool PixelPen() const { return private_pixel_pen; }

    // Clears colour and depth inside the rectangle, cut at this object's right and bottom edges.
    void ClearRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void DrawRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void DrawOval(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void FillOval(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void DrawRoundRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t arcWidth,
                       std::int32_t arcHeight);
    void FillRoundRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t arcWidth,
                       std::int32_t arcHeight);
    // Points are x, y pairs; firstAtZero false skips element 0 (one-based point arrays).
    // Coordinates after the start that do not form whole pairs raise OutOfBoundsException
    // before anything is drawn.
    void DrawPolygon(const std::vector<std::int32_t>& points, bool firstAtZero);
    void DrawPolygon(const std::vector<float>& points, bool firstAtZero);
    void DrawPolygon(const std::vector<double>& points, bool firstAtZero);
    void FillPolygon(const std::vector<std::int32_t>& points, bool firstAtZero);
    void FillPolygon(const std::vector<float>& points, bool firstAtZero);
    void FillPolygon(const std::vector<double>& points, bool firstAtZero);

    // --- pictures ------------------------------------------------------------------------
    // A Picture goes through the program-wide texture cache; -10000 for a size means omitted
    // (destination: the picture's size; source: the destination's). useColour true tints by
    // the current colour (alpha included); false draws the picture's own colours.
    void DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                     double angle, bool useColour);
    void DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                     bool useColour);
    // In the picture's own colours.
    void DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight);
    void DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, bool useColour);
    void DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, double angle, bool useColour);
    // The whole picture scaled into the destination.
    void DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     bool useColour);
    void DrawPicture(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     double angle, bool useColour);
    // A texture: every value is taken literally.
    void DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width, float height,
                     float sourceX, float sourceY, float sourceWidth, float sourceHeight, double angle, bool useColour);
    void DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width, float height,
                     float sourceX, float sourceY, float sourceWidth, float sourceHeight, bool useColour);
    void DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, bool useColour);
    void DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, double angle, bool useColour);
    // The texture's top-left width × height part at its own scale.
    void DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width, float height,
                     double angle, bool useColour);
    void DrawPicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width, float height,
                     bool useColour);
    // Fills the rectangle with repeats, the picture point at the offsets (modulo its size) at
    // the rectangle's top-left corner.
    void TilePicture(const PicturePtr& pic, float x, float y, float width, float height, float offsetX,
                     float offsetY, bool useColour);
    void TilePicture(const std::shared_ptr<LumoGLPicture>& pic, float x, float y, float width, float height,
                     float offsetX, float offsetY, bool useColour);
    // The region (x, y from this object's top-left corner; -10000: this object's size) read
    // back from the framebuffer.
    PicturePtr GetPicture(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    std::shared_ptr<LumoGLPicture> GetLumoGLPicture(std::int32_t x, std::int32_t y, std::int32_t width,
                                                    std::int32_t height);

    // --- the standard alert icons, 32 × 32, built once for the whole program -------------
    void DrawCautionIcon(std::int32_t x, std::int32_t y, bool useColour = false);
    void DrawNoteIcon(std::int32_t x, std::int32_t y, bool useColour = false);
    void DrawStopIcon(std::int32_t x, std::int32_t y, bool useColour = false);
    enum IconIndex { CautionIcon = 0, NoteIcon = 1, StopIcon = 2 };
    static void private_build_icon_texture(std::int32_t index);
    static std::array<std::shared_ptr<LumoGLPicture>, 3>& private_icons();

    // --- text ----------------------------------------------------------------------------
    // x is the text's left end and y its baseline; wrapWidth 0: no wrapping; condense: one
    // line shortened to the wrap width. useColour false draws opaque black.
    void DrawString(const QString& text, std::int32_t x, std::int32_t y, std::int32_t wrapWidth, bool condense,
                    bool useColour);
    void DrawString(const QString& text, std::int32_t x, std::int32_t y, std::int32_t wrapWidth = 0,
                    bool condense = false);
    std::int32_t StringDirection(const QString& text);
    std::int32_t StringHeight(const QString& text, std::int32_t wrapWidth);
    double StringWidth(const QString& text);
    std::int32_t TextAscent();
    std::int32_t TextHeight();
    std::int32_t TextSize();
    void SetTextSize(std::int32_t size);
    QString TextFont();
    void SetTextFont(const QString& name);
    bool Bold();
    void SetBold(bool value);
    bool Italic();
    void SetItalic(bool value);
    bool Underline();
    void SetUnderline(bool value);
    // The object's text state (made on first use, with the default font settings).
    LumoGLStringTexture& private_string();
    // The cache key of the text state: wrap width, style letters, size, font name, "|", hash.
    QString private_string_cache_key(const QString& text);
    // A 32-bit hash of the text's characters, the same for equal texts.
    static std::int32_t private_text_hash(const QString& text);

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
    std::unique_ptr<LumoGLStringTexture> private_string_;
    float private_penwidth = 1.0f;
    float private_penheight = 1.0f;
    bool private_pixel_pen = false;

    // Sends opaque white for a draw in the picture's own colours.
    void BeginOwnColours(bool useColour);
    void EndOwnColours(bool useColour);
    // The texture of a whole picture from the cache, or made (and cached when the cache takes
    // it); nullptr when it is neither cached nor to be cached.
    static std::shared_ptr<LumoGLPicture> CachedTexture(const PicturePtr& pic);
    void SwitchTexturingOff();
    void OvalOutline(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool fill);
    void RoundRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t arcWidth,
                   std::int32_t arcHeight, bool fill);
    template <typename T> void PolygonOutline(const std::vector<T>& points, bool firstAtZero);
    template <typename T> void PolygonFill(const std::vector<T>& points, bool firstAtZero);
    void DrawIcon(std::int32_t index, std::int32_t x, std::int32_t y, bool useColour);
};
