// The game on long generated towns, without a window (no painting). Part of bench_game.
//
// BM_LongLevelFrame/rows: one whole frame of the game (rules, sprite updates, collision pass,
// re-sort) with 1,000 planes, the sleigh sweeping and a present dropped every ninth frame; each
// frame timed on its own. Targets at 10,000 rows: mean under 3 ms, 99th percentile under 8 ms;
// the cost should not grow with the rows (compare the 1,000-row line).
//
// BM_LongLevelPlanesMove: the planes' part of such a frame on the 10,000-row town: each of the
// 1,000 planes moved down by its speed, which the surface's index of sprites follows.
//
// BM_LongLevelSetup: ten set-ups of a level of 10,000 rows and 1,000 planes, each timed from the
// start of SetupLevel to the end of the first frame of the new level (which lets the previous
// sprites go and sorts the new ones): once on an empty surface, as a new game starts, and once
// on the surface still holding the previous level, as the next level starts. Target: under
// 0.2 s in every run; the minimum, median and maximum of the ten are printed beside it.
//
// Each figure is given in wall time and, with the suffix _cpu, in the main thread's processor
// time, which stays meaningful when other work loads the machine.
#include "game/GeneratedLevel.h"
#include "game/LevelSetFile.h"
#include "game/TolvaneSS.h"
#include "sprites/LumoGLSprite.h"
#include "support/MessageRecorder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <ctime>
#include <memory>
#include <numeric>
#include <utility>
#include <set>
#include <vector>

namespace {

constexpr std::int32_t kReturn = 36;
constexpr std::int32_t kSpace = 49;
constexpr std::int32_t kLeft = 123;
constexpr std::int32_t kRight = 124;
constexpr std::int32_t kPlanes = 1000;

constexpr double kFrameMeanTargetMs = 3.0;
constexpr double kFrameP99TargetMs = 8.0;
constexpr double kSetupTargetSeconds = 0.2;
constexpr int kSetupRuns = 10;

class BenchGame : public TolvaneSS {
public:
    std::set<std::int32_t> held;
    bool KeyTest(std::int32_t macKeyCode) override { return held.count(macKeyCode) > 0; }

protected:
    bool MouseButtonDown() override { return false; }
    QPoint MouseInWindow() override { return {0, 0}; }
    void SystemBeep() override {}
};

// The game with a one-level set of the given rows loaded, 800 × 600.
struct LoadedGame {
    QTemporaryDir dir;
    BenchGame game;

