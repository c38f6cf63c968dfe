#include "gl/LumoGLTileLayer.h"

#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"

#include <algorithm>
#include <cmath>

namespace {

struct Box {
    float left, top, right, bottom;
};

Box BoxOf(const LumoGLTileLayer::Tile& t)
{
    return {std::min(t.x0, t.x1), std::min(t.y0, t.y1), std::max(t.x0, t.x1), std::max(t.y0, t.y1)};
}

// Boxes that only share an edge share no pixel.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The picture's own texture bound again, so that the context's record of it stays true.
void BindRecorded(LumoGLContext& context)
{
    const std::shared_ptr<LumoGLPicture>& recorded = context.Texture();
    Gl().BindTexture(GlConstants::kTexture2D, recorded ? recorded->NameIn(context.Handle()) : 0);
}

std::uint32_t Binding(std::uint32_t name)
{
    std::int32_t values[4] = {};
    Gl().GetIntegerv(name, values);
    return std::uint32_t(values[0]);
}

}  // namespace

LumoGLTileLayer::~LumoGLTileLayer()
{
    // The names belong to their context: freed only while it is current, else with it.
    const LumoGLContext* bound = LumoGLContext::Bound();
    if (texture_ != 0 && bound && bound->Handle() == context_)
        Forget();
}

void LumoGLTileLayer::Forget()
{
    Gl().DeleteFramebuffers(1, &framebuffer_);
    Gl().DeleteTextures(1, &texture_);
    framebuffer_ = 0;
    texture_ = 0;
}

bool LumoGLTileLayer::CoverView(const std::vector<Tile>& tiles, float width, float height)
{
    // Bands between the tiles' top and bottom edges, each covered left to right by the tiles
    // spanning it.
    std::vector<Box> boxes;
    std::vector<float> edges{0, height};
    for (const Tile& tile : tiles) {
        const Box b = BoxOf(tile);
        if (b.right <= 0 || b.left >= width || b.bottom <= 0 || b.top >= height)
            continue;
        boxes.push_back(b);
        edges.push_back(std::clamp(b.top, 0.0f, height));
        edges.push_back(std::clamp(b.bottom, 0.0f, height));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<float, float>> spans;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        spans.clear();
        for (const Box& b : boxes)
            if (b.top <= edges[e] && b.bottom >= edges[e + 1])
                spans.emplace_back(b.left, b.right);
        std::sort(spans.begin(), spans.end());
        float reached = 0;
        for (const auto& [left, right] : spans) {
            if (left > reached)
                return false;
            reached = std::max(reached, right);
        }
        if (reached < width)
            return false;
    }
    return true;
}

bool LumoGLTileLayer::Ready(std::uint32_t context, std::int32_t width, std::int32_t height)
{
    if (context != context_) {
        // Another context's names mean nothing here.
        context_ = context;
        unavailable_ = false;
        texture_ = 0;
        framebuffer_ = 0;
        width_ = height_ = 0;
    }
    if (unavailable_)
        return false;
    if (texture_ != 0 && width_ == width && height_ == height)
        return true;
    GlApi& gl = Gl();
    if (texture_ == 0) {
        if (!gl.HasFramebuffers()) {
            unavailable_ = true;
            return false;
        }
        gl.GenTextures(1, &texture_);
        gl.GenFramebuffers(1, &framebuffer_);
    }
    Specify(width, height);
    LumoGLContext* bound = LumoGLContext::Bound();
    gl.BindTexture(GlConstants::kTexture2D, texture_);
    gl.TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMinFilter, std::int32_t(GlConstants::kNearest));
    gl.TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMagFilter, std::int32_t(GlConstants::kNearest));
    if (bound)
        BindRecorded(*bound);
    const std::uint32_t drawn = Binding(GlConstants::kDrawFramebufferBinding);
    const std::uint32_t read = Binding(GlConstants::kReadFramebufferBinding);
    gl.BindFramebuffer(GlConstants::kFramebuffer, framebuffer_);
    gl.FramebufferTexture2D(GlConstants::kFramebuffer, GlConstants::kColorAttachment0, GlConstants::kTexture2D,
                            texture_, 0);
    const bool complete = gl.CheckFramebufferStatus(GlConstants::kFramebuffer) == GlConstants::kFramebufferComplete;
    gl.BindFramebuffer(GlConstants::kDrawFramebuffer, drawn);
    gl.BindFramebuffer(GlConstants::kReadFramebuffer, read);
    if (!complete) {
        Forget();
        unavailable_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    placed_ = false;
    held_.clear();
    index_.clear();
    return true;
}

