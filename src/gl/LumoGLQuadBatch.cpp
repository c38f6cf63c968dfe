#include "gl/LumoGLQuadBatch.h"

#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"

#include <algorithm>
#include <cmath>

LumoGLQuadBatch::Quad LumoGLQuadBatch::Placed(const LumoGLPicture& texture, float left, float top, float originX,
                                              float originY, float scaleX, float scaleY)
{
    // The texture coordinates LumoGLPicture::Draw gives the whole picture.
    double s1 = 1.0;
    double t1 = 1.0;
    if (texture.Padded()) {
        s1 = double(texture.Width()) / texture.ActualWidth();
        t1 = double(texture.Height()) / texture.ActualHeight();
    }
    const float right = left + float(texture.Width());
    const float bottom = top + float(texture.Height());
    Quad quad;
    // As GL's model-view matrix of a translation and a scale places a corner.
    quad.x0 = originX + scaleX * left;
    quad.x1 = originX + scaleX * right;
    quad.y0 = originY + scaleY * top;
    quad.y1 = originY + scaleY * bottom;
    quad.s0 = 0;
    quad.t0 = 0;
    quad.s1 = float(s1);
    quad.t1 = float(t1);
    return quad;
}

bool LumoGLQuadBatch::OnWholePixels(const Quad& quad)
{
    for (const float v : {quad.x0, quad.y0, quad.x1, quad.y1})
        if (v != std::floor(v))
            return false;
    return true;
}

void LumoGLQuadBatch::Add(const std::shared_ptr<LumoGLPicture>& texture, const LumoGLColor& colour, const Quad& quad)
{
    Entry entry{texture, colour, quad};
    entry.opaque = colour.Alpha == 255 && texture->FullyOpaque();
    // A quad at the picture's own size samples the magnifying filter and the copy samples
    // nearest; on whole pixels every pixel's centre is a texel's, which GL's copy and its
    // shading agree on (half-way between two texels they need not).
    entry.copyable = entry.opaque && colour == LumoGLColor{255, 255, 255, 255} &&
                     texture->Upscaling() == LumoGLScalingMode::Nearest && OnWholePixels(quad) &&
                     std::abs(std::abs(quad.x1 - quad.x0) - float(texture->Width())) < 0.001f &&
                     std::abs(std::abs(quad.y1 - quad.y0) - float(texture->Height())) < 0.001f;
    entry.left = std::min(quad.x0, quad.x1);
    entry.right = std::max(quad.x0, quad.x1);
    entry.top = std::min(quad.y0, quad.y1);
    entry.bottom = std::max(quad.y0, quad.y1);
    entries_.push_back(std::move(entry));
}

bool LumoGLQuadBatch::SameKind(const Entry& a, const Entry& b)
{
    return a.texture == b.texture && a.colour == b.colour;
}

bool LumoGLQuadBatch::Overlap(const Entry& a, const Entry& b)
{
    // Quads that only share an edge share no pixel.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool LumoGLQuadBatch::Covers(const Entry& over, const Entry& under)
{
    return over.opaque && over.left <= under.left && over.right >= under.right && over.top <= under.top &&
           over.bottom >= under.bottom;
}

bool LumoGLQuadBatch::Hidden(std::size_t index) const
{
    const Entry& entry = entries_[index];
    for (std::size_t later = index + 1; later < entries_.size(); ++later)
        if (Covers(entries_[later], entry))
            return true;
    return false;
}

std::vector<LumoGLQuadBatch::Run> LumoGLQuadBatch::Runs() const
{
    std::vector<Run> runs;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (Hidden(i))
            continue;
        const Entry& entry = entries_[i];
        // The latest run of the same kind takes the quad, unless a quad drawn after that run
        // overlaps it: then it starts a run of its own at the end.
        std::size_t joined = runs.size();
        for (std::size_t r = runs.size(); r-- > 0;) {
            if (SameKind(*runs[r].first, entry)) {
                joined = r;
                break;
            }
            const auto& members = runs[r].members;
            if (std::any_of(members.begin(), members.end(),
                            [&](std::size_t m) { return Overlap(entries_[m], entry); }))
                break;
        }
        if (joined == runs.size())
            runs.push_back(Run{&entry, {}});
        runs[joined].members.push_back(i);
    }
    return runs;
}

