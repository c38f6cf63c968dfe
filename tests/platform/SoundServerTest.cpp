// The sound layer heard on a real server: the shipped effects and music played through the
// program's output to a private PulseAudio server, recorded from its sink and compared with
// their files sample for sample.
#include "ListeningServer.h"

#include "app/PreferenceTestSupport.h"
#include "common/CorePreferences.h"
#include "game/LocalSounds.h"
#include "platform/AudioOutput.h"
#include "platform/FolderItemExtension.h"
#include "platform/MoviePlayer.h"
#include "platform/PeakLimiter.h"

#include <gtest/gtest.h>

#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <csignal>
#include <functional>

namespace {

using RecordedSound::FindEveryWhole;

// Shared ground for the tests below: preferences, bundle folder and loaded effects. The server is
// not started here. Each test calls Listen or Server.Start itself, which lets a test run the
// output with no server first.
class SoundOnServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preference folders come before the preferences that are loaded, and TearDown drops
        // them only after the unload. The bundle folder is likewise set before LocalSounds is
        // initialised.
        prefs_ = std::make_unique<PreferenceFolders>();
        CorePreferences::Load();
        FolderItemExtension::SetBundleFolder(FolderItem(std::filesystem::path(TOLVANE_BINARY_DIR)));
        ASSERT_TRUE(LocalSounds::Initialize());
    }
    // GoogleTest runs this even when the assertion in SetUp has failed, so the unloading also has
    // to cope with sounds that were not all loaded.
    void TearDown() override
    {
        LocalSounds::Unload();
        CorePreferences::Unload();
        prefs_.reset();
    }

    // Plays an effect the way the game does and waits until it has been heard whole once more.
    void PlayAndHear(const SoundPtr& sound, const Samples& clip)
    {
        // Taken before the play, so that an earlier play of the same effect, already in the
        // recording, cannot satisfy the wait.
        const std::size_t from = listening.Recorder.Count();
        LocalSounds::PlayEffect(sound);
        EXPECT_TRUE(listening.Hears(clip, from)) << sound->File().Name().toStdString() << " was not heard whole";
    }

    ListeningServer listening;

private:
    std::unique_ptr<PreferenceFolders> prefs_;
};

// --- every effect, every time --------------------------------------------------------------

struct EffectCase {
    const char* Name;
    // Accessors instead of sounds, because the cases are built before any SetUp has initialised
    // LocalSounds. The test calls them at play time.
    std::vector<SoundPtr (*)()> Effects;  // played in turn
    int Plays;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.Name; }
};

class EveryEffect : public SoundOnServer, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EveryEffect, IsHeardWholeAtEveryPlay)
{
    QString why;
    ASSERT_TRUE(listening.Listen(&why)) << why.toStdString();
    const EffectCase& c = GetParam();
    // Counts plays per sound, since a case with several effects goes round them: 12 plays of the 7
    // drops give drops 1 to 5 two plays each and drops 6 and 7 one. The raw pointers are used
    // again after the loop, so LocalSounds must keep its sounds alive and hand out the same one
    // each time.
    std::map<const Sound*, int> plays;
    for (int play = 0; play < c.Plays; ++play) {
        const SoundPtr sound = c.Effects[std::size_t(play) % c.Effects.size()]();
        PlayAndHear(sound, sound->Clip()->Samples());
        ++plays[sound.get()];
    }
    const Samples recording = listening.Recorder.Samples();
    for (const auto& [sound, count] : plays) {
        // PlayAndHear waited for the samples of the loaded clip; this compares with the samples of
        // the shipped file, so a clip loaded differently from its file fails here.
        const Samples file = ListeningServer::ShippedSamples(QStringLiteral("Sounds/") + sound->File().Name());
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(FindEveryWhole(recording, file).size(), std::size_t(count))
            << sound->File().Name().toStdString() << ": each play heard whole, as in its file, once";
    }
    EXPECT_EQ(RecordedSound::ClippedSamples(recording), 0u);
}

const std::vector<SoundPtr (*)()> kDrops = {&LocalSounds::sndDrop1, &LocalSounds::sndDrop2, &LocalSounds::sndDrop3,
                                            &LocalSounds::sndDrop4, &LocalSounds::sndDrop5, &LocalSounds::sndDrop6,
                                            &LocalSounds::sndDrop7};

