#pragma once
// The real GL, noting what the program draws: every texture it uploads (always) and, while
// recording, every textured or plain quad it draws, in immediate mode or from vertex arrays,
// placed by the model-view transformation in force (translations, rotations about z, scales).
// A quad is noted with the picture's own texture: the drawing library's opaque copies of
// pictures (the only textures it uploads in BGRA order) are its way of drawing, not what it
// draws, and are left out. So are quads drawn into a layer (a texture behind a framebuffer
// object). Pictures copied into a layer from their opaque copies are held as the quads that
// would draw them there, and each copy of a layer to the screen is noted as the layer's quads
// that it shows, placed where it puts them: the frame holds the quads that drawing it
// directly would.
#include "DrawnQuads.h"
#include "gl/RealGlApi.h"

#include <array>
#include <map>
#include <set>

class QuadRecorder : public RealGlApi {
public:
    DrawnQuads drawn;
    bool recording = false;

    // The quads from here on belong to a new frame.
    void NextFrame();
    // The textures as they stand, for saving with the frames.
    void CollectTextures();

    void Enable(std::uint32_t capability) override;
    void Disable(std::uint32_t capability) override;
    void MatrixMode(std::uint32_t mode) override;
    void LoadIdentity() override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Translatef(float x, float y, float z) override;
    void Rotatef(float angle, float x, float y, float z) override;
    void Scalef(float x, float y, float z) override;
    void Color4ubv(const std::uint8_t* rgba) override;
    void Color3ubv(const std::uint8_t* rgb) override;
    void Begin(std::uint32_t mode) override;
    void End() override;
    void TexCoord2d(double s, double t) override;
    void Vertex2d(double x, double y) override;
    void TexCoord2f(float s, float t) override;
    void Vertex2f(float x, float y) override;
    void Vertex2i(std::int32_t x, std::int32_t y) override;
    void VertexPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer) override;
    void TexCoordPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer) override;
    void DrawArrays(std::uint32_t mode, std::int32_t first, std::int32_t count) override;
    void BindTexture(std::uint32_t target, std::uint32_t name) override;
    void TexParameteri(std::uint32_t target, std::uint32_t name, std::int32_t value) override;
    void TexImage2D(std::uint32_t target, std::int32_t level, std::int32_t internalFormat, std::int32_t width,
                    std::int32_t height, std::int32_t border, std::uint32_t format, std::uint32_t type,
                    const void* pixels) override;
    std::int32_t Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                std::int32_t height, std::uint32_t format, std::uint32_t type,
                                const void* pixels) override;
    void FramebufferTexture2D(std::uint32_t target, std::uint32_t attachment, std::uint32_t textureTarget,
                              std::uint32_t texture, std::int32_t level) override;
    void CopyImageSubData(std::uint32_t source, std::int32_t sourceX, std::int32_t sourceY, std::uint32_t destination,
                          std::int32_t destinationX, std::int32_t destinationY, std::int32_t width,
                          std::int32_t height) override;
    void BindFramebuffer(std::uint32_t target, std::uint32_t name) override;
    void BlitFramebuffer(std::int32_t srcX0, std::int32_t srcY0, std::int32_t srcX1, std::int32_t srcY1,
                         std::int32_t dstX0, std::int32_t dstY0, std::int32_t dstX1, std::int32_t dstY1,
                         std::uint32_t mask, std::uint32_t filter) override;

private:
    // x' = a x + c y + e, y' = b x + d y + f.
    using Affine = std::array<double, 6>;
    static constexpr Affine kIdentity{1, 0, 0, 1, 0, 0};
    void Multiply(const Affine& by);
    void Corner(double x, double y);
    void Upload(std::int32_t width, std::int32_t height, std::uint32_t format, const void* pixels, bool mipmapped);

    bool modelView_ = true;
    std::vector<Affine> stack_{kIdentity};
    bool textured_ = false;
    std::uint32_t bound_ = 0;
    // The picture texture bound last, and the one before it.
    std::uint32_t picture_ = 0;
    std::uint32_t priorPicture_ = 0;
    std::set<std::uint32_t> copies_;
    std::uint8_t colour_[4] = {255, 255, 255, 255};
    bool inQuads_ = false;
    int corner_ = 0;
    float s_ = 0, t_ = 0;
    DrawnQuads::Quad quad_;
    const float* vertices_ = nullptr;
    const float* coordinates_ = nullptr;
    std::map<std::uint32_t, DrawnQuads::Texture> textures_;
    // The framebuffers bound for drawing and reading (0: the window's), the texture attached
    // to each, the picture of each opaque copy, and what each layer texture holds, as quads
    // in its own rows, whether recording or not: a layer outlives frames.
    std::uint32_t drawFramebuffer_ = 0;
    std::uint32_t readFramebuffer_ = 0;
    std::map<std::uint32_t, std::uint32_t> attached_;
    std::map<std::uint32_t, std::uint32_t> copyOf_;
    std::map<std::uint32_t, std::vector<DrawnQuads::Quad>> layers_;
};
