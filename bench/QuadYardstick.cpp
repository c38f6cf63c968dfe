/*
 * Replays the frames of a DrawnQuads file in a GLX window and prints the CPU time they take per
 * frame. Run sets up the window, context, textures and projection, then for each frame waits for
 * its turn, calls DrawFrame and swaps. The map made by Upload leads from recorded texture names to
 * those of this context. Run also holds bound, textured and colour, which carry the known GL state
 * from one frame to the next and so must agree with GL before the first.
 */
#include "QuadYardstick.h"
#include "CpuClocks.h"

#include "DrawnQuads.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

namespace QuadYardstick {

namespace {

constexpr long kFrameNs = 33'000'000;

void WaitForMap(Display* display, Window window)
{
    // Events before the Expose are read and dropped. The window must have ExposureMask selected
    // before it is mapped, or this waits without end.
    XEvent event{};
    do
        XNextEvent(display, &event);
    while (!(event.type == Expose && event.xexpose.window == window));
}

std::map<std::uint32_t, GLuint> Upload(const DrawnQuads& drawn)
{
    std::map<std::uint32_t, GLuint> names;
    // The recorded rows are packed, while GL expects rows padded to 4 bytes by default: an RGB row
    // 5 pixels wide has 15 bytes, and GL would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const DrawnQuads::Texture& t : drawn.textures) {
        // A texture noted without pixels gets no name here, so DrawFrame draws its quads plain.
        if (t.pixels.empty())
            continue;
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        if (t.mipmapped)
            gluBuild2DMipmaps(GL_TEXTURE_2D, GLint(t.format), t.width, t.height, t.format, GL_UNSIGNED_BYTE,
                              t.pixels.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(t.format), t.width, t.height, 0, t.format, GL_UNSIGNED_BYTE,
                         t.pixels.data());
        // Zero selects the fallback. GL's own default for shrinking needs mipmaps, and without
        // them a texture of one level would not be usable.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.minFilter ? t.minFilter : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.magFilter ? t.magFilter : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.wrapS ? t.wrapS : GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrapT ? t.wrapT : GL_CLAMP);
        names[t.name] = name;
    }
    return names;
}

void DrawFrame(const std::vector<DrawnQuads::Quad>& quads, const std::map<std::uint32_t, GLuint>& names,
               GLuint& bound, bool& textured, std::uint32_t& colour)
{
    // The scissor also limits glClear, so it is off while the whole window is cleared, borders
    // around the surface included.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    bool open = false;
    for (const DrawnQuads::Quad& q : quads) {
        const auto found = names.find(q.texture);
        const GLuint name = found == names.end() ? 0 : found->second;
        std::uint32_t rgba = 0;
        // The four bytes are joined into one number only to compare them, so the byte order does
        // not matter.
        std::memcpy(&rgba, q.colour, 4);
        // Textures cannot be bound or switched between glBegin and glEnd, so any change closes the
        // run first. A plain quad leaves bound alone, and a following quad with the earlier
        // texture needs no new binding.
        if ((name != 0) != textured || (name != 0 && name != bound) || rgba != colour) {
            if (open)
                glEnd();
            open = false;
            if ((name != 0) != textured) {
                textured = name != 0;
                textured ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
            }
            if (name != 0 && name != bound)
                glBindTexture(GL_TEXTURE_2D, bound = name);
            if (rgba != colour)
                glColor4ubv(q.colour), colour = rgba;
        }
        if (!open)
            glBegin(GL_QUADS), open = true;
        for (const auto& c : q.corners) {
            // Comes before the vertex, because glVertex2f takes the coordinates in force when it
            // is called.
            glTexCoord2f(c[2], c[3]);
            glVertex2f(c[0], c[1]);
        }
    }
    if (open)
        glEnd();
}

}  // namespace

int Run(const std::string& path, int width, int height, int left, int top)
{
    DrawnQuads drawn;
    // Refusing a file without frames also protects the use of the first frame and the division by
    // their number below.
    if (!drawn.Load(path) || drawn.frames.empty()) {
        std::fprintf(stderr, "yardstick: no frames in %s\n", path.c_str());
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "yardstick: no X display\n");
        return 1;
    }
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (!visual) {
        std::fprintf(stderr, "yardstick: no double-buffered RGB visual\n");
        return 1;
    }
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes set{};
    set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    set.event_mask = ExposureMask;
    const Window window = XCreateWindow(display, root, 0, 0, unsigned(width), unsigned(height), 0, visual->depth,
                                        InputOutput, visual->visual, CWColormap | CWEventMask, &set);
    XMapWindow(display, window);
    WaitForMap(display, window);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    if (!context || !glXMakeCurrent(display, window, context)) {
        std::fprintf(stderr, "yardstick: no GL context\n");
        return 1;
    }
    const std::map<std::uint32_t, GLuint> names = Upload(drawn);
    // The surface's place and coordinates: y down, its top-left corner at 0, 0.
    const int bottom = height - top - drawn.surfaceHeight;
    // GL counts rows from the bottom: in a window 600 high, a surface 500 high with top 40 starts
    // at row 60.
    glViewport(left, bottom, drawn.surfaceWidth, drawn.surfaceHeight);
    glScissor(left, bottom, drawn.surfaceWidth, drawn.surfaceHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Giving the height as the bottom edge and 0 as the top makes y run downwards, as in the
    // recorded corners.
    glOrtho(0, drawn.surfaceWidth, drawn.surfaceHeight, 0, -500, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // These three must match the GL state set just below: DrawFrame skips calls that seem to
    // change nothing. Four bytes of 255 make 0xFFFFFFFF.
    GLuint bound = 0;
    bool textured = false;
    std::uint32_t colour = 0xFFFFFFFFu;
    glColor4ub(255, 255, 255, 255);
    glDisable(GL_TEXTURE_2D);
    // One frame before the measurement, so that every shader variant is built.
    DrawFrame(drawn.frames.front(), names, bound, textured, colour);
    glXSwapBuffers(display, window);
    // Waits for the warm-up frame to finish, so that its work does not fall into the measured
    // time.
    glFinish();
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    const double start = CpuClocks::ProcessMs();
    const double threadStart = CpuClocks::ThreadMs();
    for (const auto& frame : drawn.frames) {
        CpuClocks::WaitForNextFrame(due, kFrameNs);
        DrawFrame(frame, names, bound, textured, colour);
        glXSwapBuffers(display, window);
    }
    // Waits for drawing still under way, so that its cost is counted before the clocks are read.
    glFinish();
    const double cpuMs = CpuClocks::ProcessMs() - start;
    const double threadMs = CpuClocks::ThreadMs() - threadStart;
    std::printf("yardstick_cpu_ms_per_frame %.4f\n", cpuMs / double(drawn.frames.size()));
    std::printf("yardstick_thread_cpu_ms_per_frame %.4f\n", threadMs / double(drawn.frames.size()));
    std::fflush(stdout);
    glXMakeCurrent(display, None, nullptr);
    glXDestroyContext(display, context);
    XDestroyWindow(display, window);
    XFree(visual);
    XCloseDisplay(display);
    return 0;
}

}  // namespace QuadYardstick