INSTANTIATE_TEST_SUITE_P(
    Effects, EveryEffect,
    ::testing::Values(EffectCase{"hover", {&LocalSounds::sndHover}, 12}, EffectCase{"drop", kDrops, 12},
                      EffectCase{"completedAllLevels", {&LocalSounds::sndCompletedAllLevels}, 3},
                      EffectCase{"death", {&LocalSounds::sndDeath}, 3},
                      EffectCase{"levelup", {&LocalSounds::sndLevelUp}, 3},
                      EffectCase{"respawn", {&LocalSounds::sndRespawn}, 3},
                      EffectCase{"smash", {&LocalSounds::sndSmash}, 3}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.Name); });

// --- overlaps -------------------------------------------------------------------------------

struct OverlapCase {
    const char* Name;
    // What plays first: a piece of "Music/" plays as the title music does, looping.
    const char* First;
    // Effects that start together while it sounds.
    std::vector<const char*> Later;
    friend void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.Name; }
};

// Each case starts one sound alone and lays the later ones over it, which gives a stretch before,
// during and after the overlap to check.
class Overlaps : public SoundOnServer, public ::testing::WithParamInterface<OverlapCase> {};

// The sounds added up without any limit, 32 bits wide: where the sum passes full scale is
// where a plain mix would clip.
std::vector<std::int32_t> WideSum(const std::vector<Samples>& sounds)
{
    std::size_t longest = 0;
    for (const Samples& sound : sounds)
        longest = std::max(longest, sound.size());
    std::vector<std::int32_t> sum(longest, 0);
    // Shorter sounds add nothing beyond their end. Four sounds at full scale add up to about
    // 131000, far inside 32 bits.
    for (const Samples& sound : sounds)
        for (std::size_t i = 0; i < sound.size(); ++i)
            sum[i] += sound[i];
    return sum;
}

// Reads silence outside the sound, before index 0 as well as past the end, so that sounds can be
// laid over each other at any offset without the callers checking bounds.
std::int32_t At(const Samples& sound, std::ptrdiff_t i)
{
    return i >= 0 && std::size_t(i) < sound.size() ? sound[std::size_t(i)] : 0;
}

std::int32_t At(const std::vector<std::int32_t>& sound, std::ptrdiff_t i)
{
    return i >= 0 && std::size_t(i) < sound.size() ? sound[std::size_t(i)] : 0;
}

// Where the later sounds began: the offset near the first difference at which what was heard,
// less the first sound, is most like them.
std::size_t LaterStart(const Samples& recording, const Samples& first, std::size_t firstAt,
                       const std::vector<std::int32_t>& later, std::size_t difference)
{
    // The first difference only lies near the start. Silent opening samples in the later sounds
    // make it late, and a limiter that turns the first sound down ahead of a peak makes it early.
    // So each start from 300 samples before it to 300 after it is tried, over a window of 4410
    // samples.
    constexpr std::size_t kWindow = 4410;
    constexpr std::ptrdiff_t kSearch = 300;
    std::size_t best = difference;
    double bestCorrelation = -1;
    for (std::ptrdiff_t shift = -kSearch; shift <= kSearch; ++shift) {
        const std::ptrdiff_t start = std::ptrdiff_t(difference) + shift;
        if (start < 0)
            continue;
        std::vector<double> residual;
        std::vector<double> expected;
        for (std::size_t i = 0; i < kWindow; ++i) {
            const std::ptrdiff_t at = start + std::ptrdiff_t(i);
            // What remains once the first sound is taken away at its own offset. At the right
            // start this resembles the later sounds, though the limiter's gain keeps it from
            // matching them exactly.
            residual.push_back(double(At(recording, at)) - At(first, at - std::ptrdiff_t(firstAt)));
            expected.push_back(At(later, std::ptrdiff_t(i)));
        }
        // Normalised, so an even turning down of the whole window does not count against a start.
        // Comparing sample for sample would find no match where the limiter is at work.
        const double correlation = RecordedSound::Correlation(residual, expected);
        if (correlation > bestCorrelation) {
            bestCorrelation = correlation;
            best = std::size_t(start);
        }
    }
    return best;
}

