// How soon a sound is heard after what makes it, on a real sound server: a private PulseAudio
// server with a null sink, recorded from its monitor (run under xvfb-run; pulseaudio and parec
// must be installed).
//
// BM_KeyToDropSound: a game in play, full screen, the longest shipped level; Space is pressed
// 24 times, each once the sounds before have ended, and each time the drop sound's first sample
// is found in the recording. Reported: the time from the key to that sample (median and maximum); it holds the
// wait for the next frame, which notices the key, and the way through the mixer to the server.
// BM_EffectToSound: the hover sound played 24 times straight from the program's effects, as a
// button's entry plays it: the time from the play to its first sample (median and maximum;
// target at most 50 ms).
#include "BenchMain.h"
#include "GameInPlay.h"
#include "app/App.h"
#include "app/ProgramEntry.h"
#include "app/Wiring.h"
#include "common/CorePreferences.h"
#include "common/GlobalMethods.h"
#include "game/LocalSounds.h"
#include "game/TolvaneSS.h"
#include "platform/ListeningServer.h"
#include "platform/Random.h"
#include "support/MessageRecorder.h"
#include "support/PrivateHome.h"
#include "windows/wndGame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

constexpr int kPresses = 24;

ListeningServer* gListening = nullptr;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The time column shows the median.
void Report(benchmark::State& state, std::vector<double> latencies, int asked)
{
    std::sort(latencies.begin(), latencies.end());
    state.counters["heard"] = double(latencies.size());
    state.counters["asked"] = double(asked);
    if (latencies.empty()) {
        state.SkipWithError("no sound was heard");
        return;
    }
    const double median = latencies[latencies.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = latencies.back();
    state.counters["min_ms"] = latencies.front();
    state.SetIterationTime(median / 1000.0);
}

// Where the first of the clips begins in the recording after from, found by its opening
// (18 ms: the beginning of a sound is heard alone even when the next follows soon).
std::optional<std::size_t> FirstOnset(const Samples& recording, const std::vector<Samples>& openings, std::size_t from)
{
    std::optional<std::size_t> first;
    for (const Samples& opening : openings)
        if (const std::optional<std::size_t> at = RecordedSound::FindWhole(recording, opening, from))
            first = first ? std::min(*first, *at) : *at;
    return first;
}

Samples Opening(const SoundPtr& sound)
{
    const Samples& all = sound->Clip()->Samples();
    return Samples(all.begin(), all.begin() + std::min<std::ptrdiff_t>(400, std::ptrdiff_t(all.size())));
}

// Waits until the last half second of the recording has been silent.
void WaitForQuiet()
{
    gListening->Records(11025, 5000);
    ListeningServer::WaitFor(
        [] {
            const Samples recording = gListening->Recorder.Samples();
            return recording.size() > 11025 && RecordedSound::Peak(recording, recording.size() - 11025) == 0;
        },
        10000);
}

// The level that lasts longest, of all but the last (whose end would end the game).
int LongestLevelBeforeTheLast(const TolvaneSS& surface)
{
    int longest = 0;
    for (int i = 0; i + 1 < surface.Levels().size(); ++i)
        if (surface.Levels()[i].Lines.size() > surface.Levels()[longest].Lines.size())
            longest = i;
    return longest;
}

void BM_KeyToDropSound(benchmark::State& state)
{
    const std::vector<Samples> drops = {Opening(LocalSounds::sndDrop1()), Opening(LocalSounds::sndDrop2()),
                                        Opening(LocalSounds::sndDrop3()), Opening(LocalSounds::sndDrop4()),
                                        Opening(LocalSounds::sndDrop5()), Opening(LocalSounds::sndDrop6()),
                                        Opening(LocalSounds::sndDrop7())};
    for (auto _ : state) {
        const GameInPlay game(LongestLevelBeforeTheLast, 500);
        if (!game.Failure().isEmpty()) {
            state.SkipWithError(game.Failure().toStdString().c_str());
            return;
        }
        TolvaneSS* surface = game.Surface();
        const int level = surface->currentLevel;
        std::vector<double> latencies;
        // Within the one level: its end passes to the next (the goal is 0) and stops the presses.
        for (int press = 0; press < kPresses && surface->isRunning && surface->currentLevel == level; ++press) {
            surface->bGodMode = 1000000;
            // Each drop starts alone: the sounds of the one before (its landing too) are over.
            WaitForQuiet();
            const std::size_t from = gListening->Recorder.Count();
            const Clock::time_point pressed = Clock::now();
            GameInPlay::Key(surface, Qt::Key_Space, true);
            std::optional<std::size_t> onset;
            ListeningServer::WaitFor(
                [&] { return (onset = FirstOnset(gListening->Recorder.Samples(), drops, from)).has_value(); }, 3000);
            // Held until the drop is heard; a second drop a frame later starts after the opening.
            GameInPlay::Key(surface, Qt::Key_Space, false);
            if (onset)
                latencies.push_back(Milliseconds(gListening->Recorder.PlayedAt(*onset) - pressed));
        }
        if (surface->isRunning)
            surface->EndGame(true, QString());
        Report(state, latencies, kPresses);
    }
}
BENCHMARK(BM_KeyToDropSound)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EffectToSound(benchmark::State& state)
{
    const SoundPtr hover = LocalSounds::sndHover();
    const std::vector<Samples> openings = {Opening(hover)};
    for (auto _ : state) {
        std::vector<double> latencies;
        for (int play = 0; play < kPresses; ++play) {
            WaitForQuiet();
            const std::size_t from = gListening->Recorder.Count();
            const Clock::time_point played = Clock::now();
            LocalSounds::PlayEffect(hover);
            std::optional<std::size_t> onset;
            ListeningServer::WaitFor(
                [&] { return (onset = FirstOnset(gListening->Recorder.Samples(), openings, from)).has_value(); }, 3000);
            if (onset)
                latencies.push_back(Milliseconds(gListening->Recorder.PlayedAt(*onset) - played));
        }
        Report(state, latencies, kPresses);
    }
}
BENCHMARK(BM_EffectToSound)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path home = MakePrivateHome("tolvane-bench");
    ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    class App app(argc, argv);
    Wiring::InstallApplicationServices(app);
    ProgramEntry::Prepare(app);
    BenchMain::UseBuildTreeAsBundle();
    CorePreferences::Load();
    CorePreferences::SetPrefsValue(QStringLiteral("MusicEnabled"), false, false);
    CorePreferences::SetPrefsValue(QStringLiteral("ScoreGoal"), 0.0, false);
    // Nothing the game would say interrupts the measurement.
    MessageRecorder messages;
    if (!LocalSounds::Initialize())
        return 1;
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(20261221));
    Wiring::InstallWindowServices();
    ListeningServer listening;
    QString why;
    if (!listening.Listen(&why)) {
        std::fprintf(stderr, "No sound server to measure with: %s\n", qPrintable(why));
        return 1;
    }
    gListening = &listening;
    const int result = BenchMain::RunBenchmarks(argc, argv);
    gListening = nullptr;
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return result;
}
