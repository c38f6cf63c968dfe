// The animation kit's frame tick.
//
// BM_TickOf100MoveTasks: one tick of the frame timer over 100 running move tasks, each on its
// own control of a shown window, every one of them getting a frame on the tick (the clock is
// moved a frame period between ticks, the worst case: with the real 10 ms timer a task gets a
// frame on every fourth tick). Budget: 1 % of the 10 ms timer period, 100 µs.
#include "BenchMain.h"
#include "animation/AKCore.h"
#include "animation/AKMoveTask.h"
#include "animation/AKTimer.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void BM_TickOf100MoveTasks(benchmark::State& state)
{
    ManualClock clock;
    clock.Set(1000000);
    ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; });
    QWidget window;
    window.resize(800, 600);
    std::vector<QWidget*> controls;
    for (int i = 0; i < 100; ++i) {
        auto* control = new QWidget(&window);
        control->setGeometry((i % 10) * 70, (i / 10) * 50, 60, 40);
        controls.push_back(control);
    }
    window.show();
    // Long enough never to finish here; every field changes, with a curve that needs the
    // math library (easeInOutElastic).
    for (int i = 0; i < 100; ++i)
        AKCore::Run(std::make_shared<AKMoveTask>(controls[std::size_t(i)],
                                                 AKCore::CreateRect(500 - i, 700 - i, 80, 90), 1e6, 24));
    AKTimer* timer = AKCore::AnimTimer();
    timer->Event_Action();
    for (auto _ : state) {
        clock.Advance(31250);
        timer->Event_Action();
    }
    state.counters["tasks"] = double(AKCore::Tasks().size());
    AKCore::Release();
    ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
}
BENCHMARK(BM_TickOf100MoveTasks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The controls are shown, but nothing is painted during a tick: no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return BenchMain::RunBenchmarks(argc, argv);
}