// Runs in three steps. The first sound is started and waited for, then the later ones start
// together over it. Next the recording gives the offsets: the opening places the first sound, the
// first departure from its file gives a rough place for the others, and LaterStart refines it.
// Last, the plain sum is rebuilt from the files at those offsets and compared with what was heard,
// during the overlap and after it.
TEST_P(Overlaps, MixWithoutClippingAndLeaveWhatPlaysAloneUntouched)
{
    QString why;
    ASSERT_TRUE(listening.Listen(&why)) << why.toStdString();
    const OverlapCase& c = GetParam();
    const QString firstPath = QString::fromLatin1(c.First);
    const Samples first = ListeningServer::ShippedSamples(firstPath);
    ASSERT_FALSE(first.empty());
    std::vector<Samples> later;
    std::vector<SoundPtr> effects;
    for (const char* path : c.Later) {
        later.push_back(ListeningServer::ShippedSamples(QString::fromLatin1(path)));
        effects.push_back(Sound::Open(FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR "/resources") / path)));
        ASSERT_NE(effects.back(), nullptr) << path;
    }
    const std::vector<std::int32_t> laterSum = WideSum(later);

    const std::size_t from = listening.Recorder.Count();
    MoviePlayer music;
    SoundPtr firstEffect;
    const FolderItem firstFile(std::filesystem::path(TOLVANE_SOURCE_DIR "/resources") / c.First);
    if (firstPath.startsWith(QStringLiteral("Music/"))) {
        music.SetLooping(true);
        music.SetMovie(firstFile);
        music.Play();
    } else {
        firstEffect = Sound::Open(firstFile);
        ASSERT_NE(firstEffect, nullptr);
        firstEffect->Play();
    }
    // Only the first 200 samples are waited for and searched. Waiting for the whole sound would
    // leave nothing to overlap, and the whole sound would not be found anyway, as the later ones
    // change it.
    const Samples opening(first.begin(), first.begin() + std::min<std::ptrdiff_t>(200, std::ptrdiff_t(first.size())));
    ASSERT_TRUE(listening.Hears(opening, from)) << "the first sound begins";
    for (const SoundPtr& effect : effects)
        effect->Play();
    // The recording must reach past the last stretch checked, which ends 11025 samples after the
    // gain has come back. The further 11025 below leave room for the later sounds to begin; past
    // the end of the recording At would give zeros and the comparison would fail.
    const std::size_t tail = PeakLimiter::kReleaseFrames + PeakLimiter::kLookahead + 11025;
    ASSERT_TRUE(listening.Records(laterSum.size() + tail + 11025, 10000));
    music.Stop();

    const Samples recording = listening.Recorder.Samples();
    const std::optional<std::size_t> firstAt = RecordedSound::FindWhole(recording, opening, from);
    ASSERT_TRUE(firstAt.has_value());
    // Compared with a single pass of the file, so for looping music the overlap and the check
    // after it have to fall within the first round. A one-shot sound may have ended by then, as At
    // gives silence there.
    const std::optional<std::size_t> difference = RecordedSound::FirstDifference(recording, first, *firstAt, 0);
    ASSERT_TRUE(difference.has_value()) << "the later sounds are heard";
    const std::size_t laterAt = LaterStart(recording, first, *firstAt, laterSum, *difference);

    std::vector<double> heard;
    std::vector<double> sum;
    std::int32_t loudestSum = 0;
    for (std::size_t i = 0; i < laterSum.size(); ++i) {
        const std::ptrdiff_t at = std::ptrdiff_t(laterAt + i);
        // The sample a mix without a limiter would give: 20000 from the first sound and 20000 from
        // the later ones make 40000, beyond the 32767 that 16 bits hold.
        const std::int32_t plain = At(first, at - std::ptrdiff_t(*firstAt)) + laterSum[i];
        loudestSum = std::max(loudestSum, std::abs(plain));
        heard.push_back(At(recording, at));
        sum.push_back(plain);
    }
    // Guards the choice of sounds. If their sum stayed within full scale, a plain mix would pass
    // the checks below as well.
    ASSERT_GT(loudestSum, 32767) << "the plain sum of these sounds passes full scale";
    EXPECT_EQ(RecordedSound::ClippedSamples(recording), 0u);
    EXPECT_GT(RecordedSound::Correlation(heard, sum), 0.95) << "what is heard is the sum, turned down smoothly";
    // The limiter may act up to kLookahead samples early, so the recording may leave the first
    // sound's file that long before laterAt, but no sooner.
    EXPECT_GE(*difference + PeakLimiter::kLookahead, laterAt) << "untouched until the overlap";
    // Once the later sounds have ended and the gain has come back, the first sounds as in its file.
    const std::size_t after = laterAt + laterSum.size() + PeakLimiter::kReleaseFrames + PeakLimiter::kLookahead;
    std::size_t differing = 0;
    // Counted instead of asserted sample by sample, so a failure reports one total and not
    // thousands of lines.
    for (std::size_t i = after; i < after + 11025; ++i)
        differing += At(recording, std::ptrdiff_t(i)) != At(first, std::ptrdiff_t(i) - std::ptrdiff_t(*firstAt)) ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "after the overlap";

}

