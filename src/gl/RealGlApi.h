/*
 * Declares the GlApi implementation that reaches the real GL library, with GL's constants and
 * object names passed as plain fixed-width integers. It keeps no fields of its own: state set by
 * one call lives in the current context and affects later calls, so GL's own rules on their order
 * apply.
 */
#pragma once

#include "gl/GlApi.h"

// GlApi on the system's libGL and libGLU (Mesa here), acting on the current OpenGL context;
// GLU's calls go through the GL module (GlModule), which alone links libGLU.
class RealGlApi : public GlApi {
public:
    void Enable(std::uint32_t capability) override;
    void Disable(std::uint32_t capability) override;
    void BlendFunc(std::uint32_t source, std::uint32_t destination) override;
    // Only stores the colour; it is used by later calls of Clear.
    void ClearColor(float red, float green, float blue, float alpha) override;
    // Clears without regard to the viewport, but an enabled scissor rectangle limits it.
    void Clear(std::uint32_t mask) override;
    void Flush() override;
    std::uint32_t GetError() override;
    const char* GetString(std::uint32_t name) override;
    void Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    void Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    // Chooses the matrix that the following matrix calls change, until it is called again.
    void MatrixMode(std::uint32_t mode) override;
    void LoadIdentity() override;
    void Ortho(double left, double right, double bottom, double top, double nearValue, double farValue) override;
    void Perspective(double fovy, double aspect, double nearValue, double farValue) override;
    // Each push needs its PopMatrix on the same stack, whose depth is limited.
    void PushMatrix() override;
    void PopMatrix() override;
    void Translatef(float x, float y, float z) override;
    void Rotatef(float angle, float x, float y, float z) override;
    void Scalef(float x, float y, float z) override;
    void Color4ubv(const std::uint8_t* rgba) override;
    void Color3ubv(const std::uint8_t* rgb) override;
    // State calls such as BindTexture are errors between Begin and End, so textures must be bound
    // before.
    void Begin(std::uint32_t mode) override;
    void End() override;
    // Sets the coordinate that later vertices take, so it comes before the vertex it belongs to.
    void TexCoord2d(double s, double t) override;
    void Vertex2d(double x, double y) override;
    void TexCoord2f(float s, float t) override;
    void Vertex2f(float x, float y) override;
    void Vertex2i(std::int32_t x, std::int32_t y) override;
    void Recti(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    // An array stays enabled until DisableClientState; DrawArrays reads it even when the next
    // drawing has no use for it.
    void EnableClientState(std::uint32_t array) override;
    void DisableClientState(std::uint32_t array) override;
    void VertexPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer) override;
    void TexCoordPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer) override;
    void DrawArrays(std::uint32_t mode, std::int32_t first, std::int32_t count) override;
    void RasterPos2i(std::int32_t x, std::int32_t y) override;
    // A negative y factor draws rows downwards, which puts an image stored top row first the right
    // way up.
    void PixelZoom(float x, float y) override;
    // Settings persist: the unpack ones affect both TexImage2D and DrawPixels, the pack ones
    // ReadPixels.
    void PixelStorei(std::uint32_t name, std::int32_t value) override;
    void DrawPixels(std::int32_t width, std::int32_t height, std::uint32_t format, std::uint32_t type,
                    const void* pixels) override;
    void ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t format,
                    std::uint32_t type, void* pixels) override;
    void GenTextures(std::int32_t count, std::uint32_t* names) override;
    // Zeros are ignored, and a deleted texture that is bound in the current context gives way to
    // texture 0.
    void DeleteTextures(std::int32_t count, const std::uint32_t* names) override;
    void BindTexture(std::uint32_t target, std::uint32_t name) override;
    // Acts on the texture bound to the target, so BindTexture must come first.
    void TexParameteri(std::uint32_t target, std::uint32_t name, std::int32_t value) override;
    void TexEnvi(std::uint32_t target, std::uint32_t name, std::int32_t value) override;
    void TexImage2D(std::uint32_t target, std::int32_t level, std::int32_t internalFormat, std::int32_t width,
                    std::int32_t height, std::int32_t border, std::uint32_t format, std::uint32_t type,
                    const void* pixels) override;
    // Returns zero on success and a GLU error code otherwise.
    std::int32_t Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                std::int32_t height, std::uint32_t format, std::uint32_t type,
                                const void* pixels) override;
    // Ask with a context current, before the framebuffer and texel copy calls are used.
    bool HasFramebuffers() override;
    void CopyImageSubData(std::uint32_t source, std::int32_t sourceX, std::int32_t sourceY, std::uint32_t destination,
                          std::int32_t destinationX, std::int32_t destinationY, std::int32_t width,
                          std::int32_t height) override;
    // The array must have room for what the name yields: GL_VIEWPORT writes four values.
    void GetIntegerv(std::uint32_t name, std::int32_t* values) override;
    void GenFramebuffers(std::int32_t count, std::uint32_t* names) override;
    void DeleteFramebuffers(std::int32_t count, const std::uint32_t* names) override;
    // Name 0 is the window system's framebuffer, not the one a QOpenGLWidget draws into; code that
    // rebinds must restore the name that was bound before.
    void BindFramebuffer(std::uint32_t target, std::uint32_t name) override;
    void FramebufferTexture2D(std::uint32_t target, std::uint32_t attachment, std::uint32_t textureTarget,
                              std::uint32_t texture, std::int32_t level) override;
    // Anything but GL_FRAMEBUFFER_COMPLETE means that drawing into the framebuffer would fail.
    std::uint32_t CheckFramebufferStatus(std::uint32_t target) override;
    void BlitFramebuffer(std::int32_t srcX0, std::int32_t srcY0, std::int32_t srcX1, std::int32_t srcY1,
                         std::int32_t dstX0, std::int32_t dstY0, std::int32_t dstX1, std::int32_t dstY1,
                         std::uint32_t mask, std::uint32_t filter) override;
};
