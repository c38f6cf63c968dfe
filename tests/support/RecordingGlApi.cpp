/*
 * Stands in for GL in tests: each recorded call is appended to one list, which the tests then
 * query by name or print. Constructing the object installs it in the GL services, and destroying
 * it clears that slot. Answers come from values set beforehand, except for generated names, which
 * come from running counters. Most calls leave no state behind; the client arrays are the
 * exception, as their switches and pointers are remembered until DrawArrays reads through them.
 */
#include "support/RecordingGlApi.h"

#include "gl/GlConstants.h"
#include "gl/GlServices.h"
#include "support/ChangeServices.h"

#include <algorithm>
#include <cstring>
#include <sstream>

RecordingGlApi::RecordingGlApi() { ChangeServices<GlServices>([&](auto& services) { services.Gl = this; }); }

// The slot is set to null, not to what it held before, so recorders are not meant to be nested.
RecordingGlApi::~RecordingGlApi() { ChangeServices<GlServices>([&](auto& services) { services.Gl = nullptr; }); }

std::size_t RecordingGlApi::Count(const std::string& name) const
{
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) { return call.name == name; }));
}

// Returns copies, so the result stays valid after ClearCalls or further recording, unlike the
// reference that Calls() gives.
std::vector<RecordingGlApi::Call> RecordingGlApi::CallsNamed(const std::string& name) const
{
    std::vector<Call> named;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(named),
                 [&](const Call& call) { return call.name == name; });
    return named;
}

std::vector<std::string> RecordingGlApi::Log() const
{
    std::vector<std::string> lines;
    for (const Call& call : calls_) {
        // A fresh stream per call starts each line empty. Its default precision is six significant
        // digits, so 1234567 prints as 1.23457e+06; compare exact values through the recorded
        // arguments, not through this text.
        std::ostringstream line;
        line << call.name << '(';
        // The comma goes before every argument but the first: Viewport with 0, 0, 640, 480 gives
        // "Viewport(0,0,640,480)", and a call without arguments gives "Flush()".
        for (std::size_t i = 0; i < call.args.size(); ++i)
            line << (i ? "," : "") << call.args[i];
        line << ')';
        lines.push_back(line.str());
    }
    return lines;
}

// A double holds every 32-bit integer and every float exactly, so tests can compare with ==. A
// float argument keeps its float value, though: 0.1f is recorded as double(0.1f), which is not
// equal to 0.1.
void RecordingGlApi::Record(const char* name, std::vector<double> args) { calls_.push_back({name, std::move(args)}); }

