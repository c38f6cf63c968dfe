// What Mesa's llvmpipe charges for putting an 800 × 600 stage of opaque pictures on the screen,
// by the ways a frame can get it there (run under xvfb-run; software rendering is forced).
//
// Each benchmark draws 150 frames, 33 ms apart, into the front buffer of a bare single-buffered
// GLX window of the stage's size (the game canvas's set-up: no clear, blending off, pictures
// sampled nearest from blue-first copies under GL_REPLACE) and reports the process CPU time a
// frame, the rasteriser's threads included:
//   BM_StageFromTiles         16 × 13 tiles of 50 × 50, three pictures, moved 1 px a frame;
//   BM_StageFromPlainTiles    the same tiles as plain colour quads (no texture at all);
//   BM_StageAsOneQuad         the whole stage as one picture of 800 × 600;
//   BM_StageFromLayer         the stage copied from a layer (a texture behind a framebuffer
//                             object) with glBlitFramebuffer, rows in GL's order;
//   BM_StageFromFlippedLayer  the same copy from a layer that holds its rows top row first.
// The figures show where a frame's CPU goes: the rasteriser shades every covered pixel in small
// blocks, at about the same price textured or not and whatever the number of quads, and only
// its plain paths (clears, and copies between buffers of one format and orientation, which the
// flipped layer's copy is) stay clear of that.
#include "BenchMain.h"
#include "CpuClocks.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

// The framebuffer functions GL 3.0 added, from the GL library itself.
extern "C" {
void glGenFramebuffers(GLsizei n, GLuint* framebuffers);
void glBindFramebuffer(GLenum target, GLuint framebuffer);
void glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level);
GLenum glCheckFramebufferStatus(GLenum target);
void glBlitFramebuffer(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1,
                       GLint dstY1, GLbitfield mask, GLenum filter);
}

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTile = 50;
constexpr int kFrames = 150;
constexpr long kFrameNs = 33'000'000;

// Opaque blue-first texels that differ from texel to texel.
std::vector<std::uint8_t> Texels(int width, int height, int seed)
{
    std::vector<std::uint8_t> texels(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = (i % 4 == 3) ? 255 : std::uint8_t(i * 7 + i / 4096 + std::size_t(seed) * 31);
    return texels;
}

GLuint Texture(int width, int height, int seed)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Unsized: GL keeps the texels in the blue-first order they come in, the window's own.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 Texels(width, height, seed).data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// A bare X window of the stage's size with a single-buffered GLX context, drawn in y-down
// coordinates as the game canvas draws.
class StageWindow {
public:
    StageWindow()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            return;
        int attributes[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, None};
        visual_ = glXChooseVisual(display_, DefaultScreen(display_), attributes);
        if (!visual_)
            return;
        const Window root = RootWindow(display_, visual_->screen);
        XSetWindowAttributes set{};
        set.colormap = XCreateColormap(display_, root, visual_->visual, AllocNone);
        set.event_mask = ExposureMask;
        window_ = XCreateWindow(display_, root, 0, 0, kWidth, kHeight, 0, visual_->depth, InputOutput,
                                visual_->visual, CWColormap | CWEventMask, &set);
        XMapWindow(display_, window_);
        XEvent event{};
        do
            XNextEvent(display_, &event);
        while (!(event.type == Expose && event.xexpose.window == window_));
        context_ = glXCreateContext(display_, visual_, nullptr, True);
        if (!context_ || !glXMakeCurrent(display_, window_, context_))
            return;
        glDrawBuffer(GL_FRONT);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        ready_ = true;
    }
    ~StageWindow()
    {
        if (context_) {
            glXMakeCurrent(display_, None, nullptr);
            glXDestroyContext(display_, context_);
        }
        if (window_)
            XDestroyWindow(display_, window_);
        if (visual_)
            XFree(visual_);
        if (display_)
            XCloseDisplay(display_);
    }
    StageWindow(const StageWindow&) = delete;
    StageWindow& operator=(const StageWindow&) = delete;

    bool Ready() const { return ready_; }

    // The process CPU time a frame of drawing `frame(n)` and flushing it, frames paced at 33 ms,
    // after one frame that builds what the drawing needs.
    double CpuMsPerFrame(const std::function<void(int)>& frame)
    {
        frame(0);
        glFinish();
        timespec due{};
        clock_gettime(CLOCK_MONOTONIC, &due);
        const double start = CpuClocks::ProcessMs();
        for (int n = 1; n <= kFrames; ++n) {
            CpuClocks::WaitForNextFrame(due, kFrameNs);
            frame(n);
            glFlush();
        }
        glFinish();
        return (CpuClocks::ProcessMs() - start) / kFrames;
    }

private:
    Display* display_ = nullptr;
    XVisualInfo* visual_ = nullptr;
    Window window_ = 0;
    GLXContext context_ = nullptr;
    bool ready_ = false;
};

