// A game frame's drawing: an 800 × 600 backdrop and 16 × 12 tiles of 50 × 50, each tile through
// its own clipped drawing object, every picture found in the texture cache. After the first
// frame nothing may be uploaded again.
#include "gl/GlServices.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/RealGlApi.h"
#include "support/ChangeServices.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The real GL, counting texture uploads.
class CountingGlApi : public RealGlApi {
public:
    // Counts calls that hand pixels to GL; both overrides forward their arguments unchanged, so
    // the drawing itself stays real.
    std::uint64_t uploads = 0;
    void TexImage2D(std::uint32_t target, std::int32_t level, std::int32_t internalFormat, std::int32_t width,
                    std::int32_t height, std::int32_t border, std::uint32_t format, std::uint32_t type,
                    const void* pixels) override
    {
        ++uploads;
        RealGlApi::TexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    }
    // Counted too, since a picture may be uploaded with mipmaps through here rather than through
    // TexImage2D.
    std::int32_t Build2DMipmaps(std::uint32_t target, std::int32_t internalFormat, std::int32_t width,
                                std::int32_t height, std::uint32_t format, std::uint32_t type,
                                const void* pixels) override
    {
        ++uploads;
        return RealGlApi::Build2DMipmaps(target, internalFormat, width, height, format, type, pixels);
    }
};

// Twelve pictures of different colours, from (0, 255, 128) at i = 0 to (220, 35, 128) at i = 11.
std::vector<PicturePtr> TilePictures()
{
    std::vector<PicturePtr> pictures;
    for (int i = 0; i < 12; ++i) {
        auto pic = Picture::Create(50, 50);
        pic->Image().fill(QColor(20 * i, 255 - 20 * i, 128));
        pic->Image().setPixel(0, 0, qRgb(255, 255, 255));  // see-through white, as the game's art has
        pic->Transparent = 1;
        pictures.push_back(pic);
    }
    return pictures;
}

// The shift moves the pictures along the grid without changing which are used: at row 1, column 0,
// shift 1 the index is 17 % 12 = 5. The 192 cells show each of the 12 pictures 16 times in every
// frame, so the first frame has already drawn whatever later ones need.
void DrawFrame(LumoGLContext& context, const PicturePtr& backdrop, const std::vector<PicturePtr>& tiles, int shift)
{
    const auto g = context.Graphics();
    const auto frame = g->Clip(0, 0, 800, 600);
    frame->DrawPicture(backdrop, 0, 0, false);
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 16; ++column)
            frame->Clip(column * 50, row * 50, 50, 50)
                ->DrawPicture(tiles[std::size_t(row * 16 + column + shift) % tiles.size()], 0, 0, false);
    context.Flush();
}

}  // namespace

static void BM_TiledFrameThroughTheCache(benchmark::State& state)
{
    CountingGlApi gl;
    // Installed before the context is created, so that the counter is in place for all the drawing
    // below. It is a local object, so each way out of the function sets the service back to null.
    ChangeServices<GlServices>([&](auto& services) { services.Gl = &gl; });
    auto context = std::make_shared<LumoGLContext>(800, 600);
    if (context->Width() == 0) {
        state.SkipWithError("no off-screen OpenGL buffer on this display");
        ChangeServices<GlServices>([&](auto& services) { services.Gl = nullptr; });
        return;
    }
    auto backdrop = Picture::Create(800, 600);
    backdrop->Image().fill(QColor(230, 240, 250));
    const auto tiles = TilePictures();
    LumoGLGraphics::ClearCache();
    // Drawn outside the timed loop, so the first uploads are kept out of the measured time and
    // form the baseline for the check below.
    DrawFrame(*context, backdrop, tiles, 0);
    const std::uint64_t firstFrame = gl.uploads;
    int shift = 0;
    for (auto _ : state)
        DrawFrame(*context, backdrop, tiles, ++shift);
    state.counters["uploads_first_frame"] = double(firstFrame);
    state.counters["uploads_after_first_frame"] = double(gl.uploads - firstFrame);
    // A single upload during the timed frames turns the run into an error instead of a slower
    // figure.
    if (gl.uploads != firstFrame)
        state.SkipWithError("pictures were uploaded again after the first frame");
    // The cache is emptied while the context and the counting GL still exist; then the context
    // goes, and the service last.
    LumoGLGraphics::ClearCache();
    context.reset();
    ChangeServices<GlServices>([&](auto& services) { services.Gl = nullptr; });
}
BENCHMARK(BM_TiledFrameThroughTheCache)->Unit(benchmark::kMillisecond);