bool LumoGLTileLayer::Inside(float left, float top, float right, float bottom) const
{
    return left >= left_ && top >= top_ && right <= left_ + float(width_) && bottom <= top_ + float(height_);
}

bool LumoGLTileLayer::NewTiles(const std::vector<Held>& seen, float viewLeft, float viewTop, float viewRight,
                               float viewBottom, std::vector<std::size_t>& fresh) const
{
    // Every held tile in view must be drawn again this frame, in the order the layer holds them.
    std::vector<bool> matched(held_.size(), false);
    std::size_t matches = 0;
    std::size_t previous = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto found = index_.find(seen[i].key);
        if (found == index_.end()) {
            fresh.push_back(i);
            continue;
        }
        if (matched[found->second] || (matches > 0 && found->second < previous))
            return false;
        matched[found->second] = true;
        previous = found->second;
        ++matches;
    }
    const Box view{viewLeft, viewTop, viewRight, viewBottom};
    for (std::size_t h = 0; h < held_.size(); ++h)
        if (!matched[h] && Overlap({held_[h].left, held_[h].top, held_[h].right, held_[h].bottom}, view))
            return false;
    // A new tile drawn over one the layer holds would change the order the pixels show.
    for (const std::size_t i : fresh)
        for (const Held& h : held_)
            if (Overlap({h.left, h.top, h.right, h.bottom}, {seen[i].left, seen[i].top, seen[i].right, seen[i].bottom}))
                return false;
    return true;
}

void LumoGLTileLayer::Place(float viewLeft, float viewTop, std::int32_t viewHeight)
{
    // The spare rows lie where the view is heading.
    const float spare = float(height_ - viewHeight);
    left_ = viewLeft;
    if (placed_ && viewTop < lastScrollY_)
        top_ = viewTop - spare;
    else if (placed_ && viewTop > lastScrollY_)
        top_ = viewTop;
    else
        top_ = viewTop - std::floor(spare / 2);
    placed_ = true;
}

void LumoGLTileLayer::Specify(std::int32_t width, std::int32_t height)
{
    LumoGLContext* bound = LumoGLContext::Bound();
    Gl().BindTexture(GlConstants::kTexture2D, texture_);
    // Unsized, from blue-first texels: GL keeps the layer in the window's own byte order, which
    // its copy to the window needs to stay a plain copy.
    Gl().TexImage2D(GlConstants::kTexture2D, 0, std::int32_t(GlConstants::kRGBA), width, height, 0,
                    GlConstants::kBGRA, GlConstants::kUnsignedByte, nullptr);
    if (bound)
        BindRecorded(*bound);
}

void LumoGLTileLayer::CopyInto(const std::vector<Tile>& tiles, const std::vector<std::size_t>& which, float scrollX,
                               float scrollY)
{
    // Texels are copied, not drawn: the rasteriser never draws into the layer, which would
    // cost it buffers of their own. The layer holds its top row first, as the pictures do.
    const float dx = scrollX - left_;
    const float dy = scrollY - top_;
    LumoGLContext* context = LumoGLContext::Bound();
    for (const std::size_t i : which) {
        const Tile& t = tiles[i];
        // As the batch does: a picture's opaque copy is made while the picture is bound.
        if (context)
            context->SetTexture(t.texture);
        const std::uint32_t copy = t.texture->OpaqueCopyName();
        const std::int32_t x = std::int32_t(t.x0 + dx);
        const std::int32_t y = std::int32_t(t.y0 + dy);
        const std::int32_t left = std::max(x, 0);
        const std::int32_t top = std::max(y, 0);
        const std::int32_t right = std::min(x + std::int32_t(t.texture->Width()), width_);
        const std::int32_t bottom = std::min(y + std::int32_t(t.texture->Height()), height_);
        if (copy != 0 && left < right && top < bottom)
            Gl().CopyImageSubData(copy, left - x, top - y, texture_, left, top, right - left, bottom - top);
    }
    if (context)
        BindRecorded(*context);
}