// Only the call is noted; nothing tracks which capabilities are on, so a test works that out from
// the order of the Enable and Disable calls.
void RecordingGlApi::Enable(std::uint32_t capability) { Record("Enable", {double(capability)}); }
void RecordingGlApi::Disable(std::uint32_t capability) { Record("Disable", {double(capability)}); }
void RecordingGlApi::BlendFunc(std::uint32_t source, std::uint32_t destination)
{
    Record("BlendFunc", {double(source), double(destination)});
}
void RecordingGlApi::ClearColor(float red, float green, float blue, float alpha)
{
    Record("ClearColor", {red, green, blue, alpha});
}
void RecordingGlApi::Clear(std::uint32_t mask) { Record("Clear", {double(mask)}); }
void RecordingGlApi::Flush() { Record("Flush", {}); }
// Errors leave the queue in the order they were queued: after queueing 5 and 6, three calls return
// 5, 6 and 0. The final 0 means no error in GL and ends a loop that drains errors. Each poll is
// recorded, also when nothing is queued.
std::uint32_t RecordingGlApi::GetError()
{
    Record("GetError", {});
    if (errors_.empty())
        return 0;
    const std::uint32_t code = errors_.front();
    errors_.pop_front();
    return code;
}
// Every name gets the same answer, null until SetString is called. Just the pointer is kept, so
// the text given there must outlive its use.
const char* RecordingGlApi::GetString(std::uint32_t name)
{
    Record("GetString", {double(name)});
    return string_;
}
void RecordingGlApi::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    Record("Viewport", {double(x), double(y), double(width), double(height)});
}
void RecordingGlApi::Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    Record("Scissor", {double(x), double(y), double(width), double(height)});
}
void RecordingGlApi::MatrixMode(std::uint32_t mode) { Record("MatrixMode", {double(mode)}); }
void RecordingGlApi::LoadIdentity() { Record("LoadIdentity", {}); }
void RecordingGlApi::Ortho(double left, double right, double bottom, double top, double nearValue, double farValue)
{
    Record("Ortho", {left, right, bottom, top, nearValue, farValue});
}
void RecordingGlApi::Perspective(double fovy, double aspect, double nearValue, double farValue)
{
    Record("Perspective", {fovy, aspect, nearValue, farValue});
}
void RecordingGlApi::PushMatrix() { Record("PushMatrix", {}); }
void RecordingGlApi::PopMatrix() { Record("PopMatrix", {}); }
void RecordingGlApi::Translatef(float x, float y, float z) { Record("Translatef", {x, y, z}); }
void RecordingGlApi::Rotatef(float angle, float x, float y, float z) { Record("Rotatef", {angle, x, y, z}); }
void RecordingGlApi::Scalef(float x, float y, float z) { Record("Scalef", {x, y, z}); }
void RecordingGlApi::Color4ubv(const std::uint8_t* rgba)
{
    // The four bytes are read now, so the caller may reuse its colour buffer straight after the
    // call.
    Record("Color4ubv", {double(rgba[0]), double(rgba[1]), double(rgba[2]), double(rgba[3])});
}
void RecordingGlApi::Color3ubv(const std::uint8_t* rgb)
{
    Record("Color3ubv", {double(rgb[0]), double(rgb[1]), double(rgb[2])});
}
void RecordingGlApi::Begin(std::uint32_t mode) { Record("Begin", {double(mode)}); }
void RecordingGlApi::End() { Record("End", {}); }
void RecordingGlApi::TexCoord2d(double s, double t) { Record("TexCoord2d", {s, t}); }
void RecordingGlApi::Vertex2d(double x, double y) { Record("Vertex2d", {x, y}); }
void RecordingGlApi::TexCoord2f(float s, float t) { Record("TexCoord2f", {s, t}); }
void RecordingGlApi::Vertex2f(float x, float y) { Record("Vertex2f", {x, y}); }
void RecordingGlApi::RasterPos2i(std::int32_t x, std::int32_t y) { Record("RasterPos2i", {double(x), double(y)}); }
void RecordingGlApi::PixelZoom(float x, float y) { Record("PixelZoom", {x, y}); }
void RecordingGlApi::PixelStorei(std::uint32_t name, std::int32_t value)
{
    Record("PixelStorei", {double(name), double(value)});
}
void RecordingGlApi::DrawPixels(std::int32_t width, std::int32_t height, std::uint32_t format, std::uint32_t type,
                                const void* pixels)
{
    // An image of another size or format leaves just these four numbers, while a single RGBA pixel
    // leaves eight.
    std::vector<double> args{double(width), double(height), double(format), double(type)};
    // A single RGBA pixel, as the drawing object sends it, is recorded with its four bytes.
    if (width == 1 && height == 1 && format == GlConstants::kRGBA && pixels) {
        const auto* bytes = static_cast<const std::uint8_t*>(pixels);
        args.insert(args.end(), {double(bytes[0]), double(bytes[1]), double(bytes[2]), double(bytes[3])});
    }
    Record("DrawPixels", std::move(args));
}
void RecordingGlApi::ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                std::uint32_t format, std::uint32_t type, void* pixels)
{
    Record("ReadPixels", {double(x), double(y), double(width), double(height), double(format), double(type)});
    // Any format other than kRGB is filled as four bytes per pixel, so the buffer must have room
    // for that.
    const std::size_t bytesPerPixel = format == GlConstants::kRGB ? 3 : 4;
    auto* out = static_cast<std::uint8_t*>(pixels);
    // The count is worked out in 64 bits so that a large width times height does not overflow.
    // Pixels are packed with no padding between rows, whatever PixelStorei was told: 3 by 2 in
    // kRGB writes 18 bytes.
    for (std::int64_t i = 0; i < std::int64_t(width) * height; ++i)
        std::memcpy(out + i * bytesPerPixel, read_.data(), bytesPerPixel);
}
// Names are not reused after a delete, and ClearCalls does not restart the counter: asking for two
// and then one gives 1, 2 and then 3. The names handed out are not part of the record, just the
// count.
void RecordingGlApi::GenTextures(std::int32_t count, std::uint32_t* names)
{
    Record("GenTextures", {double(count)});
    for (std::int32_t i = 0; i < count; ++i)
        names[i] = nextTexture_++;
}
void RecordingGlApi::DeleteTextures(std::int32_t count, const std::uint32_t* names)
{
    // The count comes first and the names follow: deleting 3 and 5 records 2, 3, 5.
    std::vector<double> args{double(count)};
    for (std::int32_t i = 0; i < count; ++i)
        args.push_back(names[i]);
    Record("DeleteTextures", std::move(args));
}
void RecordingGlApi::BindTexture(std::uint32_t target, std::uint32_t name)
{
    Record("BindTexture", {double(target), double(name)});
}
void RecordingGlApi::TexParameteri(std::uint32_t target, std::uint32_t name, std::int32_t value)
{
    Record("TexParameteri", {double(target), double(name), double(value)});
}
// The pixel pointer is neither read nor recorded, so a test can check the size and format of an
// upload but not its contents.
void RecordingGlApi::TexImage2D(std::uint32_t target, std::int32_t level, std::int32_t internalFormat,
                                std::int32_t width, std::int32_t height, std::int32_t border, std::uint32_t format,
                                std::uint32_t type, const void*)
{
    Record("TexImage2D", {double(target), double(level), double(internalFormat), double(width), double(height),
                          double(border), double(format), double(type)});
}
std::int32_t RecordingGlApi::Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                            std::int32_t height, std::uint32_t format, std::uint32_t type,
                                            const void*)
{
    Record("Build2DMipmaps",
           {double(target), double(internalFormat), double(width), double(height), double(format), double(type)});
    // Set by SetMipmapResult; the default 0 is what GLU returns on success.
    return mipmapResult_;
}
void RecordingGlApi::Vertex2i(std::int32_t x, std::int32_t y) { Record("Vertex2i", {double(x), double(y)}); }
void RecordingGlApi::Recti(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    Record("Recti", {double(x1), double(y1), double(x2), double(y2)});
}

