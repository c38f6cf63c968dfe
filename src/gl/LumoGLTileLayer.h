#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class LumoGLGraphics;
class LumoGLPicture;

// The opaque tiles under a scrolling view, kept in a layer (a texture behind a framebuffer
// object) taller than the view, filled by copying the tiles' texels into it, and copied to the
// screen each frame. Software GL shades every pixel a quad covers, whatever it costs to name
// the quad, but copies a buffer of the window's own format and row order plainly: the layer is
// made unsized from blue-first texels and holds its top row first, as the window does, and the
// copy runs unclipped.
//
// The layer only shows what drawing the tiles would: it is used when this frame's tiles cover
// the whole view and every tile it holds in view is one of them, at the same place; new tiles
// that touch none it holds are drawn into it, and anything else (a changed tile, the view
// leaving the layer) draws it anew. Without framebuffer objects it is never used.
class LumoGLTileLayer {
public:
    // An opaque picture, whole, unflipped, at its own size on whole pixels, as drawn 1:1 from
    // its opaque copy: its corners and texture coordinates as the quad batch gives them, in the
    // drawing's own coordinates (the view's top-left corner at 0, 0).
    struct Tile {
        std::shared_ptr<LumoGLPicture> texture;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
    };

    LumoGLTileLayer() = default;
    ~LumoGLTileLayer();
    LumoGLTileLayer(const LumoGLTileLayer&) = delete;
    LumoGLTileLayer& operator=(const LumoGLTileLayer&) = delete;

    // Whether the tiles, in drawing order, leave no pixel of a width × height view uncovered.
    static bool CoverView(const std::vector<Tile>& tiles, float width, float height);

    // Puts the tiles on the whole of g's view, scrolled to (scrollX, scrollY), as drawing them in
    // turn would; false, having drawn nothing, when the layer cannot show them.
    bool Show(LumoGLGraphics& g, const std::vector<Tile>& tiles, float scrollX, float scrollY);

private:
    // A tile where the layer holds it: the picture, its corners on the surface and its texels.
    using Key = std::tuple<const LumoGLPicture*, float, float, float, float, float, float, float, float>;
    struct Held {
        Key key;
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    bool Ready(std::uint32_t context, std::int32_t width, std::int32_t height);
    void Forget();
    bool Inside(float left, float top, float right, float bottom) const;
    // The tiles of the view (on the surface) not yet in the layer; false when the layer must be
    // drawn anew.
    bool NewTiles(const std::vector<Held>& seen, float viewLeft, float viewTop, float viewRight, float viewBottom,
                  std::vector<std::size_t>& fresh) const;
    void Place(float viewLeft, float viewTop, std::int32_t viewHeight);
    // (Re)makes the layer's storage, empty.
    void Specify(std::int32_t width, std::int32_t height);
    void CopyInto(const std::vector<Tile>& tiles, const std::vector<std::size_t>& which, float scrollX, float scrollY);
    void CopyToView(LumoGLGraphics& g, float scrollX, float scrollY);

    std::uint32_t context_ = 0;
    bool unavailable_ = false;
    std::uint32_t texture_ = 0;
    std::uint32_t framebuffer_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    // The surface point at the layer's top-left corner.
    float left_ = 0;
    float top_ = 0;
    bool placed_ = false;
    float lastScrollY_ = 0;
    std::vector<Held> held_;
    std::map<Key, std::size_t> index_;
};
