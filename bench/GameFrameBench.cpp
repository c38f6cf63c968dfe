// One whole frame of the game: the rules of play (keys, invulnerability, presents, steering,
// planes, the level's end, the scroll, drops), every sprite's update, the collision pass with
// the game's collision handler, and the re-sort, on the densest level of the shipped set, with
// a present dropped every 30 frames. The surface is not shown, so the frame does no painting.
// Budget: 2 % of a 33 ms frame, 660 µs.
#include "BenchMain.h"
#include "game/LocalPreferences.h"
#include "common/GlobalMethods.h"
#include "platform/FolderItemExtension.h"
#include "game/TolvaneSS.h"
#include "platform/Random.h"

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace {

constexpr std::int32_t kReturn = 36;
constexpr std::int32_t kSpace = 49;

// The game with its keys held by the benchmark and the mouse left alone.
class BenchSurface : public TolvaneSS {
public:
    std::set<std::int32_t> held;
    bool KeyTest(std::int32_t macKeyCode) override { return held.count(macKeyCode) > 0; }

protected:
    bool MouseButtonDown() override { return false; }
    QPoint MouseInWindow() override { return {0, 0}; }
};

// The level of the set with the most sprites.
std::int32_t DensestLevel(const TolvaneSS& surface)
{
    std::int32_t densest = -1;
    qsizetype most = -1;
    for (qsizetype i = 0; i < surface.Levels().size(); ++i) {
        const DravelLevel& level = surface.Levels()[i];
        const qsizetype sprites = level.Lines.size() * 16 + level.Enemies.size();
        if (sprites > most) {
            most = sprites;
            densest = std::int32_t(i);
        }
    }
    return densest;
}

// Builds the level and lets it begin, as Return on its title does.
void BeginLevel(BenchSurface& surface, std::int32_t index)
{
    surface.SetupLevel(index);
    surface.held = {kReturn};
    surface.Update();
    surface.held.clear();
}

void BM_GameFrameDensestLevel(benchmark::State& state)
{
    BenchSurface surface;
    surface.resize(800, 600);
    surface.LoadLevelSetFromFile(
        FolderItemExtension::GetLocalSupportFile(false, {QStringLiteral("levels.dvx")}), false);
    const std::int32_t index = DensestLevel(surface);
    if (index < 0) {
        state.SkipWithError("the shipped levels were not found");
        return;
    }
    surface.isRunning = true;
    surface.AllowFramesAndCollisions = true;
    BeginLevel(surface, index);
    std::int64_t frame = 0;
    for (auto _ : state) {
        // The sleigh stays invulnerable and the level never ends: every frame plays in full.
        if (surface.bGodMode < 2)
            surface.bGodMode = 100;
        if (surface.ScrollY() < 50 || surface.currentLevel != index) {
            state.PauseTiming();
            BeginLevel(surface, index);
            state.ResumeTiming();
        }
        if (++frame % 30 == 0)
            surface.held = {kSpace};
        else
            surface.held.clear();
        surface.Update();
    }
    state.counters["sprites"] = surface.SpriteCount();
    state.counters["presents"] = double(surface.zPresents.size());
    surface.isRunning = false;
}
BENCHMARK(BM_GameFrameDensestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Nothing here draws: no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BenchMain::UseBuildTreeAsBundle();
    LocalPreferences::SetupLocalDefaults();
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(7));
    return BenchMain::RunBenchmarks(argc, argv);
}
