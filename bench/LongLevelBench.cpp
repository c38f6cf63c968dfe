// The game on long generated towns, without a window (no painting). Part of bench_game.
//
// BM_LongLevelFrame/rows: one whole frame of the game (rules, sprite updates, collision pass,
// re-sort) with 1,000 planes, the sleigh sweeping and a present dropped every ninth frame; each
// frame timed on its own. Targets at 10,000 rows: mean under 3 ms, 99th percentile under 8 ms;
// the cost should not grow with the rows (compare the 1,000-row line).
//
// BM_LongLevelSetup: building a level of 10,000 rows and 1,000 planes, then the same level again
// right after (the first one's sprites closed by the second set-up). Target: each under 0.3 s.
// frame_after_s: the frame that follows, which drops the first level's sprites and sorts the new.
//
// Each figure is given in wall time and, with the suffix _cpu, in the main thread's processor
// time, which stays meaningful when other work loads the machine.
#include "game/GeneratedLevel.h"
#include "game/LevelSetFile.h"
#include "game/TolvaneSS.h"
#include "support/MessageRecorder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
constexpr double kSetupTargetSeconds = 0.3;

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

void BM_LongLevelSetup(benchmark::State& state)
{
    LoadedGame loaded(10000);
    BenchGame& game = loaded.game;
    if (game.Levels().isEmpty()) {
        state.SkipWithError("the generated level set could not be read");
        return;
    }
    std::vector<std::pair<double, double>> first;
    std::vector<std::pair<double, double>> again;
    std::vector<std::pair<double, double>> after;
    for (auto _ : state) {
        // Each round starts from an empty surface, as a new game does.
        state.PauseTiming();
        game.ResetLevelSpritesAndValues();
        game.Update();
        state.ResumeTiming();
        first.push_back(Timed([&game] { game.SetupLevel(0); }));
        again.push_back(Timed([&game] { game.SetupLevel(0); }));
        after.push_back(Timed([&game] { game.Update(); }));
    }
    // The slowest of the rounds.
    state.counters["first_s"] = std::max_element(first.begin(), first.end())->first;
    state.counters["first_cpu_s"] =
        std::max_element(first.begin(), first.end(), [](auto& a, auto& b) { return a.second < b.second; })->second;
    state.counters["again_s"] = std::max_element(again.begin(), again.end())->first;
    state.counters["again_cpu_s"] =
        std::max_element(again.begin(), again.end(), [](auto& a, auto& b) { return a.second < b.second; })->second;
    state.counters["frame_after_s"] = std::max_element(after.begin(), after.end())->first;
    state.counters["target_s"] = kSetupTargetSeconds;
}
BENCHMARK(BM_LongLevelSetup)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
