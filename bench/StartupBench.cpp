// From exec to the first pixel on the screen: the real program (bin/tolvane, its title window)
// against a yardstick, bench_raster_window (FullScreenRasterWindow.cpp: one full-screen raster
// Qt window that paints a filled rectangle on black). Each start runs on one X display of the
// benchmark's own (Xvfb with openbox) of the size given, in a fresh home folder; a probe reads
// the screen (the root window, through shared memory, every 1.5 ms) from the moment before
// the process is spawned until any pixel differs from the screen before it. The two programs
// start in turn, the first of each pair changing from pair to pair, for kPairs pairs; the
// medians and their ratio are printed beside the target (at most 1.4 times the yardstick).
// For the program, the time until its title picture shows in the middle of the screen is
// printed as well: the first frame it draws should already be the whole title window.
//
// BM_StartupToFirstPixel/<width>/<height>: the screen's size.
#include "BenchMain.h"
#include "ProgramProcess.h"
#include "ScreenProbe.h"
#include "support/PrivateDisplay.h"
#include "windows/StageGeometry.h"

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPairs = 9;
constexpr double kTargetRatio = 1.4;
constexpr double kStartLimitSeconds = 30;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Whether the screen of the probe's last look shows the title picture under the stage.
bool TitleShown(const ScreenProbe& probe, const QImage& title, QSize screen)
{
    const QPoint stage = StageGeometry::CentredOrigin(screen, StageGeometry::kStageSize);
    for (const QPoint at : {QPoint(400, 300), QPoint(100, 450), QPoint(700, 100), QPoint(30, 30)})
        if (probe.Pixel(stage.x() + at.x(), stage.y() + at.y()) != (title.pixel(at) & 0xFFFFFFu))
            return false;
    return true;
}

struct Start {
    double firstPixelMs = -1;
    double titleMs = -1;
};

// One start of the executable: the time to its first pixel (and to the title picture, when
// one is given), then the process killed and the screen back as before.
Start Measure(const PrivateDisplay& display, ScreenProbe& probe, const QString& executable, const QImage* title,
              QSize screen)
{
    Start result;
    ProgramProcess process(display.Name(), executable);
    if (!probe.WaitForReference(10))
        return result;
    const double spawned = ScreenProbe::Now();
    if (!process.Start())
        return result;
    const double first = probe.WaitForChange(spawned, kStartLimitSeconds);
    if (first < 0)
        return result;
    result.firstPixelMs = (first - spawned) * 1e3;
    if (title) {
        while (ScreenProbe::Now() - spawned < kStartLimitSeconds) {
            const double look = ScreenProbe::Now();
            probe.Changed();
            if (TitleShown(probe, *title, screen)) {
                result.titleMs = (look - spawned) * 1e3;
                break;
            }
        }
    }
    process.Stop();
    return result;
}

void BM_StartupToFirstPixel(benchmark::State& state)
{
    const QSize screen(int(state.range(0)), int(state.range(1)));
    const QString bin = ProgramProcess::BinFolder();
    const QImage title =
        QImage(bin + QStringLiteral("/../Resources/picTitle.jpg")).convertToFormat(QImage::Format_RGB32);
    for (auto _ : state) {
        PrivateDisplay display(screen);
        if (!display.Up()) {
            state.SkipWithError(display.Problem().toStdString().c_str());
            return;
        }
        ScreenProbe probe(display.Name());
        if (!probe.Up() || title.isNull()) {
            state.SkipWithError("the screen cannot be read, or the title picture is missing");
            return;
        }
        probe.TakeReference();
        std::vector<double> program, yardstick, titles;
        for (int pair = 0; pair < kPairs; ++pair) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool programTurn = (pair + turn) % 2 == 0;
                const Start start = programTurn
                                        ? Measure(display, probe, bin + QStringLiteral("/tolvane"), &title, screen)
                                        : Measure(display, probe, bin + QStringLiteral("/bench_raster_window"), nullptr,
                                                  screen);
                if (start.firstPixelMs < 0 || (programTurn && start.titleMs < 0)) {
                    state.SkipWithError(programTurn ? "the program showed no title window"
                                                    : "the yardstick window did not show");
                    return;
                }
                (programTurn ? program : yardstick).push_back(start.firstPixelMs);
                if (programTurn)
                    titles.push_back(start.titleMs);
            }
        }
        const double p = Median(program), y = Median(yardstick), ratio = p / y;
        state.counters["program_first_pixel_ms"] = p;
        state.counters["yardstick_first_pixel_ms"] = y;
        state.counters["ratio"] = ratio;
        state.counters["target_ratio"] = kTargetRatio;
        std::printf("%d x %d, %d starts each, medians: the program's first pixel %.0f ms (its title picture %.0f ms), "
                    "a full-screen raster Qt window's %.0f ms: %.2fx (target <= %.1fx: %s)\n",
                    screen.width(), screen.height(), kPairs, p, Median(titles), y, ratio, kTargetRatio,
                    ratio <= kTargetRatio ? "met" : "MISSED");
        std::fflush(stdout);
        state.SetIterationTime(p / 1e3);
    }
}
BENCHMARK(BM_StartupToFirstPixel)
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return BenchMain::RunBenchmarks(argc, argv);
}
