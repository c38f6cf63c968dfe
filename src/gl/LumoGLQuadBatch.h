#pragma once

#include "gl/LumoGLColor.h"
#include "gl/LumoGLTileLayer.h"

#include <cstdint>
#include <memory>
#include <vector>

class LumoGLGraphics;
class LumoGLPicture;

// Textured, axis-aligned quads of one drawing object, gathered and then drawn with as few GL
// calls as the picture allows: quads that share texture and colour go out together as one
// vertex array, a quad moves forward to join an earlier run of its kind when nothing drawn in
// between overlaps it, blending is off for fully opaque textures under an opaque colour, and a
// quad that a later opaque one covers entirely is not drawn at all, and an opaque picture drawn
// at its own size under opaque white comes from the texture's opaque copy (which GL copies
// instead of shading). The pixels are those of drawing every quad in turn, blended, with its
// own Begin and End.
class LumoGLQuadBatch {
public:
    // A quad as its four corners are given to GL: (x0, y0), (x1, y0), (x1, y1), (x0, y1) with
    // texture coordinates (s0, t0), (s1, t0), (s1, t1), (s0, t1); x1 may lie left of x0 and y1
    // above y0 (a flipped picture).
    struct Quad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
    };

    // The whole texture at width × height, its top-left corner at (left, top) before the
    // placement: each corner's position p becomes origin + scale × p (scales of ±1 flip).
    static Quad Placed(const LumoGLPicture& texture, float left, float top, float originX, float originY,
                       float scaleX, float scaleY);

    // Whether the quad's corners lie on whole pixels.
    static bool OnWholePixels(const Quad& quad);

    void Add(const std::shared_ptr<LumoGLPicture>& texture, const LumoGLColor& colour, const Quad& quad);
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    // Draws the gathered quads with g (its clip and projection) and forgets them; g's colour is
    // left as the last quad's, as drawing them one by one would leave it.
    void Draw(LumoGLGraphics& g);
    // Draws as Draw does, the first of a frame of a view scrolled to (scrollX, scrollY): when
    // the leading quads are opaque pictures drawn 1:1 that cover the whole view (the tiles
    // under it), they come from the batch's tile layer, which keeps them from frame to frame.
    void DrawFrame(LumoGLGraphics& g, float scrollX, float scrollY);

private:
    struct Entry {
        std::shared_ptr<LumoGLPicture> texture;
        LumoGLColor colour;
        Quad quad;
        bool opaque = false;
        // Drawn from the texture's opaque copy: opaque white over the picture at its own size.
        bool copyable = false;
        // The pixels the quad covers: [left, right) × [top, bottom).
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Run {
        const Entry* first = nullptr;
        std::vector<std::size_t> members;
    };

    static bool SameKind(const Entry& a, const Entry& b);
    static bool Overlap(const Entry& a, const Entry& b);
    static bool Covers(const Entry& over, const Entry& under);
    // Whether a later opaque quad hides the entry at this index entirely.
    bool Hidden(std::size_t index) const;
    std::vector<Run> Runs() const;
    void DrawRun(const Run& run);

    // How many leading quads the tile layer can show in place of drawing them; 0 for none.
    std::size_t LeadingTiles(float width, float height);

    std::vector<Entry> entries_;
    LumoGLTileLayer layer_;
    std::vector<LumoGLTileLayer::Tile> tiles_;
    std::vector<float> vertices_;
    std::vector<float> coordinates_;
};
