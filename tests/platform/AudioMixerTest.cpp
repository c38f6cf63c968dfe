/*
 * Pulls samples out of the mixer and compares them with what the clips should give, frame by
 * frame, then drives the limiter alone and last turns small hand-built wave files into clips. A
 * voice is known by the address of a local variable, whose value plays no part. What is mixed
 * comes out kLookahead frames late, which Heard cuts off so that an index in the output matches
 * the index in the sound.
 */
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/PeakLimiter.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>

namespace {

using Samples = std::vector<std::int16_t>;

AudioClipPtr Clip(Samples samples)
{
    return std::make_shared<const AudioClip>(std::move(samples));
}

// A tone that starts and ends at zero, as the program's sounds do.
Samples Tone(std::size_t frames, double amplitude, double period)
{
    Samples out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * double(i) / period)));
    return out;
}

// What the mixer gives over frames, asked for in uneven blocks as a server asks.
Samples MixFor(AudioMixer& mixer, std::size_t frames)
{
    Samples out(frames);
    std::size_t at = 0;
    for (int block = 37; at < frames; block = block * 7 % 223 + 1) {
        const std::size_t n = std::min(frames - at, std::size_t(block));
        mixer.Mix(out.data() + at, int(n));
        at += n;
    }
    return out;
}

// The mixer's output starts the limiter's look-ahead late.
Samples Heard(const Samples& out)
{
    return Samples(out.begin() + PeakLimiter::kLookahead, out.end());
}