void LumoGLTileLayer::CopyToView(LumoGLGraphics& g, float scrollX, float scrollY)
{
    GlApi& gl = Gl();
    const LumoGLContext& context = *g.Context();
    const GLIntRect r = g.Rect();
    const std::uint32_t read = Binding(GlConstants::kReadFramebufferBinding);
    gl.BindFramebuffer(GlConstants::kReadFramebuffer, framebuffer_);
    // Clipped, GL's copy shades; the view is the whole canvas, which it fills exactly.
    gl.Disable(GlConstants::kScissorTest);
    const std::int32_t x = std::int32_t(scrollX - left_);
    const std::int32_t y = std::int32_t(scrollY - top_);
    const std::int32_t bottom = context.Height() - r.Top - r.Height;
    // Read bottom row last: the layer holds its rows top first, the window bottom first.
    gl.BlitFramebuffer(x, y + r.Height, x + r.Width, y, r.Left, bottom, r.Left + r.Width, bottom + r.Height,
                       GlConstants::kColorBufferBit, GlConstants::kNearest);
    gl.Enable(GlConstants::kScissorTest);
    gl.BindFramebuffer(GlConstants::kReadFramebuffer, read);
}

bool LumoGLTileLayer::Show(LumoGLGraphics& g, const std::vector<Tile>& tiles, float scrollX, float scrollY)
{
    const std::shared_ptr<LumoGLContext>& context = g.Context();
    if (!context || context->ContextKind() != LumoGLContext::Kind::Canvas || context->PixelRatio() != 1.0)
        return false;
    if (unavailable_ && context->Handle() == context_)
        return false;
    const GLIntRect r = g.Rect();
    if (r.Left != 0 || r.Top != 0 || r.Width <= 0 || r.Height <= 0 || r.Width != context->Width() ||
        r.Height != context->Height())
        return false;
    // Tiles keep their place on the surface only when the view moves by whole pixels.
    if (scrollX != std::floor(scrollX) || scrollY != std::floor(scrollY))
        return false;
    if (!CoverView(tiles, float(r.Width), float(r.Height)))
        return false;
    g.Bind();
    if (!Ready(context->Handle(), r.Width, 2 * r.Height))
        return false;
    // This frame's tiles in view, where they lie on the surface.
    std::vector<Held> seen;
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        const Box b = BoxOf(t);
        if (b.right <= 0 || b.left >= float(r.Width) || b.bottom <= 0 || b.top >= float(r.Height))
            continue;
        seen.push_back({Key{t.texture.get(), t.x0 + scrollX, t.y0 + scrollY, t.x1 + scrollX, t.y1 + scrollY, t.s0,
                            t.t0, t.s1, t.t1},
                        b.left + scrollX, b.top + scrollY, b.right + scrollX, b.bottom + scrollY});
        shown.push_back(i);
    }
    const float right = scrollX + float(r.Width);
    const float bottom = scrollY + float(r.Height);
    std::vector<std::size_t> fresh;
    const bool anew =
        !placed_ || !Inside(scrollX, scrollY, right, bottom) || !NewTiles(seen, scrollX, scrollY, right, bottom, fresh);
    // Specified again, the layer forgets what it held.
    if (anew && !held_.empty())
        Specify(width_, height_);
    if (anew) {
        Place(scrollX, scrollY, r.Height);
        held_.clear();
        index_.clear();
        fresh.clear();
        for (std::size_t i = 0; i < seen.size(); ++i)
            fresh.push_back(i);
    }
    std::vector<std::size_t> drawn;
    for (const std::size_t i : fresh)
        drawn.push_back(shown[i]);
    CopyInto(tiles, drawn, scrollX, scrollY);
    for (const std::size_t i : fresh) {
        index_[seen[i].key] = held_.size();
        held_.push_back(seen[i]);
    }
    CopyToView(g, scrollX, scrollY);
    lastScrollY_ = scrollY;
    return true;
}