// Any array other than kVertexArray is taken for the texture coordinates, here and in
// DisableClientState. Switching an array off keeps its pointer, so switching it on again resumes
// with the same data.
void RecordingGlApi::EnableClientState(std::uint32_t array)
{
    Record("EnableClientState", {double(array)});
    (array == GlConstants::kVertexArray ? vertexArray_ : texCoordArray_).on = true;
}
void RecordingGlApi::DisableClientState(std::uint32_t array)
{
    Record("DisableClientState", {double(array)});
    (array == GlConstants::kVertexArray ? vertexArray_ : texCoordArray_).on = false;
}
void RecordingGlApi::VertexPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer)
{
    Record("VertexPointer", {double(size), double(type), double(stride)});
    // Only the address is stored, so the vertices must stay alive until the last DrawArrays that
    // uses them. The type is not stored: Read takes the elements as floats.
    vertexArray_.size = size, vertexArray_.stride = stride, vertexArray_.pointer = pointer;
}
void RecordingGlApi::TexCoordPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer)
{
    Record("TexCoordPointer", {double(size), double(type), double(stride)});
    texCoordArray_.size = size, texCoordArray_.stride = stride, texCoordArray_.pointer = pointer;
}
void RecordingGlApi::Read(const Array& array, std::int32_t i, std::vector<double>& args)
{
    // An array that is off or has no pointer adds nothing, which shortens the record instead of
    // filling it with zeros.
    if (!array.on || !array.pointer)
        return;
    // As in GL, stride 0 means tightly packed: two floats per vertex make a step of 8 bytes. With
    // a stride of 16, vertex 3 starts at byte 48.
    const std::int32_t step = array.stride ? array.stride : array.size * std::int32_t(sizeof(float));
    const auto* at = static_cast<const unsigned char*>(array.pointer) + std::ptrdiff_t(i) * step;
    for (std::int32_t k = 0; k < array.size; ++k) {
        float value = 0;
        // Copying the bytes avoids a misaligned read when the stride or the start address is not a
        // multiple of the float's alignment.
        std::memcpy(&value, at + std::size_t(k) * sizeof(float), sizeof(float));
        args.push_back(value);
    }
}
void RecordingGlApi::DrawArrays(std::uint32_t mode, std::int32_t first, std::int32_t count)
{
    std::vector<double> args{double(mode), double(first), double(count)};
    // The arrays are read at the time of the draw, so later changes to the vertices do not alter
    // the record. With first 1, count 2 and both arrays on at size 2, vertices 1 and 2 give four
    // values each, after the three leading numbers: 11 in all.
    for (std::int32_t i = first; i < first + count; ++i) {
        Read(texCoordArray_, i, args);
        Read(vertexArray_, i, args);
    }
    Record("DrawArrays", std::move(args));
}
void RecordingGlApi::TexEnvi(std::uint32_t target, std::uint32_t name, std::int32_t value)
{
    Record("TexEnvi", {double(target), double(name), double(value)});
}