// Widened to int first, so -32768 counts as 32768; no samples give 0.
int Peak(const Samples& samples)
{
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(AudioMixer, ASoundAloneComesOutSampleForSampleAndThenSilence)
{
    const Samples tone = Tone(3000, 27852, 50.3);
    AudioMixer mixer;
    int key = 0;
    mixer.Start(&key, Clip(tone), false);
    EXPECT_TRUE(mixer.IsPlaying(&key));
    const Samples heard = Heard(MixFor(mixer, 4000));
    EXPECT_EQ(Samples(heard.begin(), heard.begin() + 3000), tone);
    EXPECT_EQ(Peak(Samples(heard.begin() + 3000, heard.end())), 0);
    EXPECT_FALSE(mixer.IsPlaying(&key));
}

TEST(AudioMixer, ALoopRunsFromItsLastSampleStraightIntoItsFirst)
{
    // 1000 frames hold 8 whole periods of 125, so the end meets the start; output frame 1000 has
    // to be tone[0] again.
    const Samples tone = Tone(1000, 20000, 125);
    AudioMixer mixer;
    int key = 0;
    mixer.Start(&key, Clip(tone), true);
    EXPECT_TRUE(mixer.IsLooping(&key));
    const Samples heard = Heard(MixFor(mixer, 5000 + PeakLimiter::kLookahead));
    for (std::size_t i = 0; i < 5000; ++i)
        ASSERT_EQ(heard[i], tone[i % tone.size()]) << "at " << i;
    // A further 1000 frames are a whole round, so they reach the end of the clip from any
    // position.
    mixer.SetLooping(&key, false);
    MixFor(mixer, 1000);
    EXPECT_FALSE(mixer.IsPlaying(&key)) << "the last round ends it";
}

TEST(AudioMixer, OverlapsStayUnderTheCeilingWhileEachPartSoundsAloneUntouched)
{
    // Frame 8000 falls on a whole period of 100, so the effect starts in phase with the music and
    // the peaks add up: 2 * 27852 = 55704. The effect covers frames 8000 to 11999, and 8000 +
    // 14050 frames take in all 22050 of the music.
    const Samples music = Tone(22050, 27852, 100);
    const Samples effect = Tone(4000, 27852, 100);
    AudioMixer mixer;
    int musicKey = 0;
    int effectKey = 0;
    mixer.Start(&musicKey, Clip(music), false);
    Samples out = MixFor(mixer, 8000);
    mixer.Start(&effectKey, Clip(effect), false);
    const Samples rest = MixFor(mixer, 14050 + PeakLimiter::kLookahead);
    out.insert(out.end(), rest.begin(), rest.end());
    const Samples heard = Heard(out);

    int peak = 0;
    std::size_t firstChanged = heard.size();
    std::size_t lastChanged = 0;
    for (std::size_t i = 0; i < music.size(); ++i) {
        peak = std::max(peak, std::abs(int(heard[i])));
        if (heard[i] != music[i]) {
            firstChanged = std::min(firstChanged, i);
            lastChanged = i;
        }
    }
    EXPECT_LE(peak, PeakLimiter::kCeiling) << "the doubled tone would reach 55704";
    // The gain may start down up to kLookahead frames before the effect, because the limiter sees
    // it coming by that much.
    EXPECT_GE(firstChanged + PeakLimiter::kLookahead, 8000u) << "the music is untouched before the effect";
    EXPECT_LE(lastChanged, 12000u + PeakLimiter::kReleaseFrames) << "and again once the gain is back";
    // The overlap is the sum turned down, not a different sound: in phase, about the ceiling.
    EXPECT_GT(Peak(Samples(heard.begin() + 9000, heard.begin() + 11000)), PeakLimiter::kCeiling * 9 / 10);
}

TEST(AudioMixer, PlayingAgainStartsOverWhileTheOldPlayFadesOut)
{
    // Two such tones add up to at most 20000, less than the 27852 that the first test expects to
    // pass unchanged, so exact equality can be asked for.
    const Samples tone = Tone(2000, 10000, 40);
    AudioMixer mixer;
    int key = 0;
    mixer.Start(&key, Clip(tone), false);
    Samples out = MixFor(mixer, 1000);
    mixer.Start(&key, Clip(tone), false);
    const Samples rest = MixFor(mixer, 3000);
    out.insert(out.end(), rest.begin(), rest.end());
    const Samples heard = Heard(out);
    // From the restart on: the new play plus the old one fading over 5 ms, then the new alone.
    for (std::size_t i = 0; i < 2000 - AudioMixer::kFadeFrames; ++i) {
        const std::size_t at = 1000 + AudioMixer::kFadeFrames + i;
        ASSERT_EQ(heard[at], tone[AudioMixer::kFadeFrames + i]) << "at " << at;
    }
    for (int i = 0; i < AudioMixer::kFadeFrames; ++i) {
        // The old play goes on from frame 1000 while its weight falls from full to 1 /
        // kFadeFrames. Multiplying comes before dividing, because in whole numbers the weight
        // alone would be 0 from the second frame on.
        const std::int32_t fading = tone[std::size_t(1000 + i)] * (AudioMixer::kFadeFrames - i) / AudioMixer::kFadeFrames;
        ASSERT_EQ(heard[std::size_t(1000 + i)], tone[std::size_t(i)] + fading) << "fading at " << i;
    }
}

TEST(AudioMixer, StopFadesOutInsteadOfBreakingOff)
{
    const Samples tone = Tone(10000, 20000, 64);
    AudioMixer mixer;
    int key = 0;
    mixer.Start(&key, Clip(tone), true);
    Samples out = MixFor(mixer, 500);
    mixer.Stop(&key);
    // The voice no longer counts as playing, though its fade is still to be mixed.
    EXPECT_FALSE(mixer.IsPlaying(&key));
    const Samples rest = MixFor(mixer, 500);
    out.insert(out.end(), rest.begin(), rest.end());
    const Samples heard = Heard(out);
    for (int i = 0; i < AudioMixer::kFadeFrames; ++i) {
        const std::int32_t fading = tone[std::size_t(500 + i)] * (AudioMixer::kFadeFrames - i) / AudioMixer::kFadeFrames;
        ASSERT_EQ(heard[std::size_t(500 + i)], fading) << i;
    }
    EXPECT_EQ(Peak(Samples(heard.begin() + 500 + AudioMixer::kFadeFrames, heard.end())), 0);
}

TEST(AudioMixer, TimeNobodyHearsIsNotMadeUpLater)
{
    const Samples tone = Tone(4000, 20000, 64);
    AudioMixer mixer;
    int key = 0;
    mixer.Start(&key, Clip(tone), false);
    mixer.Skip(1500);
    EXPECT_TRUE(mixer.IsPlaying(&key));
    const Samples heard = Heard(MixFor(mixer, 3000));
    // Skipping used up 1500 of the 4000 frames, so the sound is heard from frame 1500 and has 2500
    // left.
    EXPECT_EQ(Samples(heard.begin(), heard.begin() + 2500), Samples(tone.begin() + 1500, tone.end()));
    mixer.Skip(100);
    EXPECT_FALSE(mixer.IsPlaying(&key));
}

TEST(AudioMixer, TheOldestVoiceMakesRoomPastTheMost)
{
    AudioMixer mixer;
    // Sized once, so the addresses that serve as keys do not move; with one voice too many, the
    // first one started has to go.
    std::vector<int> keys(AudioMixer::kMostVoices + 1);
    for (int& key : keys)
        mixer.Start(&key, Clip(Tone(1000, 100, 10)), false);
    EXPECT_FALSE(mixer.IsPlaying(&keys.front()));
    EXPECT_TRUE(mixer.IsPlaying(&keys[1]));
    EXPECT_TRUE(mixer.IsPlaying(&keys.back()));
}

TEST(PeakLimiter, NoInputGetsPastTheCeilingAndTheGainNeverJumps)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> loud(-200000, 200000);
    PeakLimiter limiter;
    std::vector<std::int32_t> in;
    // Stretches of 1500 frames alternate between values up to 200000 and a twentieth of that,
    // 10000, so the gain has to fall and recover again and again.
    for (int i = 0; i < 20000; ++i)
        in.push_back(i % 3000 < 1500 ? loud(random) : loud(random) / 20);
    Samples out;
    for (std::int32_t s : in)
        out.push_back(limiter.Process(s));
    // Silence pushes the last kLookahead inputs out, so input i has its output at i + kLookahead.
    for (int i = 0; i < PeakLimiter::kLookahead; ++i)
        out.push_back(limiter.Process(0));
    // The gain is seen where the input is loud enough to show it; between two such samples it
    // may have moved by no more than a full glide over the look-ahead allows.
    std::optional<std::size_t> last;
    double lastGain = 1;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const std::int16_t o = out[i + PeakLimiter::kLookahead];
        ASSERT_LE(std::abs(int(o)), PeakLimiter::kCeiling) << i;
        // Below 1000 the rounding of the output to whole numbers would blur the gain; from there
        // on an error of one shifts it by at most 0.001, and the 0.002 below covers two gains.
        if (std::abs(in[i]) < 1000)
            continue;
        const double gain = double(o) / double(in[i]);
        ASSERT_GE(gain, 0.0) << "never turned over, at " << i;
        if (last) {
            const double allowed = double(i - *last) / PeakLimiter::kLookahead + 0.002;
            ASSERT_LE(std::abs(gain - lastGain), allowed) << "a smooth glide, at " << i;
        }
        last = i;
        lastGain = gain;
    }
}

