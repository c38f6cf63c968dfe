#pragma once

#include <cstdint>

// Every OpenGL and GLU call of the drawing library and the sprite engine goes through this
// interface, so that unit tests can record the calls instead of making them. The real one
// (RealGlApi) calls libGL and libGLU in whatever OpenGL context is current; tests install one
// that records the calls (GlServices::Gl).
class GlApi {
public:
    virtual ~GlApi() = default;

    // State
    virtual void Enable(std::uint32_t capability) = 0;
    virtual void Disable(std::uint32_t capability) = 0;
    virtual void BlendFunc(std::uint32_t source, std::uint32_t destination) = 0;
    virtual void ClearColor(float red, float green, float blue, float alpha) = 0;
    virtual void Clear(std::uint32_t mask) = 0;
    virtual void Flush() = 0;
    virtual std::uint32_t GetError() = 0;
    // The string GL answers, or nullptr when it answers none.
    virtual const char* GetString(std::uint32_t name) = 0;
    virtual void Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;
    virtual void Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;

    // Matrices
    virtual void MatrixMode(std::uint32_t mode) = 0;
    virtual void LoadIdentity() = 0;
    virtual void Ortho(double left, double right, double bottom, double top, double nearValue, double farValue) = 0;
    virtual void Perspective(double fovy, double aspect, double nearValue, double farValue) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Translatef(float x, float y, float z) = 0;
    virtual void Rotatef(float angle, float x, float y, float z) = 0;
    virtual void Scalef(float x, float y, float z) = 0;

    // Colour and immediate-mode geometry
    virtual void Color4ubv(const std::uint8_t* rgba) = 0;
    virtual void Color3ubv(const std::uint8_t* rgb) = 0;
    virtual void Begin(std::uint32_t mode) = 0;
    virtual void End() = 0;
    virtual void TexCoord2d(double s, double t) = 0;
    virtual void Vertex2d(double x, double y) = 0;
    virtual void TexCoord2f(float s, float t) = 0;
    virtual void Vertex2f(float x, float y) = 0;
    virtual void Vertex2i(std::int32_t x, std::int32_t y) = 0;
    virtual void Recti(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;

    // Client-side vertex arrays: many quads of one texture in one call. The pointers are read
    // when DrawArrays runs.
    virtual void EnableClientState(std::uint32_t array) = 0;
    virtual void DisableClientState(std::uint32_t array) = 0;
    virtual void VertexPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer) = 0;
    virtual void TexCoordPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer) = 0;
    virtual void DrawArrays(std::uint32_t mode, std::int32_t first, std::int32_t count) = 0;

    // Pixels
    virtual void RasterPos2i(std::int32_t x, std::int32_t y) = 0;
    virtual void PixelZoom(float x, float y) = 0;
    virtual void PixelStorei(std::uint32_t name, std::int32_t value) = 0;
    virtual void DrawPixels(std::int32_t width, std::int32_t height, std::uint32_t format, std::uint32_t type,
                            const void* pixels) = 0;
    virtual void ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            std::uint32_t format, std::uint32_t type, void* pixels) = 0;

    // Textures
    virtual void GenTextures(std::int32_t count, std::uint32_t* names) = 0;
    virtual void DeleteTextures(std::int32_t count, const std::uint32_t* names) = 0;
    virtual void BindTexture(std::uint32_t target, std::uint32_t name) = 0;
    virtual void TexParameteri(std::uint32_t target, std::uint32_t name, std::int32_t value) = 0;
    // How a texel and the current colour combine (the texture environment).
    virtual void TexEnvi(std::uint32_t target, std::uint32_t name, std::int32_t value) = 0;
    virtual void TexImage2D(std::uint32_t target, std::int32_t level, std::int32_t internalFormat, std::int32_t width,
                            std::int32_t height, std::int32_t border, std::uint32_t format, std::uint32_t type,
                            const void* pixels) = 0;
    // GLU's mipmap builder; 0 on success, a GLU error otherwise.
    virtual std::int32_t Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                        std::int32_t height, std::uint32_t format, std::uint32_t type,
                                        const void* pixels) = 0;

    // Framebuffer objects (GL 3.0) and copies of texels between textures (GL 4.3): a texture
    // filled by copies and copied to the window. HasFramebuffers answers whether the current
    // context offers both.
    virtual bool HasFramebuffers() = 0;
    // Copies a width × height block of texels, level 0 of one 2D texture to level 0 of another.
    virtual void CopyImageSubData(std::uint32_t source, std::int32_t sourceX, std::int32_t sourceY,
                                  std::uint32_t destination, std::int32_t destinationX, std::int32_t destinationY,
                                  std::int32_t width, std::int32_t height) = 0;
    virtual void GetIntegerv(std::uint32_t name, std::int32_t* values) = 0;
    virtual void GenFramebuffers(std::int32_t count, std::uint32_t* names) = 0;
    virtual void DeleteFramebuffers(std::int32_t count, const std::uint32_t* names) = 0;
    virtual void BindFramebuffer(std::uint32_t target, std::uint32_t name) = 0;
    virtual void FramebufferTexture2D(std::uint32_t target, std::uint32_t attachment, std::uint32_t textureTarget,
                                      std::uint32_t texture, std::int32_t level) = 0;
    virtual std::uint32_t CheckFramebufferStatus(std::uint32_t target) = 0;
    virtual void BlitFramebuffer(std::int32_t srcX0, std::int32_t srcY0, std::int32_t srcX1, std::int32_t srcY1,
                                 std::int32_t dstX0, std::int32_t dstY0, std::int32_t dstX1, std::int32_t dstY1,
                                 std::uint32_t mask, std::uint32_t filter) = 0;

    // The interface in use: the real one unless a test installed another.
    static GlApi& Current();
};

// Short for GlApi::Current(), as every drawing member needs it.
inline GlApi& Gl() { return GlApi::Current(); }
