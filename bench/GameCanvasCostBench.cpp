// What showing the game costs the whole process, on software rendering (Mesa's llvmpipe on an X
// display: run under xvfb-run with a screen of at least 1920 × 1080, for instance
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_game_canvas).
//
// BM_GameCanvasCost/<width>/<height>: the game window at that size, the last shipped level
// started and its title dismissed, then 600 frames of play (steering left and right, a present
// every 15 frames; the sleigh cannot crash, so the level runs to the end of the measurement).
// Each figure is printed beside its target: the process CPU time a frame (Mesa's rasteriser
// threads included; target below 20 ms) and the share of ticks 33 ± 4 ms apart (target at least
// 99 %). This driver's own memory says nothing of the program's: BM_ProgramMemory
// (ProgramMemoryBench.cpp) measures the program's own process.
//
// Beside them, the drawing against a yardstick measured in the same run: every quad the game
// draws in those frames is recorded (QuadRecorder, on the real GL) and a minimal GL window of
// the same size (QuadYardstick, a child process of this program) draws the same quads, frame
// by frame; the game's process CPU a frame is printed as a multiple of the yardstick's
// (target at most 0.6). A second line splits each figure into the drawing thread's own CPU
// (the frame's work, GL's front end, handing the frame to the X server) and the rest of the
// process, which on llvmpipe is its rasteriser threads shading the pixels.
#include "BenchMain.h"
#include "CpuClocks.h"
#include "QuadRecorder.h"
#include "QuadYardstick.h"
#include "app/App.h"
#include "app/ProgramEntry.h"
#include "app/Wiring.h"
#include "common/CorePreferences.h"
#include "common/GlobalMethods.h"
#include "game/LocalSounds.h"
#include "game/TolvaneSS.h"
#include "gl/GlServices.h"
#include "platform/Random.h"
#include "sprites/private_sprite_timer.h"
#include "support/ChangeServices.h"
#include "support/PrivateHome.h"
#include "windows/wndGame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kPlayedFrames = 600;
constexpr double kTickMs = 33.0;
constexpr double kTickSlackMs = 4.0;
constexpr double kCpuTargetMs = 20.0;
constexpr double kOnTimeTargetPct = 99.0;
constexpr double kYardstickTargetRatio = 0.6;
constexpr const char* kYardstickFlag = "--draw-quads-in-minimal-window";

void SendKey(QWidget* to, int key, QEvent::Type type)
{
    QKeyEvent press(type, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
}

// The player's hands over one frame: which key goes down or up on the frame of this number.
void PlayerHands(QWidget* surface, int frame)
{
    static const struct {
        int every, at, key;
        QEvent::Type type;
    } script[] = {{60, 0, Qt::Key_Left, QEvent::KeyPress},   {60, 25, Qt::Key_Left, QEvent::KeyRelease},
                  {60, 30, Qt::Key_Right, QEvent::KeyPress}, {60, 55, Qt::Key_Right, QEvent::KeyRelease},
                  {15, 0, Qt::Key_Space, QEvent::KeyPress},  {15, 2, Qt::Key_Space, QEvent::KeyRelease}};
    for (const auto& step : script)
        if (frame % step.every == step.at)
            SendKey(surface, step.key, step.type);
}

// The moments the frame clock's ticks arrive, taken before the frame they start runs.
class TickTimes : public QObject {
public:
    explicit TickTimes(const QElapsedTimer& since) : since_(since) {}
    std::vector<double> ms;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ms.push_back(double(since_.nsecsElapsed()) / 1e6);
        return QObject::eventFilter(target, event);
    }

private:
    const QElapsedTimer& since_;
};

struct PlayedFigures {
    double cpuMsPerFrame = 0;
    double ownThreadMsPerFrame = 0;
    double onTimePct = 0;
    double worstGapMs = 0;
    int gaps = 0;
};

PlayedFigures Figures(const std::vector<double>& ticks, double cpuMs, double ownThreadMs)
{
    PlayedFigures f;
    int onTime = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double gap = ticks[i] - ticks[i - 1];
        onTime += (gap >= kTickMs - kTickSlackMs && gap <= kTickMs + kTickSlackMs) ? 1 : 0;
        f.worstGapMs = std::max(f.worstGapMs, gap);
        ++f.gaps;
    }
    f.onTimePct = f.gaps ? 100.0 * onTime / f.gaps : 0;
    f.cpuMsPerFrame = f.gaps ? cpuMs / f.gaps : 0;
    f.ownThreadMsPerFrame = f.gaps ? ownThreadMs / f.gaps : 0;
    return f;
}