// --- bringing files to the mixer's format ---------------------------------------------------

QByteArray Le(std::uint32_t v, int bytes)
{
    QByteArray b(bytes, '\0');
    // Lowest byte first, with anything above the asked bytes dropped: 0x123456 in 3 bytes is 56 34
    // 12.
    for (int i = 0; i < bytes; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray Wave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const QByteArray& data)
{
    // Bytes per frame over all channels: 2 channels of 16 bits give 4, and at 22050 Hz 88200 bytes
    // a second.
    const std::uint16_t align = std::uint16_t(channels * bits / 8);
    const QByteArray fmt = Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2);
    const QByteArray chunks = "fmt " + Le(16, 4) + fmt + "data" + Le(std::uint32_t(data.size()), 4) + data;
    return "RIFF" + Le(std::uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

QByteArray Float32(float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return Le(bits, 4);
}

struct ClipCase {
    const char* Name;
    QByteArray Bytes;
    Samples Expected;
};

TEST(AudioClip, EveryPlayableFormatBecomesOneChannelAtTheMixersRate)
{
    // The expected values follow from the bytes. In 8 bits 0xFF is (255 - 128) * 256 = 32512; in
    // 24 bits 0x123456 loses its lowest byte and is 0x1234 = 4660; 0.5f is 0.5 * 32768 = 16384;
    // the channels -1 and -3 average to -2. At 44100 Hz frames 0, 2 and 4 stay, without averaging.
    // At 11025 Hz a middle value goes between neighbours and nothing follows the last frame, so 3
    // become 5.
    const ClipCase cases[] = {
        {"16-bit, one channel, 22050 Hz: as it is", Wave(1, 1, 22050, 16, Le(0x7FFF, 2) + Le(0x8000, 2) + Le(5, 2)),
         {32767, -32768, 5}},
        {"16-bit, one channel, 22050 Hz: a last odd byte is no sample",
         Wave(1, 1, 22050, 16, Le(0xFFF9, 2) + Le(300, 2) + QByteArray("\x01", 1)), {-7, 300}},
        {"8-bit is unsigned", Wave(1, 1, 22050, 8, QByteArray("\x80\xFF\x00", 3)), {0, 32512, -32768}},
        {"24-bit keeps its upper 16 bits", Wave(1, 1, 22050, 24, Le(0x123456, 3) + Le(0xFFFF00, 3)), {4660, -1}},
        {"32-bit float", Wave(3, 1, 22050, 32, Float32(0.5f) + Float32(-1.0f)), {16384, -32768}},
        {"two channels are averaged", Wave(1, 2, 22050, 16, Le(1000, 2) + Le(3000, 2) + Le(0xFFFF, 2) + Le(0xFFFD, 2)),
         {2000, -2}},
        {"44100 Hz takes every other frame", Wave(1, 1, 44100, 16, Le(10, 2) + Le(20, 2) + Le(30, 2) + Le(40, 2) + Le(50, 2)),
         {10, 30, 50}},
        {"11025 Hz is interpolated", Wave(1, 1, 11025, 16, Le(0, 2) + Le(100, 2) + Le(300, 2)), {0, 50, 100, 200, 300}},
    };
    for (const ClipCase& c : cases) {
        const AudioClipPtr clip = AudioClip::FromWave(c.Bytes);
        ASSERT_NE(clip, nullptr) << c.Name;
        EXPECT_EQ(clip->Samples(), c.Expected) << c.Name;
    }
    // Bytes that are no wave file give null, not an empty clip.
    EXPECT_EQ(AudioClip::FromWave("This is not a sound at all, only words."), nullptr);
}

}  // namespace
