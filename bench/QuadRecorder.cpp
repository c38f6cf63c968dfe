#include "QuadRecorder.h"

#include "gl/GlConstants.h"

#include <cmath>
#include <cstring>

namespace {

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
    if (recording)
        drawn.frames.emplace_back();
}

void QuadRecorder::CollectTextures()
{
    drawn.textures.clear();
    for (const auto& [name, texture] : textures_)
        drawn.textures.push_back(texture);
}

void QuadRecorder::Multiply(const Affine& m)
{
    Affine& c = stack_.back();
    const Affine r{c[0] * m[0] + c[2] * m[1], c[1] * m[0] + c[3] * m[1], c[0] * m[2] + c[2] * m[3],
                   c[1] * m[2] + c[3] * m[3], c[0] * m[4] + c[2] * m[5] + c[4], c[1] * m[4] + c[3] * m[5] + c[5]};
    c = r;
}

void QuadRecorder::Enable(std::uint32_t capability)
{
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
    modelView_ = mode == GlConstants::kModelView;
    RealGlApi::MatrixMode(mode);
}

void QuadRecorder::LoadIdentity()
{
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
    if (modelView_ && stack_.size() > 1)
        stack_.pop_back();
    RealGlApi::PopMatrix();
}

void QuadRecorder::Translatef(float x, float y, float z)
{
    if (modelView_)
        Multiply({1, 0, 0, 1, x, y});
    RealGlApi::Translatef(x, y, z);
}

void QuadRecorder::Rotatef(float angle, float x, float y, float z)
{
    if (modelView_ && z != 0) {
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
    colour_[3] = 255;
    RealGlApi::Color3ubv(rgb);
}

void QuadRecorder::Corner(double x, double y)
{
    if (!inQuads_)
        return;
    const Affine& m = stack_.back();
    float* c = quad_.corners[corner_];
    c[0] = float(m[0] * x + m[2] * y + m[4]);
    c[1] = float(m[1] * x + m[3] * y + m[5]);
    c[2] = s_;
    c[3] = t_;
    if (++corner_ == 4) {
        corner_ = 0;
        quad_.texture = textured_ ? picture_ : 0;
        std::memcpy(quad_.colour, colour_, 4);
        drawn.frames.back().push_back(quad_);
    }
}

void QuadRecorder::Begin(std::uint32_t mode)
{
    inQuads_ = recording && !drawn.frames.empty() && mode == GlConstants::kQuads;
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

void QuadRecorder::VertexPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer)
{
    // The drawing library hands over tightly packed pairs of floats.
    vertices_ = (size == 2 && type == GlConstants::kFloat && stride == 0) ? static_cast<const float*>(pointer) : nullptr;
    RealGlApi::VertexPointer(size, type, stride, pointer);
}

void QuadRecorder::TexCoordPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer)
{
    coordinates_ =
        (size == 2 && type == GlConstants::kFloat && stride == 0) ? static_cast<const float*>(pointer) : nullptr;
    RealGlApi::TexCoordPointer(size, type, stride, pointer);
}

void QuadRecorder::DrawArrays(std::uint32_t mode, std::int32_t first, std::int32_t count)
{
    if (recording && !drawn.frames.empty() && mode == GlConstants::kQuads && vertices_) {
        inQuads_ = true;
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
    if (!copies_.count(name) && name != picture_) {
        priorPicture_ = picture_;
        picture_ = name;
    }
    RealGlApi::BindTexture(target, name);
}

void QuadRecorder::TexParameteri(std::uint32_t target, std::uint32_t name, std::int32_t value)
{
    if (copies_.count(bound_)) {
        RealGlApi::TexParameteri(target, name, value);
        return;
    }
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
        textures_.erase(bound_);
        if (picture_ == bound_)
            picture_ = priorPicture_;
    } else if (level == 0 && pixels) {
        Upload(width, height, format, pixels, false);
    }
    RealGlApi::TexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

std::int32_t QuadRecorder::Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                          std::int32_t height, std::uint32_t format, std::uint32_t type,
                                          const void* pixels)
{
    const std::int32_t result = RealGlApi::Build2DMipmaps(target, internalFormat, width, height, format, type, pixels);
    if (result == 0 && pixels)
        Upload(width, height, format, pixels, true);
    return result;
}