INSTANTIATE_TEST_SUITE_P(
    Sounds, Overlaps,
    ::testing::Values(OverlapCase{"DeathOverTheMusic", "Music/lantern-waltz.wav", {"Sounds/death.wav"}},
                      OverlapCase{"DropOverASmash", "Sounds/smash.wav", {"Sounds/drop1.wav"}},
                      OverlapCase{"ACrashOverTheMusic",
                                  "Music/snowfall-march.wav",
                                  {"Sounds/death.wav", "Sounds/smash.wav", "Sounds/drop4.wav", "Sounds/levelup.wav"}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.Name); });

// --- a server that goes and comes back ----------------------------------------------------

// While no server answers: sounds still start and end on the game's time, unheard, and
// nothing waits for a server.
void PlayWithoutAServer(const SoundPtr& hover, MoviePlayer& music)
{
    // Waited for first, so that the plays below meet an output that already knows it has no
    // server.
    EXPECT_TRUE(ListeningServer::WaitFor([] { return !AudioOutput::Shared().IsConnected(); }, 2000))
        << "the output notices that the server has gone";
    for (int play = 0; play < 3; ++play)
        LocalSounds::PlayEffect(hover);
    // Left playing on return; a caller that needs the music gone from the recording has to stop
    // it.
    music.Play();
    EXPECT_TRUE(ListeningServer::WaitFor([&] { return !AudioOutput::Shared().Mixer().IsPlaying(hover.get()); }, 2000))
        << "an unheard effect ends on time";
}

class ServerRestart : public SoundOnServer, public ::testing::WithParamInterface<int> {};

// Hears one effect to show that the sound works, ends the server with the signal given, plays on
// without it and starts it again. The music must then return without a new Play, and the effects
// played in between must stay unheard.
TEST_P(ServerRestart, EffectsAndMusicPlayAgainWithinASecondOfTheServersReturn)
{
    QString why;
    ASSERT_TRUE(listening.Listen(&why)) << why.toStdString();
    const SoundPtr hover = LocalSounds::sndHover();
    const Samples hoverSamples = hover->Clip()->Samples();
    PlayAndHear(hover, hoverSamples);

    // The recorder takes its samples from this server, so it is stopped before the server goes.
    // Listen is called again once the server is back.
    listening.Recorder.Stop();
    listening.Server.End(GetParam());
    MoviePlayer music;
    music.SetLooping(true);
    music.SetMovie(FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR "/resources/Music/lantern-waltz.wav")));
    PlayWithoutAServer(hover, music);

    ASSERT_TRUE(listening.Server.Start(&why)) << why.toStdString();
    EXPECT_TRUE(ListeningServer::WaitFor([&] { return listening.Server.PlaybackStreams() > 0; }, 1000))
        << "the output is back on the server within a second";
    ASSERT_TRUE(listening.Listen(&why)) << why.toStdString();
    // The music comes back by itself, where its time has got to, sample for sample.
    ASSERT_TRUE(listening.Records(22050, 5000));
    const Samples music0 = ListeningServer::ShippedSamples(QStringLiteral("Music/lantern-waltz.wav"));
    const Samples heard = listening.Recorder.Samples();
    // A stretch of 2205 samples near the end of the recording, by when the music has had time to
    // return. It needs at least 4410 recorded samples, which the wait for 22050 above ensures.
    const Samples stretch(heard.end() - 4410, heard.end() - 2205);
    // Checked before the search, because an all-zero stretch could also match a silent passage of
    // the file.
    EXPECT_NE(RecordedSound::Peak(stretch), 0) << "the music is heard";
    EXPECT_TRUE(RecordedSound::FindWhole(music0, stretch).has_value()) << "the music is heard as in its file";
    music.Stop();
    // Lets the last of the music pass through the recording before the effect is played, which
    // must be heard sample for sample and so with nothing mixed in.
    ASSERT_TRUE(listening.Records(2205, 5000));

    const std::size_t from = listening.Recorder.Count();
    PlayAndHear(hover, hoverSamples);
    EXPECT_EQ(FindEveryWhole(listening.Recorder.Samples(), hoverSamples, from).size(), 1u)
        << "the effects played while there was no server are not heard late";
}