// Plays the surface's running level for the given number of frames and measures it.
PlayedFigures Play(TolvaneSS& surface, int frames, QuadRecorder& recorder)
{
    QElapsedTimer since;
    TickTimes ticks(since);
    QEventLoop loop;
    int frame = 0;
    double cpuAtFirstTick = 0;
    double threadAtFirstTick = 0;
    surface.FrameClock()->installEventFilter(&ticks);
    QObject::connect(surface.FrameClock(), &QTimer::timeout, &loop, [&] {
        if (frame == 0) {
            cpuAtFirstTick = CpuClocks::ProcessMs();
            threadAtFirstTick = CpuClocks::ThreadMs();
            recorder.recording = true;
        }
        recorder.NextFrame();
        surface.bGodMode = 1000000;
        PlayerHands(&surface, ++frame);
        if (frame > frames || !surface.isRunning)
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    since.start();
    loop.exec();
    const double cpuMs = CpuClocks::ProcessMs() - cpuAtFirstTick;
    const double threadMs = CpuClocks::ThreadMs() - threadAtFirstTick;
    recorder.recording = false;
    // The frame begun at the last tick was never drawn.
    if (!recorder.drawn.frames.empty())
        recorder.drawn.frames.pop_back();
    surface.FrameClock()->removeEventFilter(&ticks);
    return Figures(ticks.ms, cpuMs, threadMs);
}

// The yardstick's process CPU a frame and its drawing thread's share, drawing what the
// recorder holds in a window of the given size with the surface at (left, top); the process
// figure is negative when it could not run.
struct YardstickFigures {
    double cpuMs = -1;
    double ownThreadMs = -1;
};

YardstickFigures YardstickCpuMs(QuadRecorder& recorder, int width, int height, int left, int top)
{
    YardstickFigures figures;
    recorder.CollectTextures();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tolvane-drawn-quads-" + std::to_string(::getpid()) + ".bin"))
                                 .string();
    if (!recorder.drawn.Save(path))
        return figures;
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return figures;
    const std::string command = "'" + std::string(self, std::size_t(length)) + "' " + kYardstickFlag + " '" + path +
                                "' " + std::to_string(width) + ' ' + std::to_string(height) + ' ' +
                                std::to_string(left) + ' ' + std::to_string(top);
    if (std::FILE* child = ::popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, child)) {
            std::sscanf(line, "yardstick_cpu_ms_per_frame %lf", &figures.cpuMs);
            std::sscanf(line, "yardstick_thread_cpu_ms_per_frame %lf", &figures.ownThreadMs);
        }
        if (::pclose(child) != 0)
            figures.cpuMs = -1;
    }
    std::filesystem::remove(path);
    return figures;
}

void ReportYardstick(benchmark::State& state, const PlayedFigures& f, const DrawnQuads& drawn,
                     const YardstickFigures& yardstick, int width, int height)
{
    const double yardstickMs = yardstick.cpuMs;
    const double quads = drawn.frames.empty() ? 0 : double(drawn.QuadCount()) / double(drawn.frames.size());
    const double ratio = yardstickMs > 0 ? f.cpuMsPerFrame / yardstickMs : 0;
    state.counters["quads_per_frame"] = quads;
    state.counters["yardstick_cpu_ms_per_frame"] = yardstickMs;
    state.counters["cpu_ratio_to_yardstick"] = ratio;
    state.counters["cpu_ratio_target"] = kYardstickTargetRatio;
    std::printf("%d x %d, %zu frames of %.0f quads: process CPU %.2f ms a frame against %.2f ms of a minimal GL "
                "window drawing the same quads: %.2fx (target <= %.1fx: %s)\n",
                width, height, drawn.frames.size(), quads, f.cpuMsPerFrame, yardstickMs, ratio,
                kYardstickTargetRatio, yardstickMs > 0 && ratio <= kYardstickTargetRatio ? "met" : "MISSED");
    // Where the CPU goes: the drawing thread itself (the game's frame, GL's front end and the
    // hand-over of the frame) and the rest of the process, mostly the rasteriser's threads.
    state.counters["own_thread_cpu_ms_per_frame"] = f.ownThreadMsPerFrame;
    state.counters["yardstick_thread_cpu_ms_per_frame"] = yardstick.ownThreadMs;
    if (yardstick.ownThreadMs >= 0)
        std::printf("%d x %d, of that CPU a frame: drawing thread %.2f ms and other threads %.2f ms, against the "
                    "minimal GL window's %.2f ms and %.2f ms\n",
                    width, height, f.ownThreadMsPerFrame, f.cpuMsPerFrame - f.ownThreadMsPerFrame,
                    yardstick.ownThreadMs, yardstickMs - yardstick.ownThreadMs);
    std::fflush(stdout);
}

