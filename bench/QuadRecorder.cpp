/*
 * Follows the GL state that decides where and how a quad appears (model-view matrix, colour,
 * texture coordinates, bound texture, framebuffers) and passes each GL call on to RealGlApi.
 * Vertices from Begin and End and from DrawArrays meet in Corner, which transforms them and adds
 * each finished quad to the newest frame. Uploaded pictures gather in textures_ and reach drawn
 * only through CollectTextures. What a layer holds is built up by CopyImageSubData and turned into
 * frame quads by BlitFramebuffer. Quads are kept only once NextFrame has opened a frame while
 * recording is set.
 */
#include "QuadRecorder.h"

#include "gl/GlConstants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Upload sizes its copy with this, counting one byte per component: 10 × 4 pixels of RGBA take 160
// bytes. A format not listed counts as one byte a pixel.
std::size_t BytesPerPixel(std::uint32_t format)
{
    switch (format) {
    case 0x1907: return 3;  // RGB
    case 0x1908: return 4;  // RGBA
    case 0x190A: return 2;  // luminance and alpha
    default: return 1;      // alpha, luminance
    }
}

}  // namespace

void QuadRecorder::NextFrame()
{
    // With recording off no new frame is opened, and the frames noted so far stay as they are.
    if (recording)
        drawn.frames.emplace_back();
}

void QuadRecorder::CollectTextures()
{
    // Emptied first, so that a second call replaces the list instead of doubling it. The copies
    // come out in ascending order of texture name, the order of the map.
    drawn.textures.clear();
    for (const auto& [name, texture] : textures_)
        drawn.textures.push_back(texture);
}

void QuadRecorder::Multiply(const Affine& m)
{
    Affine& c = stack_.back();
    // The new step goes on the right, as in GL, so it acts on a point before the earlier ones.
    // Translating by (10, 20) and then scaling by 2 gives {2, 0, 0, 2, 10, 20}, which takes (3, 4)
    // to (16, 28).
    const Affine r{c[0] * m[0] + c[2] * m[1], c[1] * m[0] + c[3] * m[1], c[0] * m[2] + c[2] * m[3],
                   c[1] * m[2] + c[3] * m[3], c[0] * m[4] + c[2] * m[5] + c[4], c[1] * m[4] + c[3] * m[5] + c[5]};
    // Stored only now, because c refers to the matrix on the stack and each term of r needs its
    // old values.
    c = r;
}

void QuadRecorder::Enable(std::uint32_t capability)
{
    // Corner notes texture 0 while this is off, even when a picture is still bound.
    if (capability == GlConstants::kTexture2D)
        textured_ = true;
    RealGlApi::Enable(capability);
}

void QuadRecorder::Disable(std::uint32_t capability)
{
    if (capability == GlConstants::kTexture2D)
        textured_ = false;
    RealGlApi::Disable(capability);
}

void QuadRecorder::MatrixMode(std::uint32_t mode)
{
    // Only the model-view matrix is followed. In another mode the matrix calls are passed on but
    // leave stack_ alone, so setting up a projection does not move the noted quads.
    modelView_ = mode == GlConstants::kModelView;
    RealGlApi::MatrixMode(mode);
}

void QuadRecorder::LoadIdentity()
{
    // Only the top matrix is reset; those saved by PushMatrix below it stay.
    if (modelView_)
        stack_.back() = kIdentity;
    RealGlApi::LoadIdentity();
}

void QuadRecorder::PushMatrix()
{
    if (modelView_)
        stack_.push_back(stack_.back());
    RealGlApi::PushMatrix();
}

void QuadRecorder::PopMatrix()
{
    // The last matrix is never removed, since Multiply and Corner use the top of the stack without
    // checking that there is one.
    if (modelView_ && stack_.size() > 1)
        stack_.pop_back();
    RealGlApi::PopMatrix();
}

void QuadRecorder::Translatef(float x, float y, float z)
{
    // The shift in z is left out, as quads are noted in two dimensions.
    if (modelView_)
        Multiply({1, 0, 0, 1, x, y});
    RealGlApi::Translatef(x, y, z);
}

void QuadRecorder::Rotatef(float angle, float x, float y, float z)
{
    if (modelView_ && z != 0) {
        // A turn about a z axis pointing the other way is the same turn with the angle negated.
        // With angle 90 and z 1 the matrix is {0, 1, -1, 0, 0, 0}, which takes (1, 0) to (0, 1).
        const double r = double(angle) * 3.14159265358979 / 180.0 * (z < 0 ? -1 : 1);
        Multiply({std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0});
    }
    RealGlApi::Rotatef(angle, x, y, z);
}

