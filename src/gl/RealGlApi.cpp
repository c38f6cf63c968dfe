/*
 * Passes GL calls straight to the system library and chooses which GlApi the callers get. The two
 * GLU operations go to the GL module instead and allow for its absence. Nothing is cached here:
 * calls act on the context current on the calling thread, and GL errors stay recorded there until
 * GetError fetches them. HasFramebuffers decides from the version and extension strings whether
 * the framebuffer and texel copy calls can be used.
 */
#include "gl/RealGlApi.h"

#include "gl/GlModule.h"
#include "gl/GlServices.h"

// Must come before glext.h, which declares the prototypes of the newer functions, such as
// glBlitFramebuffer, only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>

GlApi& GlApi::Current()
{
    // Made on the first call and kept for the life of the program. The installed replacement is
    // asked for at each call, so installing one takes effect at the next Current(), but not for a
    // reference a caller has kept.
    static RealGlApi real;
    GlApi* installed = GlServices::InstalledGl();
    return installed ? *installed : real;
}

void RealGlApi::Enable(std::uint32_t capability) { glEnable(capability); }
void RealGlApi::Disable(std::uint32_t capability) { glDisable(capability); }
void RealGlApi::BlendFunc(std::uint32_t source, std::uint32_t destination) { glBlendFunc(source, destination); }
void RealGlApi::ClearColor(float red, float green, float blue, float alpha) { glClearColor(red, green, blue, alpha); }
void RealGlApi::Clear(std::uint32_t mask) { glClear(mask); }
void RealGlApi::Flush() { glFlush(); }
// Fetches one recorded error and clears it, so an error found here may come from a much earlier
// call.
std::uint32_t RealGlApi::GetError() { return glGetError(); }
// The string belongs to GL and must not be freed; it is null when the name is not accepted.
const char* RealGlApi::GetString(std::uint32_t name) { return reinterpret_cast<const char*>(glGetString(name)); }
void RealGlApi::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    glViewport(x, y, width, height);
}
// The rectangle counts from the lower-left corner, and it clips only while GL_SCISSOR_TEST is
// enabled.
void RealGlApi::Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    glScissor(x, y, width, height);
}
void RealGlApi::MatrixMode(std::uint32_t mode) { glMatrixMode(mode); }
void RealGlApi::LoadIdentity() { glLoadIdentity(); }
// Multiplies the current matrix rather than replacing it, so a fresh projection needs LoadIdentity
// first.
void RealGlApi::Ortho(double left, double right, double bottom, double top, double nearValue, double farValue)
{
    glOrtho(left, right, bottom, top, nearValue, farValue);
}
// Without the module the matrix stays as it was, and no GL error is recorded.
void RealGlApi::Perspective(double fovy, double aspect, double nearValue, double farValue)
{
    // GLU lives in the GL module: opened here if no context on a widget or off screen opened it.
    if (GlModule* gl = GlModule::Get())
        gl->Perspective(fovy, aspect, nearValue, farValue);
}
void RealGlApi::PushMatrix() { glPushMatrix(); }
void RealGlApi::PopMatrix() { glPopMatrix(); }
void RealGlApi::Translatef(float x, float y, float z) { glTranslatef(x, y, z); }
void RealGlApi::Rotatef(float angle, float x, float y, float z) { glRotatef(angle, x, y, z); }
void RealGlApi::Scalef(float x, float y, float z) { glScalef(x, y, z); }
void RealGlApi::Color4ubv(const std::uint8_t* rgba) { glColor4ubv(rgba); }
void RealGlApi::Color3ubv(const std::uint8_t* rgb) { glColor3ubv(rgb); }
void RealGlApi::Begin(std::uint32_t mode) { glBegin(mode); }
void RealGlApi::End() { glEnd(); }
void RealGlApi::TexCoord2d(double s, double t) { glTexCoord2d(s, t); }
void RealGlApi::Vertex2d(double x, double y) { glVertex2d(x, y); }
void RealGlApi::TexCoord2f(float s, float t) { glTexCoord2f(s, t); }
void RealGlApi::Vertex2f(float x, float y) { glVertex2f(x, y); }
// The point goes through the current matrices; if it falls outside the view, the raster position
// is invalid and DrawPixels draws nothing.
void RealGlApi::RasterPos2i(std::int32_t x, std::int32_t y) { glRasterPos2i(x, y); }
void RealGlApi::PixelZoom(float x, float y) { glPixelZoom(x, y); }
void RealGlApi::PixelStorei(std::uint32_t name, std::int32_t value) { glPixelStorei(name, value); }
void RealGlApi::DrawPixels(std::int32_t width, std::int32_t height, std::uint32_t format, std::uint32_t type,
                           const void* pixels)
{
    glDrawPixels(width, height, format, type, pixels);
}
// Rows are padded to the pack alignment, 4 by default: a row of 3 RGB bytes pixels is 9 bytes long
// but takes 12, and the caller's buffer must have room for that.
void RealGlApi::ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::uint32_t format, std::uint32_t type, void* pixels)
{
    glReadPixels(x, y, width, height, format, type, pixels);
}
void RealGlApi::GenTextures(std::int32_t count, std::uint32_t* names) { glGenTextures(count, names); }
void RealGlApi::DeleteTextures(std::int32_t count, const std::uint32_t* names) { glDeleteTextures(count, names); }
void RealGlApi::BindTexture(std::uint32_t target, std::uint32_t name) { glBindTexture(target, name); }
void RealGlApi::TexParameteri(std::uint32_t target, std::uint32_t name, std::int32_t value)
{
    glTexParameteri(target, name, value);
}
// Null pixels reserve storage with undefined contents, unless a buffer is bound for unpacking.
// Otherwise rows are read with the current unpack settings.
void RealGlApi::TexImage2D(std::uint32_t target, std::int32_t level, std::int32_t internalFormat, std::int32_t width,
                           std::int32_t height, std::int32_t border, std::uint32_t format, std::uint32_t type,
                           const void* pixels)
{
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}
std::int32_t RealGlApi::Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                       std::int32_t height, std::uint32_t format, std::uint32_t type,
                                       const void* pixels)
{
    // Returned when the module cannot be had, so callers see a nonzero GLU error just as when GLU
    // itself fails; zero means success.
    constexpr std::int32_t kInvalidOperation = 100904;  // GLU_INVALID_OPERATION
    GlModule* gl = GlModule::Get();
    return gl ? gl->Build2DMipmaps(target, internalFormat, width, height, format, type, pixels) : kInvalidOperation;
}
void RealGlApi::Vertex2i(std::int32_t x, std::int32_t y) { glVertex2i(x, y); }
void RealGlApi::Recti(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) { glRecti(x1, y1, x2, y2); }
void RealGlApi::EnableClientState(std::uint32_t array) { glEnableClientState(array); }
void RealGlApi::DisableClientState(std::uint32_t array) { glDisableClientState(array); }
// GL keeps only the address when the vertices are in client memory, and reads them in DrawArrays,
// so the array must live and stay in place until then.
void RealGlApi::VertexPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer)
{
    glVertexPointer(size, type, stride, pointer);
}
void RealGlApi::TexCoordPointer(std::int32_t size, std::uint32_t type, std::int32_t stride, const void* pointer)
{
    glTexCoordPointer(size, type, stride, pointer);
}
void RealGlApi::DrawArrays(std::uint32_t mode, std::int32_t first, std::int32_t count)
{
    glDrawArrays(mode, first, count);
}
void RealGlApi::TexEnvi(std::uint32_t target, std::uint32_t name, std::int32_t value)
{
    glTexEnvi(target, name, value);
}