void LumoGLQuadBatch::Draw(LumoGLGraphics& g)
{
    if (entries_.empty())
        return;
    g.Bind();
    LumoGLContext* context = g.Context().get();
    const std::vector<Run> runs = Runs();
    const bool blending = context->BlendingOn();
    bool blendingNow = blending;
    GlApi& gl = Gl();
    gl.EnableClientState(GlConstants::kVertexArray);
    gl.EnableClientState(GlConstants::kTextureCoordArray);
    bool replacing = false;
    for (const Run& run : runs) {
        // An opaque texel under an opaque colour blends to itself.
        const bool blend = blending && !run.first->opaque;
        if (blend != blendingNow) {
            blend ? gl.Enable(GlConstants::kBlend) : gl.Disable(GlConstants::kBlend);
            blendingNow = blend;
        }
        context->SetTexture(run.first->texture);
        // Under opaque white the texel is the pixel: the opaque copy, replacing the colour,
        // lets GL copy the texels where the quad lands 1:1.
        const std::uint32_t copy = run.first->copyable ? run.first->texture->OpaqueCopyName() : 0;
        if (copy != 0)
            gl.BindTexture(GlConstants::kTexture2D, copy);
        if ((copy != 0) != replacing) {
            replacing = copy != 0;
            gl.TexEnvi(GlConstants::kTextureEnv, GlConstants::kTextureEnvMode,
                       std::int32_t(replacing ? GlConstants::kReplace : GlConstants::kModulate));
        }
        gl.Color4ubv(run.first->colour.Bytes());
        DrawRun(run);
        // The context's record of the bound texture stays true.
        if (copy != 0)
            gl.BindTexture(GlConstants::kTexture2D, run.first->texture->NameIn(context->Handle()));
    }
    if (replacing)
        gl.TexEnvi(GlConstants::kTextureEnv, GlConstants::kTextureEnvMode, std::int32_t(GlConstants::kModulate));
    gl.DisableClientState(GlConstants::kVertexArray);
    gl.DisableClientState(GlConstants::kTextureCoordArray);
    if (blendingNow != blending)
        gl.Enable(GlConstants::kBlend);
    g.SetForeColor(entries_.back().colour);
    entries_.clear();
}

void LumoGLQuadBatch::DrawRun(const Run& run)
{
    vertices_.clear();
    coordinates_.clear();
    for (std::size_t m : run.members) {
        const Quad& q = entries_[m].quad;
        vertices_.insert(vertices_.end(), {q.x0, q.y0, q.x1, q.y0, q.x1, q.y1, q.x0, q.y1});
        coordinates_.insert(coordinates_.end(), {q.s0, q.t0, q.s1, q.t0, q.s1, q.t1, q.s0, q.t1});
    }
    GlApi& gl = Gl();
    gl.VertexPointer(2, GlConstants::kFloat, 0, vertices_.data());
    gl.TexCoordPointer(2, GlConstants::kFloat, 0, coordinates_.data());
    gl.DrawArrays(GlConstants::kQuads, 0, std::int32_t(run.members.size() * 4));
}

std::size_t LumoGLQuadBatch::LeadingTiles(float width, float height)
{
    tiles_.clear();
    for (const Entry& e : entries_) {
        // The layer copies whole pictures the right way up.
        const Quad& q = e.quad;
        const Quad whole = Placed(*e.texture, 0, 0, q.x0, q.y0, 1, 1);
        if (!e.copyable || q.x1 != whole.x1 || q.y1 != whole.y1 || q.s0 != 0 || q.t0 != 0 || q.s1 != whole.s1 ||
            q.t1 != whole.t1)
            break;
        tiles_.push_back({e.texture, q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1});
    }
    if (tiles_.empty() || !LumoGLTileLayer::CoverView(tiles_, width, height))
        return 0;
    // Opaque sprites that move may follow the tiles: left out while the rest still cover the
    // view, they do not make the layer be drawn anew every frame.
    constexpr int kMostLeftOut = 8;
    for (int i = 0; i < kMostLeftOut && tiles_.size() > 1; ++i) {
        const LumoGLTileLayer::Tile last = tiles_.back();
        tiles_.pop_back();
        if (!LumoGLTileLayer::CoverView(tiles_, width, height)) {
            tiles_.push_back(last);
            break;
        }
    }
    return tiles_.size();
}

void LumoGLQuadBatch::DrawFrame(LumoGLGraphics& g, float scrollX, float scrollY)
{
    const std::size_t lead = LeadingTiles(float(g.Width()), float(g.Height()));
    if (lead == 0 || !layer_.Show(g, tiles_, scrollX, scrollY)) {
        Draw(g);
        return;
    }
    const LumoGLColor last = entries_[lead - 1].colour;
    entries_.erase(entries_.begin(), entries_.begin() + std::ptrdiff_t(lead));
    if (entries_.empty())
        g.SetForeColor(last);
    else
        Draw(g);
}