void QuadRecorder::Scalef(float x, float y, float z)
{
    if (modelView_)
        Multiply({x, 0, 0, y, 0, 0});
    RealGlApi::Scalef(x, y, z);
}

void QuadRecorder::Color4ubv(const std::uint8_t* rgba)
{
    std::memcpy(colour_, rgba, 4);
    RealGlApi::Color4ubv(rgba);
}

void QuadRecorder::Color3ubv(const std::uint8_t* rgb)
{
    std::memcpy(colour_, rgb, 3);
    // A colour of three components means full alpha in GL; without this the alpha of an earlier
    // Color4ubv would stay in force.
    colour_[3] = 255;
    RealGlApi::Color3ubv(rgb);
}

void QuadRecorder::Corner(double x, double y)
{
    // Vertices of other primitives, or sent while nothing is being noted, end here.
    if (!inQuads_)
        return;
    const Affine& m = stack_.back();
    float* c = quad_.corners[corner_];
    // Transformed at once with the matrix now on top, so the stored corner no longer depends on
    // later matrix calls.
    c[0] = float(m[0] * x + m[2] * y + m[4]);
    c[1] = float(m[1] * x + m[3] * y + m[5]);
    c[2] = s_;
    c[3] = t_;
    // The fourth corner completes the quad, and counting starts again for the next one in the same
    // run. Texture and colour are taken at this moment and hold for the whole quad.
    if (++corner_ == 4) {
        corner_ = 0;
        quad_.texture = textured_ ? picture_ : 0;
        std::memcpy(quad_.colour, colour_, 4);
        // What is drawn into a layer shows only where the layer is copied.
        if (drawFramebuffer_ == 0)
            drawn.frames.back().push_back(quad_);
    }
}

void QuadRecorder::Begin(std::uint32_t mode)
{
    // The test for an open frame matters because Corner adds to the last frame without checking
    // that one exists.
    inQuads_ = recording && !drawn.frames.empty() && mode == GlConstants::kQuads;
    // Drops corners left over from a run that ended in the middle of a quad.
    corner_ = 0;
    RealGlApi::Begin(mode);
}

void QuadRecorder::End()
{
    inQuads_ = false;
    RealGlApi::End();
}

void QuadRecorder::TexCoord2d(double s, double t)
{
    // Kept until the next change, as GL does: each later vertex takes the coordinates set last.
    s_ = float(s), t_ = float(t);
    RealGlApi::TexCoord2d(s, t);
}

void QuadRecorder::Vertex2d(double x, double y)
{
    Corner(x, y);
    RealGlApi::Vertex2d(x, y);
}

void QuadRecorder::TexCoord2f(float s, float t)
{
    s_ = s, t_ = t;
    RealGlApi::TexCoord2f(s, t);
}

void QuadRecorder::Vertex2f(float x, float y)
{
    Corner(x, y);
    RealGlApi::Vertex2f(x, y);
}

void QuadRecorder::Vertex2i(std::int32_t x, std::int32_t y)
{
    Corner(x, y);
    RealGlApi::Vertex2i(x, y);
}

// Only the address is kept. DrawArrays reads the floats when it is called, so the array must still
// exist then. With another layout the pointer becomes null and DrawArrays notes nothing.
void QuadRecorder::VertexPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer)
{
    // The drawing library hands over tightly packed pairs of floats.
    vertices_ = (size == 2 && type == GlConstants::kFloat && stride == 0) ? static_cast<const float*>(pointer) : nullptr;
    RealGlApi::VertexPointer(size, type, stride, pointer);
}

void QuadRecorder::TexCoordPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer)
{
    // When this is null, DrawArrays gives its vertices the texture coordinates set last.
    coordinates_ =
        (size == 2 && type == GlConstants::kFloat && stride == 0) ? static_cast<const float*>(pointer) : nullptr;
    RealGlApi::TexCoordPointer(size, type, stride, pointer);
}

void QuadRecorder::DrawArrays(std::uint32_t mode, std::int32_t first, std::int32_t count)
{
    if (recording && !drawn.frames.empty() && mode == GlConstants::kQuads && vertices_) {
        inQuads_ = true;
        // Indices count vertices, each two floats long: first 4 and count 4 read floats 8 to 15.
        for (std::int32_t i = first; i < first + count; ++i) {
            if (coordinates_)
                s_ = coordinates_[2 * i], t_ = coordinates_[2 * i + 1];
            Corner(vertices_[2 * i], vertices_[2 * i + 1]);
        }
        inQuads_ = false;
    }
    RealGlApi::DrawArrays(mode, first, count);
}

