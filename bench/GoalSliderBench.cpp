// What a drag of the preferences window's goal slider costs the GUI thread.
//
// BM_GoalSliderDrag: the General page of a real preferences window over a preference store in
// a folder of its own on the disk; the slider is moved from 20 to 100 one value at a time, as a
// drag does (81 values, each stored the moment it is reached). The time is the GUI thread's,
// from the first value to the last; between drags the store is brought to the disk, so that
// every drag starts from a written file. Target: under 1 ms a step.
//
// BM_GoalSliderDragWaitingForTheDisk: the same drag with the store written and synchronised
// with the disk after every step, for comparison: what a drag costs when the GUI thread waits
// for each write.
#include "BenchMain.h"
#include "common/CorePreferences.h"
#include "platform/PreferenceBackend.h"
#include "prefs/wndPreferences.h"

#include <QApplication>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kFirstGoal = 20;
constexpr int kLastGoal = 100;
constexpr int kSteps = kLastGoal - kFirstGoal + 1;
constexpr double kTargetMsPerStep = 1.0;

void Drag(QSlider& slider, bool waitForTheDisk)
{
    for (int goal = kFirstGoal; goal <= kLastGoal; ++goal) {
        slider.setValue(goal);
        if (waitForTheDisk)
            CorePreferences::Synchronize();
    }
}

void DragTheGoal(benchmark::State& state, bool waitForTheDisk)
{
    std::unique_ptr<wndPreferences> window(wndPreferences::Make());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->ConfigureControls();
    QSlider& slider = *window->sldGoal();
    for (auto _ : state) {
        state.PauseTiming();
        // Each drag starts from the other end, with everything before it on the disk.
        slider.setValue(kLastGoal);
        CorePreferences::Synchronize();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        Drag(slider, waitForTheDisk);
    }
    CorePreferences::Synchronize();
    state.counters["steps"] = kSteps;
}

void BM_GoalSliderDrag(benchmark::State& state)
{
    DragTheGoal(state, false);
}
BENCHMARK(BM_GoalSliderDrag)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_GoalSliderDragWaitingForTheDisk(benchmark::State& state)
{
    DragTheGoal(state, true);
}
BENCHMARK(BM_GoalSliderDragWaitingForTheDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The console output, then each drag's cost a step beside the target.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const double msPerDrag = run.real_accumulated_time / double(run.iterations) * 1e3;
            msPerDrag_[run.benchmark_name()] = msPerDrag;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGoal slider dragged from %d to %d (%d stored values), GUI thread (target: under %.1f ms a step)\n",
                    kFirstGoal, kLastGoal, kSteps, kTargetMsPerStep);
        std::printf("%-64s %12s %12s %10s\n", "benchmark", "ms a drag", "ms a step", "target");
        for (const auto& [name, msPerDrag] : msPerDrag_) {
            const double msPerStep = msPerDrag / kSteps;
            const bool measured = name.find("WaitingForTheDisk") == std::string::npos;
            std::printf("%-64s %12.3f %12.4f %10s\n", name.c_str(), msPerDrag, msPerStep,
                        !measured ? "(compare)" : msPerStep < kTargetMsPerStep ? "ok" : "OVER");
        }
    }

private:
    std::map<std::string, double> msPerDrag_;
};

}  // namespace

int main(int argc, char** argv)
{
    // The window is built but never shown: no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BenchMain::UseBuildTreeAsBundle();
    // A store of its own on the disk the user's files are on, removed at the end.
    std::string folder = (std::filesystem::temp_directory_path() / "tolvane-goal-slider-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return 1;
    PreferenceBackend::UseFolders(QString::fromStdString(folder + "/user"), QString::fromStdString(folder + "/all"));
    CorePreferences::Load();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    CorePreferences::Unload();
    PreferenceBackend::UseFolders(PreferenceBackend::DefaultUserFolder(), PreferenceBackend::DefaultAllUsersFolder());
    std::filesystem::remove_all(folder);
    return 0;
}
