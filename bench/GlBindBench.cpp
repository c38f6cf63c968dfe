// Binding runs before every drawing call and clearing once per frame: both must stay cheap.
#include "BenchMain.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

std::shared_ptr<LumoGLContext> MakeContext(benchmark::State& state)
{
    auto context = std::make_shared<LumoGLContext>(256, 256);
    if (context->Width() == 0)
        state.SkipWithError("no off-screen OpenGL buffer on this display");
    return context;
}

}  // namespace

// The fast path: the context is current already.
static void BM_BindWhenCurrent(benchmark::State& state)
{
    auto context = MakeContext(state);
    context->Bind();
    for (auto _ : state)
        context->Bind();
}
BENCHMARK(BM_BindWhenCurrent);

// Two contexts taking turns: every bind makes its context current and re-applies texture,
// clear colour and capabilities.
static void BM_BindAlternating(benchmark::State& state)
{
    auto a = MakeContext(state);
    auto b = MakeContext(state);
    auto texture = std::make_shared<LumoGLPicture>(Picture::Create(64, 64));
    for (const auto& context : {a, b}) {
        context->SetTexture(texture);
        context->Enable(0x0B71, false);
    }
    for (auto _ : state) {
        a->Bind();
        b->Bind();
    }
}
BENCHMARK(BM_BindAlternating);

// One frame's worth of the canvas's work without a window: a drawing object, a clear, a flush.
static void BM_GraphicsClearFlush(benchmark::State& state)
{
    auto context = MakeContext(state);
    context->SetClearColor({0, 0, 0, 255});
    for (auto _ : state) {
        auto g = context->Graphics();
        context->Clear(-10000);
        context->Flush();
        benchmark::DoNotOptimize(g.get());
    }
}
BENCHMARK(BM_GraphicsClearFlush);

// Drawing objects of a tile grid, as the sprite surface clips them every frame.
static void BM_ClipTiles(benchmark::State& state)
{
    auto context = MakeContext(state);
    auto whole = context->Graphics();
    for (auto _ : state)
        for (int y = 0; y < 256; y += 32)
            for (int x = 0; x < 256; x += 32)
                benchmark::DoNotOptimize(whole->Clip(x, y, 32, 32));
}
BENCHMARK(BM_ClipTiles);

int main(int argc, char** argv)
{
    // Off-screen contexts need a display (xvfb-run when there is none).
    ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    QGuiApplication app(argc, argv);
    return BenchMain::RunBenchmarks(argc, argv);
}