bool RealGlApi::HasFramebuffers()
{
    // Framebuffers came with GL 3.0 and texel copies with 4.3; before, extensions of the same
    // functions offer them.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString gives null when no context is current; nothing can be promised then.
    if (!version)
        return false;
    // atoi stops at the first character that is not a digit: "4.6 (Compatibility Profile)" gives
    // major 4 here and minor 6 after the dot.
    const int major = std::atoi(version);
    const char* dot = std::strchr(version, '.');
    const int minor = dot ? std::atoi(dot + 1) : 0;
    // From 4.3 on both abilities are in the core, so the extension list is not needed; a core
    // profile would give null for it.
    if (major > 4 || (major == 4 && minor >= 3))
        return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A 3.1 context needs only the copy extension, as framebuffers are in its core; a 2.1 context
    // must list both.
    return extensions && (major >= 3 || std::strstr(extensions, "GL_ARB_framebuffer_object")) &&
           std::strstr(extensions, "GL_ARB_copy_image");
}
void RealGlApi::CopyImageSubData(std::uint32_t source, std::int32_t sourceX, std::int32_t sourceY,
                                 std::uint32_t destination, std::int32_t destinationX, std::int32_t destinationY,
                                 std::int32_t width, std::int32_t height)
{
    // Copies one layer at mipmap level 0, hence the zeros and the depth of 1. The texels move as
    // raw bits, without conversion, so the two textures need compatible formats.
    glCopyImageSubData(source, GL_TEXTURE_2D, 0, sourceX, sourceY, 0, destination, GL_TEXTURE_2D, 0, destinationX,
                       destinationY, 0, width, height, 1);
}
void RealGlApi::GetIntegerv(std::uint32_t name, std::int32_t* values) { glGetIntegerv(name, values); }
void RealGlApi::GenFramebuffers(std::int32_t count, std::uint32_t* names) { glGenFramebuffers(count, names); }
void RealGlApi::DeleteFramebuffers(std::int32_t count, const std::uint32_t* names)
{
    glDeleteFramebuffers(count, names);
}
void RealGlApi::BindFramebuffer(std::uint32_t target, std::uint32_t name) { glBindFramebuffer(target, name); }
void RealGlApi::FramebufferTexture2D(std::uint32_t target, std::uint32_t attachment, std::uint32_t textureTarget,
                                     std::uint32_t texture, std::int32_t level)
{
    glFramebufferTexture2D(target, attachment, textureTarget, texture, level);
}
std::uint32_t RealGlApi::CheckFramebufferStatus(std::uint32_t target) { return glCheckFramebufferStatus(target); }
// Takes corners, not sizes, and copies from the read framebuffer to the draw framebuffer. Swapping
// two corners on one side mirrors the copy: source rows 0 to 10 sent to 10 to 0 arrive upside
// down.
void RealGlApi::BlitFramebuffer(std::int32_t srcX0, std::int32_t srcY0, std::int32_t srcX1, std::int32_t srcY1,
                                std::int32_t dstX0, std::int32_t dstY0, std::int32_t dstX1, std::int32_t dstY1,
                                std::uint32_t mask, std::uint32_t filter)
{
    glBlitFramebuffer(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
}