void Report(benchmark::State& state, const PlayedFigures& f, int width, int height)
{
    state.counters["cpu_ms_per_frame"] = f.cpuMsPerFrame;
    state.counters["cpu_target_ms"] = kCpuTargetMs;
    state.counters["on_time_pct"] = f.onTimePct;
    state.counters["on_time_target_pct"] = kOnTimeTargetPct;
    std::printf("%d x %d, %d frames: process CPU %.1f ms a frame (target < %.0f: %s), "
                "ticks within 33 +- 4 ms %.1f %% (target >= %.0f: %s; worst gap %.1f ms)\n",
                width, height, f.gaps, f.cpuMsPerFrame, kCpuTargetMs, f.cpuMsPerFrame < kCpuTargetMs ? "met" : "MISSED",
                f.onTimePct, kOnTimeTargetPct, f.onTimePct >= kOnTimeTargetPct ? "met" : "MISSED", f.worstGapMs);
    std::fflush(stdout);
}

void BM_GameCanvasCost(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    for (auto _ : state) {
        // Installed before the window exists, so that it sees every texture the game uploads.
        QuadRecorder recorder;
        ChangeServices<GlServices>([&](auto& services) { services.Gl = &recorder; });
        auto window = std::make_unique<wndGame>();
        window->Constructor();
        window->Show(true);
        window->setGeometry(0, 0, width, height);
        if (!QTest::qWaitForWindowExposed(window.get())) {
            state.SkipWithError("the game window did not appear");
            return;
        }
        TolvaneSS* surface = window->ssGame();
        surface->LoadSettings(true);
        surface->StartGame();
        if (!surface->isRunning || surface->Levels().isEmpty()) {
            state.SkipWithError("the game did not start");
            return;
        }
        surface->SetupLevel(std::int32_t(surface->Levels().size() - 1));
        SendKey(surface, Qt::Key_Return, QEvent::KeyPress);
        QTest::qWait(100);
        SendKey(surface, Qt::Key_Return, QEvent::KeyRelease);
        QTest::qWait(300);
        const PlayedFigures figures = Play(*surface, kPlayedFrames, recorder);
        recorder.drawn.surfaceWidth = surface->width();
        recorder.drawn.surfaceHeight = surface->height();
        const QPoint origin = surface->mapTo(window.get(), QPoint(0, 0));
        const QSize windowSize = window->size();
        if (surface->isRunning)
            surface->EndGame(true, QString());
        window.reset();
        QCoreApplication::processEvents();
        ChangeServices<GlServices>([&](auto& services) { services.Gl = nullptr; });
        if (figures.gaps < kPlayedFrames) {
            state.SkipWithError("the game stopped before its frames were played");
            return;
        }
        Report(state, figures, width, height);
        const YardstickFigures yardstick =
            YardstickCpuMs(recorder, windowSize.width(), windowSize.height(), origin.x(), origin.y());
        if (yardstick.cpuMs <= 0) {
            state.SkipWithError("the minimal GL window did not run");
            return;
        }
        ReportYardstick(state, figures, recorder.drawn, yardstick, windowSize.width(), windowSize.height());
        state.SetIterationTime(figures.cpuMsPerFrame / 1000.0);
    }
}
BENCHMARK(BM_GameCanvasCost)
    ->Args({1280, 1024})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The yardstick runs as a process of its own: no toolkit, no game.
    if (argc == 7 && std::strcmp(argv[1], kYardstickFlag) == 0)
        return QuadYardstick::Run(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                                  std::atoi(argv[6]));
    const std::filesystem::path home = MakePrivateHome("tolvane-bench");
    ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    // The figures are those of software rendering, whatever GPU the machine has.
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    class App app(argc, argv);
    Wiring::InstallApplicationServices(app);
    ProgramEntry::Prepare(app);
    CorePreferences::Load();
    if (!LocalSounds::Initialize())
        return 1;
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(20261227));
    Wiring::InstallWindowServices();
    const int result = BenchMain::RunBenchmarks(argc, argv);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