bool RecordingGlApi::HasFramebuffers() { return framebuffers_; }
void RecordingGlApi::CopyImageSubData(std::uint32_t source, std::int32_t sourceX, std::int32_t sourceY,
                                      std::uint32_t destination, std::int32_t destinationX, std::int32_t destinationY,
                                      std::int32_t width, std::int32_t height)
{
    // The source takes the first three places and the destination the next three, so args[0] and
    // args[3] tell which image was copied to which.
    Record("CopyImageSubData", {double(source), double(sourceX), double(sourceY), double(destination),
                                double(destinationX), double(destinationY), double(width), double(height)});
}
// Four values are written whatever the name, so the caller's array needs room for four even when
// it asks for a single number.
void RecordingGlApi::GetIntegerv(std::uint32_t name, std::int32_t* values)
{
    Record("GetIntegerv", {double(name)});
    // The longest answer GL gives the library: the viewport's four numbers.
    for (int i = 0; i < 4; ++i)
        values[i] = 0;
}
void RecordingGlApi::GenFramebuffers(std::int32_t count, std::uint32_t* names)
{
    Record("GenFramebuffers", {double(count)});
    // Framebuffers have a counter apart from the textures, so texture 1 and framebuffer 1 can both
    // exist; tell them apart by the name of the call.
    for (std::int32_t i = 0; i < count; ++i)
        names[i] = nextFramebuffer_++;
}
void RecordingGlApi::DeleteFramebuffers(std::int32_t count, const std::uint32_t* names)
{
    std::vector<double> args{double(count)};
    for (std::int32_t i = 0; i < count; ++i)
        args.push_back(double(names[i]));
    Record("DeleteFramebuffers", std::move(args));
}
void RecordingGlApi::BindFramebuffer(std::uint32_t target, std::uint32_t name)
{
    Record("BindFramebuffer", {double(target), double(name)});
}
void RecordingGlApi::FramebufferTexture2D(std::uint32_t target, std::uint32_t attachment, std::uint32_t textureTarget,
                                          std::uint32_t texture, std::int32_t level)
{
    Record("FramebufferTexture2D",
           {double(target), double(attachment), double(textureTarget), double(texture), double(level)});
}
std::uint32_t RecordingGlApi::CheckFramebufferStatus(std::uint32_t target)
{
    Record("CheckFramebufferStatus", {double(target)});
    // The answer does not depend on what was attached before.
    return GlConstants::kFramebufferComplete;
}
void RecordingGlApi::BlitFramebuffer(std::int32_t srcX0, std::int32_t srcY0, std::int32_t srcX1, std::int32_t srcY1,
                                     std::int32_t dstX0, std::int32_t dstY0, std::int32_t dstX1, std::int32_t dstY1,
                                     std::uint32_t mask, std::uint32_t filter)
{
    // Both rectangles are recorded as corners, not as a position and size: the source in args[0]
    // to args[3], the destination in args[4] to args[7].
    Record("BlitFramebuffer", {double(srcX0), double(srcY0), double(srcX1), double(srcY1), double(dstX0),
                               double(dstY0), double(dstX1), double(dstY1), double(mask), double(filter)});
}