void QuadRecorder::BindTexture(std::uint32_t target, std::uint32_t name)
{
    bound_ = name;
    // Binding a known opaque copy leaves picture_ alone, so a quad drawn with the copy is noted
    // with its picture. A copy bound for the first time is not known yet and becomes picture_
    // until TexImage2D puts the prior one back. Binding the same picture again must not overwrite
    // priorPicture_ with it.
    if (!copies_.count(name) && name != picture_) {
        priorPicture_ = picture_;
        picture_ = name;
    }
    RealGlApi::BindTexture(target, name);
}

void QuadRecorder::TexParameteri(std::uint32_t target, std::uint32_t name, std::int32_t value)
{
    // Returning early also keeps the lookup below from making a new entry for a copy.
    if (copies_.count(bound_)) {
        RealGlApi::TexParameteri(target, name, value);
        return;
    }
    // Makes the entry if parameters are set before the pixels arrive; Upload later fills in the
    // rest and leaves these values as they are.
    DrawnQuads::Texture& t = textures_[bound_];
    if (name == GlConstants::kTextureMinFilter)
        t.minFilter = value;
    else if (name == GlConstants::kTextureMagFilter)
        t.magFilter = value;
    else if (name == GlConstants::kTextureWrapS)
        t.wrapS = value;
    else if (name == GlConstants::kTextureWrapT)
        t.wrapT = value;
    RealGlApi::TexParameteri(target, name, value);
}

void QuadRecorder::Upload(std::int32_t width, std::int32_t height, std::uint32_t format, const void* pixels,
                          bool mipmapped)
{
    DrawnQuads::Texture& t = textures_[bound_];
    t.name = bound_;
    t.width = width;
    t.height = height;
    t.format = format;
    t.mipmapped = mipmapped;
    // The pixels are copied, as the caller may release or reuse its buffer after the call.
    const auto* bytes = static_cast<const std::uint8_t*>(pixels);
    // Rows are packed: the library uploads with an unpack alignment of 1.
    t.pixels.assign(bytes, bytes + std::size_t(width) * std::size_t(height) * BytesPerPixel(format));
}

void QuadRecorder::TexImage2D(std::uint32_t target, std::int32_t level, std::int32_t internalFormat,
                              std::int32_t width, std::int32_t height, std::int32_t border, std::uint32_t format,
                              std::uint32_t type, const void* pixels)
{
    if (format == GlConstants::kBGRA) {
        copies_.insert(bound_);
        // Setting parameters before this upload may have made an entry, which would otherwise be
        // saved as a picture.
        textures_.erase(bound_);
        if (picture_ == bound_)
            picture_ = priorPicture_;
        // A picture's opaque copy is made while the picture is bound; a layer made again holds
        // nothing.
        copyOf_[bound_] = picture_;
        // The layer is emptied but keeps its entry, because CopyImageSubData recognises a layer by
        // having one.
        if (layers_.count(bound_))
            layers_[bound_].clear();
    } else if (level == 0 && pixels) {
        Upload(width, height, format, pixels, false);
    }
    RealGlApi::TexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

std::int32_t QuadRecorder::Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                          std::int32_t height, std::uint32_t format, std::uint32_t type,
                                          const void* pixels)
{
    // The real call goes first: GLU returns 0 on success, and after an error the picture noted
    // before stays. Only the full-size pixels are kept, with a mark that smaller levels go with
    // them.
    const std::int32_t result = RealGlApi::Build2DMipmaps(target, internalFormat, width, height, format, type, pixels);
    if (result == 0 && pixels)
        Upload(width, height, format, pixels, true);
    return result;
}

void QuadRecorder::FramebufferTexture2D(std::uint32_t target, std::uint32_t attachment, std::uint32_t textureTarget,
                                        std::uint32_t texture, std::int32_t level)
{
    // A target that names neither side alone means the framebuffer for drawing, as in GL.
    const std::uint32_t framebuffer = target == GlConstants::kReadFramebuffer ? readFramebuffer_ : drawFramebuffer_;
    attached_[framebuffer] = texture;
    // This makes the entry that marks the texture as a layer, and attaching it again starts it
    // empty.
    layers_[texture].clear();
    RealGlApi::FramebufferTexture2D(target, attachment, textureTarget, texture, level);
}

