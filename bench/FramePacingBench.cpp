// Frame pacing of a game in play, on a real X display (run under xvfb-run).
//
// BM_FramePacing: the game window full screen, the shipped level set loaded, the densest level
// (the most sprites) started and its title dismissed with Return, then 600 frames of play while
// the sleigh steers left and right and drops a present every 15 frames. The sleigh is kept
// invulnerable (bGodMode) so that the planes cannot end the game in the middle of the
// measurement. Reported: the frame intervals (mean, 1st and 99th percentile, the share within
// 33 ± 4 ms; target at least 99 %), the CPU time per frame of the whole process (Mesa's
// rendering threads included) and of the main thread, and the peak resident memory (target
// below 180 MB; a bare Qt window with a Mesa context takes about 110 MB).
#include "BenchMain.h"
#include "GameInPlay.h"
#include "app/App.h"
#include "common/CorePreferences.h"
#include "game/LocalSounds.h"
#include "app/ProgramEntry.h"
#include "app/Wiring.h"
#include "common/GlobalMethods.h"
#include "game/TolvaneSS.h"
#include "platform/Random.h"
#include "sprites/private_sprite_timer.h"
#include "support/PrivateHome.h"
#include "windows/wndGame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kFrames = 600;
constexpr double kTargetMs = 33.0;
constexpr double kToleranceMs = 4.0;

double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The shipped level with the most sprites: every cell is one, and every plane.
int DensestLevel(const TolvaneSS& surface)
{
    int densest = 0;
    qsizetype most = -1;
    for (int i = 0; i < surface.Levels().size(); ++i) {
        const qsizetype count = surface.Levels()[i].Lines.size() * 16 + surface.Levels()[i].Enemies.size();
        if (count > most) {
            most = count;
            densest = i;
        }
    }
    return densest;
}

// Notes the moment each tick of the frame clock arrives, before the frame runs.
class TickWatch : public QObject {
public:
    explicit TickWatch(QElapsedTimer& clock) : clock_(clock) {}
    std::vector<double> at;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            at.push_back(double(clock_.nsecsElapsed()) / 1e6);
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer& clock_;
};

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size() - 1) + 0.5))];
}

void BM_FramePacing(benchmark::State& state)
{
    for (auto _ : state) {
        const GameInPlay game(DensestLevel, 200);
        if (!game.Failure().isEmpty()) {
            state.SkipWithError(game.Failure().toStdString().c_str());
            return;
        }
        TolvaneSS* surface = game.Surface();

        std::vector<double> intervals;
        std::vector<double> mainCpu;
        intervals.reserve(kFrames);
        QElapsedTimer clock;
        bool started = false;
        double lastMainCpu = 0;
        int frame = 0;
        double processCpuStart = 0;
        QEventLoop loop;
        TickWatch ticks(clock);
        surface->FrameClock()->installEventFilter(&ticks);
        // Runs after the surface's own frame on every tick of its frame clock.
        QObject::connect(surface->FrameClock(), &QTimer::timeout, &loop, [&] {
            const double cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            if (ticks.at.size() >= 2)
                intervals.push_back(ticks.at[ticks.at.size() - 1] - ticks.at[ticks.at.size() - 2]);
            if (started)
                mainCpu.push_back((cpu - lastMainCpu) * 1000.0);
            else
                processCpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            started = true;
            lastMainCpu = cpu;
            surface->bGodMode = 1000000;
            ++frame;
            // Steering and drops, as a player's hands would.
            const int phase = frame % 60;
            if (phase == 0)
                GameInPlay::Key(surface, Qt::Key_Left, true);
            if (phase == 25)
                GameInPlay::Key(surface, Qt::Key_Left, false);
            if (phase == 30)
                GameInPlay::Key(surface, Qt::Key_Right, true);
            if (phase == 55)
                GameInPlay::Key(surface, Qt::Key_Right, false);
            if (frame % 15 == 0)
                GameInPlay::Key(surface, Qt::Key_Space, true);
            if (frame % 15 == 2)
                GameInPlay::Key(surface, Qt::Key_Space, false);
            if (int(intervals.size()) >= kFrames || !surface->isRunning)
                loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        clock.start();
        loop.exec();
        const double processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart;
        surface->FrameClock()->removeEventFilter(&ticks);
        const bool completed = int(intervals.size()) >= kFrames;
        if (surface->isRunning)
            surface->EndGame(true, QString());
        if (!completed) {
            state.SkipWithError("the game stopped before 600 frames");
            return;
        }

        const auto within = std::count_if(intervals.begin(), intervals.end(), [](double ms) {
            return ms >= kTargetMs - kToleranceMs && ms <= kTargetMs + kToleranceMs;
        });
        double sum = 0;
        for (double ms : intervals)
            sum += ms;
        double mainSum = 0;
        for (double ms : mainCpu)
            mainSum += ms;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["frames"] = double(intervals.size());
        state.counters["interval_mean_ms"] = sum / double(intervals.size());
        state.counters["interval_p1_ms"] = Percentile(intervals, 0.01);
        state.counters["interval_p99_ms"] = Percentile(intervals, 0.99);
        state.counters["interval_max_ms"] = *std::max_element(intervals.begin(), intervals.end());
        state.counters["within_33pm4_pct"] = 100.0 * double(within) / double(intervals.size());
        state.counters["cpu_process_ms_per_frame"] = processCpu * 1000.0 / double(intervals.size());
        state.counters["cpu_main_ms_per_frame"] = mainSum / double(mainCpu.size());
        state.counters["cpu_main_p99_ms"] = Percentile(mainCpu, 0.99);
        state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
        state.SetIterationTime(sum / 1000.0);
    }
}
BENCHMARK(BM_FramePacing)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // A folder of its own for the preferences, so that no run touches the user's.
    const std::filesystem::path home = MakePrivateHome("tolvane-bench");
    ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    class App app(argc, argv);
    Wiring::InstallApplicationServices(app);
    ProgramEntry::Prepare(app);
    CorePreferences::Load();
    // Effects are played as in the game; the machine may have no audio output.
    if (!LocalSounds::Initialize())
        return 1;
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(20261221));
    Wiring::InstallWindowServices();
    const int result = BenchMain::RunBenchmarks(argc, argv);
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return result;
}