// SIGKILL cannot be caught and gives the server no chance to close its connections, while SIGTERM
// lets it shut down in order. The output has to recover from both.
INSTANTIATE_TEST_SUITE_P(Ending, ServerRestart, ::testing::Values(SIGKILL, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGKILL ? "Killed" : "ShutDown");
                         });

// --- what the music player reads --------------------------------------------------------------

struct PieceCase {
    const char* Name;
    // Puts something under the piece's name in the folder; returns what must outlive the play.
    std::function<std::shared_ptr<void>(const std::filesystem::path& piece)> Make;
    // What IsSounding must answer right after Play.
    bool Sounds;
    friend void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.Name; }
};

const std::filesystem::path kShippedPiece = TOLVANE_SOURCE_DIR "/resources/Music/lantern-waltz.wav";

// Only the pipe case returns an object; the others return an empty pointer. The test casts any
// pointer it gets to PipeWithoutWriter, so a new case that must keep something else alive needs
// that cast changed too.
const PieceCase kPieceCases[] = {
    {"TheShippedPiece",
     [](const std::filesystem::path& piece) {
         std::filesystem::copy_file(kShippedPiece, piece);
         return std::shared_ptr<void>();
     },
     true},
    // Well over the size a piece may have: the shipped piece, then a hole up to 129 MB.
    {"AHugeFile",
     [](const std::filesystem::path& piece) {
         std::filesystem::copy_file(kShippedPiece, piece);
         // Growing the file leaves its header and samples as they were, so only its size can be
         // the reason for refusing it. The added part reads as zeros and, where the file system
         // supports holes, takes up hardly any disk space.
         std::filesystem::resize_file(piece, 129LL * 1024 * 1024);
         return std::shared_ptr<void>();
     },
     false},
    {"ALinkToAPiece",
     [](const std::filesystem::path& piece) {
         // The target is the piece that plays in the first case, so a refusal here is due to the
         // link alone.
         std::filesystem::create_symlink(kShippedPiece, piece);
         return std::shared_ptr<void>();
     },
     false},
    {"ANamedPipe",
     [](const std::filesystem::path& piece) { return std::make_shared<PipeWithoutWriter>(piece); }, false},
};

class MusicFile : public SoundOnServer, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(MusicFile, IsPlayedOnlyFromARegularFileWithinItsSize)
{
    QString why;
    ASSERT_TRUE(listening.Listen(&why)) << why.toStdString();
    TempDir dir;
    const std::filesystem::path piece = dir.Path() / "piece.wav";
    // Held to the end of the test, so the pipe is still there while the player opens it and when
    // it is asked whether a reader waited.
    const std::shared_ptr<void> keep = GetParam().Make(piece);
    MoviePlayer music;
    music.SetMovie(FolderItem(piece));
    music.Play();
    EXPECT_EQ(music.IsSounding(), GetParam().Sounds);
    if (auto* pipe = static_cast<PipeWithoutWriter*>(keep.get())) {
        EXPECT_FALSE(pipe->ReaderWaited()) << "the player waited at the pipe";
    }
    music.Stop();
}

INSTANTIATE_TEST_SUITE_P(Pieces, MusicFile, ::testing::ValuesIn(kPieceCases),
                         [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.Name); });

TEST_F(SoundOnServer, AServerThatComesAfterTheProgramIsFoundWithinASecond)
{
    // In a program of its own (as each test runs) the output starts here with no server at all.
    PrivatePulseServer::Address();
    AudioOutput::Shared().Start();
    const SoundPtr hover = LocalSounds::sndHover();
    // No movie is set, so this player has no piece to mix in, and the effect below can be matched
    // sample for sample without stopping it first.
    MoviePlayer music;
    PlayWithoutAServer(hover, music);

    QString why;
    ASSERT_TRUE(listening.Server.Start(&why)) << why.toStdString();
    EXPECT_TRUE(ListeningServer::WaitFor([&] { return listening.Server.PlaybackStreams() > 0; }, 1000))
        << "the output is on the server within a second";
    ASSERT_TRUE(listening.Listen(&why)) << why.toStdString();
    const std::size_t from = listening.Recorder.Count();
    PlayAndHear(hover, hover->Clip()->Samples());
    // Exactly one: the three plays made before the server came must not turn up in the recording.
    EXPECT_EQ(FindEveryWhole(listening.Recorder.Samples(), hover->Clip()->Samples(), from).size(), 1u);
}

}  // namespace