void QuadRecorder::CopyImageSubData(std::uint32_t source, std::int32_t sourceX, std::int32_t sourceY,
                                    std::uint32_t destination, std::int32_t destinationX, std::int32_t destinationY,
                                    std::int32_t width, std::int32_t height)
{
    RealGlApi::CopyImageSubData(source, sourceX, sourceY, destination, destinationX, destinationY, width, height);
    const auto layer = layers_.find(destination);
    const auto picture = copyOf_.find(source);
    // Only a block going from an opaque copy to a layer is noted; other copies are just passed on.
    if (layer == layers_.end() || picture == copyOf_.end())
        return;
    const auto texture = textures_.find(picture->second);
    // The size divides the texture coordinates below, so it must be above zero.
    if (texture == textures_.end() || texture->second.width <= 0 || texture->second.height <= 0)
        return;
    // The picture's block as the quad that would draw it there, in the layer's rows.
    const float w = float(texture->second.width);
    const float h = float(texture->second.height);
    const float x0 = float(destinationX), y0 = float(destinationY);
    const float x1 = x0 + float(width), y1 = y0 + float(height);
    // Pixels become fractions of the picture: for one 64 wide, a block from 16 with width 32 runs
    // from 0.25 to 0.75.
    const float s0 = float(sourceX) / w, t0 = float(sourceY) / h;
    const float s1 = float(sourceX + width) / w, t1 = float(sourceY + height) / h;
    DrawnQuads::Quad quad;
    quad.texture = picture->second;
    const float corners[4][4] = {{x0, y0, s0, t0}, {x1, y0, s1, t0}, {x1, y1, s1, t1}, {x0, y1, s0, t1}};
    std::memcpy(quad.corners, corners, sizeof corners);
    // Added at the end, so that where blocks overlap the later one is drawn over the earlier.
    layer->second.push_back(quad);
}

void QuadRecorder::BindFramebuffer(std::uint32_t target, std::uint32_t name)
{
    // A target that names neither side alone passes both tests and binds the framebuffer for
    // drawing and reading.
    if (target != GlConstants::kReadFramebuffer)
        drawFramebuffer_ = name;
    if (target != GlConstants::kDrawFramebuffer)
        readFramebuffer_ = name;
    RealGlApi::BindFramebuffer(target, name);
}

void QuadRecorder::BlitFramebuffer(std::int32_t srcX0, std::int32_t srcY0, std::int32_t srcX1, std::int32_t srcY1,
                                   std::int32_t dstX0, std::int32_t dstY0, std::int32_t dstX1, std::int32_t dstY1,
                                   std::uint32_t mask, std::uint32_t filter)
{
    RealGlApi::BlitFramebuffer(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
    // Only a copy from a layer to the window counts. An empty source range is turned away because
    // the scales below divide by it.
    if (!recording || drawn.frames.empty() || drawFramebuffer_ != 0 || readFramebuffer_ == 0 || srcX0 == srcX1 ||
        srcY0 == srcY1)
        return;
    // The copy maps a layer point to a window point (GL's rows, bottom up), and that to the
    // surface's coordinates (top down) through the viewport the surface draws in.
    std::int32_t viewport[4] = {};
    RealGlApi::GetIntegerv(GlConstants::kViewport, viewport);
    // The scale is negative when one of the two ranges runs backwards, which mirrors the quads.
    const double fx = double(dstX1 - dstX0) / double(srcX1 - srcX0);
    const double fy = double(dstY1 - dstY0) / double(srcY1 - srcY0);
    // Put in order here, since the source edges may be given either way round.
    const double left = std::min(srcX0, srcX1), right = std::max(srcX0, srcX1);
    const double bottom = std::min(srcY0, srcY1), top = std::max(srcY0, srcY1);
    // Each quad is taken by value: the layer keeps its own rows for the next copy, while this one
    // is moved to the surface.
    for (DrawnQuads::Quad quad : layers_[attached_[readFramebuffer_]]) {
        // The box around the corners decides. A quad that only touches the edge is skipped, and
        // one partly inside is kept whole, not cut.
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const float* c : quad.corners) {
            x0 = std::min(x0, double(c[0])), x1 = std::max(x1, double(c[0]));
            y0 = std::min(y0, double(c[1])), y1 = std::max(y1, double(c[1]));
        }
        // Only what the copy shows.
        if (x1 <= left || x0 >= right || y1 <= bottom || y0 >= top)
            continue;
        for (float* c : quad.corners) {
            const double windowX = dstX0 + (c[0] - srcX0) * fx;
            const double windowY = dstY0 + (c[1] - srcY0) * fy;
            c[0] = float(windowX - viewport[0]);
            // Turns the rows over: with a viewport from 0 and 100 high, window row 10 becomes
            // surface row 90.
            c[1] = float(double(viewport[1] + viewport[3]) - windowY);
        }
        drawn.frames.back().push_back(quad);
    }
}