    explicit LoadedGame(std::int32_t rows)
    {
        game.resize(800, 600);
        FolderItemRef file = FolderItem(dir.filePath(QStringLiteral("long.dvx")).toStdString());
        MessageRecorder quiet;
        LevelSetFile::Write({GeneratedLevel(rows, kPlanes, 5)}, file);
        game.LoadLevelSetFromFile(file, false);
    }
};

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The calling thread's processor time in seconds.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double Mean(const std::vector<double>& values)
{
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Wall and processor time of one call, in seconds.
template <class Work>
std::pair<double, double> Timed(Work work)
{
    const double cpu = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {Seconds(std::chrono::steady_clock::now() - start), ThreadSeconds() - cpu};
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

void BeginLevel(BenchGame& game)
{
    game.iLivesRemaining = 1000;
    game.SetupLevel(0);
    game.isRunning = true;
    game.AllowFramesAndCollisions = true;
    game.held = {kReturn};
    game.Update();
    game.held.clear();
}

void BM_LongLevelFrame(benchmark::State& state)
{
    LoadedGame loaded(std::int32_t(state.range(0)));
    BenchGame& game = loaded.game;
    if (game.Levels().isEmpty()) {
        state.SkipWithError("the generated level set could not be read");
        return;
    }
    BeginLevel(game);
    std::vector<double> frames;
    std::vector<double> framesCpu;
    std::int64_t frame = 0;
    for (auto _ : state) {
        // The sleigh stays invulnerable: every frame plays in full.
        if (game.bGodMode < 2)
            game.bGodMode = 100;
        if (game.ScrollY() < 100 || !game.isRunning) {
            state.PauseTiming();
            BeginLevel(game);
            state.ResumeTiming();
        }
        ++frame;
        game.held = {(frame / 60) % 2 ? kLeft : kRight};
        if (frame % 9 == 0)
            game.held.insert(kSpace);
        const auto [wall, cpu] = Timed([&game] { game.Update(); });
        frames.push_back(wall * 1000.0);
        framesCpu.push_back(cpu * 1000.0);
    }
    state.counters["mean_ms"] = Mean(frames);
    state.counters["mean_cpu_ms"] = Mean(framesCpu);
    state.counters["mean_target_ms"] = kFrameMeanTargetMs;
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["p99_cpu_ms"] = Percentile(framesCpu, 0.99);
    state.counters["p99_target_ms"] = kFrameP99TargetMs;
    state.counters["sprites"] = game.SpriteCount();
    game.isRunning = false;
}
BENCHMARK(BM_LongLevelFrame)->Arg(1000)->Arg(10000)->Iterations(1500)->Unit(benchmark::kMillisecond);

void BM_LongLevelPlanesMove(benchmark::State& state)
{
    LoadedGame loaded(10000);
    BenchGame& game = loaded.game;
    if (game.Levels().isEmpty()) {
        state.SkipWithError("the generated level set could not be read");
        return;
    }
    BeginLevel(game);
    const TolvaneSS::SpriteArray& planes = game.zEnemies;
    const QList<std::int32_t>& speeds = game.xPlaneVelocity;
    for (auto _ : state) {
        for (std::size_t i = 0; i < planes.size(); ++i)
            planes[i]->SetY(planes[i]->Y() + float(speeds.at(qsizetype(i))));
    }
    state.counters["planes"] = double(planes.size());
}
BENCHMARK(BM_LongLevelPlanesMove)->Unit(benchmark::kMicrosecond);

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return {};
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// The set-up as a player waits for it: the level built, then its first frame.
std::pair<double, double> TimedSetup(BenchGame& game)
{
    return Timed([&game] {
        game.SetupLevel(0);
        game.Update();
    });
}

void Report(benchmark::State& state, const char* name, const char* what,
            const std::vector<std::pair<double, double>>& runs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const auto& [w, c] : runs) {
        wall.push_back(w);
        cpu.push_back(c);
    }
    const Spread w = SpreadOf(wall);
    const Spread c = SpreadOf(cpu);
    const std::string key(name);
    state.counters[key + "_min_s"] = w.min;
    state.counters[key + "_median_s"] = w.median;
    state.counters[key + "_max_s"] = w.max;
    state.counters[key + "_max_cpu_s"] = c.max;
    std::printf("Set-up of 10,000 rows and 1,000 planes %s, %zu runs: min %.3f / median %.3f / max %.3f s "
                "(processor %.3f / %.3f / %.3f s); target < %.1f s in every run: %s\n",
                what, runs.size(), w.min, w.median, w.max, c.min, c.median, c.max, kSetupTargetSeconds,
                w.max < kSetupTargetSeconds ? "met" : "MISSED");
    std::fflush(stdout);
}

void BM_LongLevelSetup(benchmark::State& state)
{
    LoadedGame loaded(10000);
    BenchGame& game = loaded.game;
    if (game.Levels().isEmpty()) {
        state.SkipWithError("the generated level set could not be read");
        return;
    }
    std::vector<std::pair<double, double>> fresh;
    std::vector<std::pair<double, double>> next;
    for (auto _ : state) {
        // A new game: the surface holds nothing of an earlier level.
        state.PauseTiming();
        game.ResetLevelSpritesAndValues();
        game.Update();
        state.ResumeTiming();
        fresh.push_back(TimedSetup(game));
        // The next level: the previous level's sprites are still attached.
        next.push_back(TimedSetup(game));
    }
    Report(state, "new_game", "on an empty surface", fresh);
    Report(state, "next_level", "over the previous level", next);
    state.counters["target_s"] = kSetupTargetSeconds;
}
BENCHMARK(BM_LongLevelSetup)->Iterations(kSetupRuns)->Unit(benchmark::kMillisecond);

}  // namespace
