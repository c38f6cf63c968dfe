#pragma once

#include "gl/GlApi.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// A GlApi that makes no GL call and records each one instead: its name and its arguments as
// numbers (pointer arguments contribute the values they point at, as GL would read them).
// Answers are scripted: GetError pops queued errors, GetString returns a set text, ReadPixels
// fills with a set colour, GenTextures (and GenFramebuffers) hand out 1, 2, 3, ..., GetIntegerv
// answers zeros, CheckFramebufferStatus answers complete. DrawArrays records its mode, first and
// count followed by what it reads of the enabled arrays: per vertex its texture coordinates (when
// that array is on) and its position, as floats of the pointers' type.
class RecordingGlApi final : public GlApi {
public:
    struct Call {
        std::string name;
        std::vector<double> args;
    };

    // Installs itself as the current GlApi for its lifetime.
    RecordingGlApi();
    ~RecordingGlApi() override;
    RecordingGlApi(const RecordingGlApi&) = delete;
    RecordingGlApi& operator=(const RecordingGlApi&) = delete;

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    std::size_t Count(const std::string& name) const;
    // The calls with this name, in order.
    std::vector<Call> CallsNamed(const std::string& name) const;
    // "Name(a,b,...)" per call, for readable failure output.
    std::vector<std::string> Log() const;

    void QueueError(std::uint32_t code) { errors_.push_back(code); }
    void SetString(const char* text) { string_ = text; }
    void SetReadColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { read_ = {r, g, b, a}; }
    void SetMipmapResult(std::int32_t result) { mipmapResult_ = result; }
    // What HasFramebuffers answers (unrecorded): none unless a test offers them.
    void SetFramebuffers(bool offered) { framebuffers_ = offered; }

    void Enable(std::uint32_t capability) override;
    void Disable(std::uint32_t capability) override;
    void BlendFunc(std::uint32_t source, std::uint32_t destination) override;
    void ClearColor(float red, float green, float blue, float alpha) override;
    void Clear(std::uint32_t mask) override;
    void Flush() override;
    std::uint32_t GetError() override;
    const char* GetString(std::uint32_t name) override;
    void Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    void Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    void MatrixMode(std::uint32_t mode) override;
    void LoadIdentity() override;
    void Ortho(double left, double right, double bottom, double top, double nearValue, double farValue) override;
    void Perspective(double fovy, double aspect, double nearValue, double farValue) override;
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
    void Recti(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void EnableClientState(std::uint32_t array) override;
    void DisableClientState(std::uint32_t array) override;
    void VertexPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer) override;
    void TexCoordPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer) override;
    void DrawArrays(std::uint32_t mode, std::int32_t first, std::int32_t count) override;
    void RasterPos2i(std::int32_t x, std::int32_t y) override;
    void PixelZoom(float x, float y) override;
    void PixelStorei(std::uint32_t name, std::int32_t value) override;
    void DrawPixels(std::int32_t width, std::int32_t height, std::uint32_t format, std::uint32_t type,
                    const void* pixels) override;
    void ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t format,
                    std::uint32_t type, void* pixels) override;
    void GenTextures(std::int32_t count, std::uint32_t* names) override;
    void DeleteTextures(std::int32_t count, const std::uint32_t* names) override;
    void BindTexture(std::uint32_t target, std::uint32_t name) override;
    void TexParameteri(std::uint32_t target, std::uint32_t name, std::int32_t value) override;
    void TexEnvi(std::uint32_t target, std::uint32_t name, std::int32_t value) override;
    void TexImage2D(std::uint32_t target, std::int32_t level, std::int32_t internalFormat, std::int32_t width,
                    std::int32_t height, std::int32_t border, std::uint32_t format, std::uint32_t type,
                    const void* pixels) override;
    std::int32_t Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                std::int32_t height, std::uint32_t format, std::uint32_t type,
                                const void* pixels) override;
    bool HasFramebuffers() override;
    void CopyImageSubData(std::uint32_t source, std::int32_t sourceX, std::int32_t sourceY, std::uint32_t destination,
                          std::int32_t destinationX, std::int32_t destinationY, std::int32_t width,
                          std::int32_t height) override;
    void GetIntegerv(std::uint32_t name, std::int32_t* values) override;
    void GenFramebuffers(std::int32_t count, std::uint32_t* names) override;
    void DeleteFramebuffers(std::int32_t count, const std::uint32_t* names) override;
    void BindFramebuffer(std::uint32_t target, std::uint32_t name) override;
    void FramebufferTexture2D(std::uint32_t target, std::uint32_t attachment, std::uint32_t textureTarget,
                              std::uint32_t texture, std::int32_t level) override;
    std::uint32_t CheckFramebufferStatus(std::uint32_t target) override;
    void BlitFramebuffer(std::int32_t srcX0, std::int32_t srcY0, std::int32_t srcX1, std::int32_t srcY1,
                         std::int32_t dstX0, std::int32_t dstY0, std::int32_t dstX1, std::int32_t dstY1,
                         std::uint32_t mask, std::uint32_t filter) override;

private:
    void Record(const char* name, std::vector<double> args);

    std::vector<Call> calls_;
    std::deque<std::uint32_t> errors_;
    const char* string_ = nullptr;
    std::vector<std::uint8_t> read_{0, 0, 0, 0};
    std::int32_t mipmapResult_ = 0;
    std::uint32_t nextTexture_ = 1;
    bool framebuffers_ = false;
    std::uint32_t nextFramebuffer_ = 1;
    struct Array {
        bool on = false;
        std::int32_t size = 0;
        std::int32_t stride = 0;
        const void* pointer = nullptr;
    };
    Array vertexArray_;
    Array texCoordArray_;
    // The values of vertex i of the array, appended to args.
    static void Read(const Array& array, std::int32_t i, std::vector<double>& args);
};