void Quad(float x, float y, float width, float height, float s, float t)
{
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(s, 0);
    glVertex2f(x + width, y);
    glTexCoord2f(s, t);
    glVertex2f(x + width, y + height);
    glTexCoord2f(0, t);
    glVertex2f(x, y + height);
}

// The tiles of the stage moved down by `offset` (0 to 49), one run of quads per picture.
void Tiles(const std::vector<GLuint>& pictures, int offset)
{
    const float edge = float(kTile) / 64.0f;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        if (pictures[p] != 0)
            glBindTexture(GL_TEXTURE_2D, pictures[p]);
        glBegin(GL_QUADS);
        for (int row = -1; row < kHeight / kTile + 1; ++row)
            for (int column = 0; column < kWidth / kTile; ++column)
                if (std::size_t((row + 1) * (kWidth / kTile) + column) % pictures.size() == p)
                    Quad(float(column * kTile), float(row * kTile + offset), kTile, kTile, edge, edge);
        glEnd();
    }
}

void Report(benchmark::State& state, double cpuMs)
{
    state.counters["cpu_ms_per_frame"] = cpuMs;
    state.SetIterationTime(cpuMs / 1000.0);
}

void BM_StageFromTiles(benchmark::State& state)
{
    StageWindow stage;
    if (!stage.Ready()) {
        state.SkipWithError("no GLX window");
        return;
    }
    glEnable(GL_TEXTURE_2D);
    const std::vector<GLuint> pictures{Texture(64, 64, 1), Texture(64, 64, 2), Texture(64, 64, 3)};
    for (auto _ : state)
        Report(state, stage.CpuMsPerFrame([&](int n) { Tiles(pictures, n % kTile); }));
}

void BM_StageFromPlainTiles(benchmark::State& state)
{
    StageWindow stage;
    if (!stage.Ready()) {
        state.SkipWithError("no GLX window");
        return;
    }
    glDisable(GL_TEXTURE_2D);
    glColor3ub(200, 120, 40);
    const std::vector<GLuint> plain{0, 0, 0};
    for (auto _ : state)
        Report(state, stage.CpuMsPerFrame([&](int n) { Tiles(plain, n % kTile); }));
}

void BM_StageAsOneQuad(benchmark::State& state)
{
    StageWindow stage;
    if (!stage.Ready()) {
        state.SkipWithError("no GLX window");
        return;
    }
    glEnable(GL_TEXTURE_2D);
    Texture(kWidth, kHeight, 4);
    for (auto _ : state)
        Report(state, stage.CpuMsPerFrame([&](int) {
                   glBegin(GL_QUADS);
                   Quad(0, 0, kWidth, kHeight, 1, 1);
                   glEnd();
               }));
}

// A layer of the stage's size behind a framebuffer object, copied whole to the window each frame,
// its rows read bottom row first (as GL counts them) or top row first.
void CopyFromLayer(benchmark::State& state, bool flipped)
{
    StageWindow stage;
    if (!stage.Ready()) {
        state.SkipWithError("no GLX window");
        return;
    }
    const GLuint layer = Texture(kWidth, kHeight, 5);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer, 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        state.SkipWithError("the layer's framebuffer is incomplete");
        return;
    }
    for (auto _ : state)
        Report(state, stage.CpuMsPerFrame([&](int) {
                   if (flipped)
                       glBlitFramebuffer(0, kHeight, kWidth, 0, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                   else
                       glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
               }));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void BM_StageFromLayer(benchmark::State& state) { CopyFromLayer(state, false); }
void BM_StageFromFlippedLayer(benchmark::State& state) { CopyFromLayer(state, true); }

BENCHMARK(BM_StageFromTiles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFromPlainTiles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageAsOneQuad)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFromLayer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFromFlippedLayer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The figures are those of software rendering, whatever GPU the machine has.
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return BenchMain::RunBenchmarks(argc, argv);
}
