/*
 * Checks that the shipped sound effects and tunes are real 16-bit PCM WAVE files of a fitting
 * length that can be heard without clipping. Each file goes through ReadWholeFile into ParseWav,
 * and ExpectAudible then measures the decoded samples. A file that can't be read arrives as empty
 * bytes and is refused by the parser, so a missing sound fails the same assertion as a broken one.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
    // Samples of all channels lie in one list, so 44100 samples in 2 channels at a rate of 22050
    // last one second.
    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

// Reads a RIFF WAVE file of 16-bit PCM, walking its chunks; nullopt for anything else.
std::optional<Wav> ParseWav(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    // Little-endian fields, 0 past the end of the bytes.
    auto byte = [&](qsizetype at) -> quint32 { return at < bytes.size() ? static_cast<uchar>(bytes[at]) : 0u; };
    // The low byte comes first: 0x22 then 0x56 gives 0x5622, which is 22050.
    auto u16 = [&](qsizetype at) -> quint32 { return byte(at) | byte(at + 1) << 8; };
    auto u32 = [&](qsizetype at) -> quint32 { return u16(at) | u16(at + 2) << 16; };
    Wav wav;
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than are left means a cut-off file, so the whole file is
        // refused.
        if (body + size > bytes.size())
            return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || u16(body) != 1)
                return std::nullopt;
            wav.channels = u16(body + 2);
            wav.rate = static_cast<int>(u32(body + 4));
            wav.bits = u16(body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The samples can't be read before their format is known, so a data chunk ahead of the
            // format chunk is refused.
            if (!haveFormat || wav.bits != 16)
                return std::nullopt;
            // An odd last byte is left out, as it is only half a sample.
            for (qsizetype i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(u16(body + i)));
        }
        // Chunks are padded to an even length that their size field leaves out: a size of 5 moves
        // on by 6.
        at = body + size + (size & 1);
    }
    if (!haveFormat || wav.samples.empty() || wav.channels < 1)
        return std::nullopt;
    return wav;
}

void ExpectAudible(const Wav& wav)
{
    int peak = 0;
    double energy = 0;
    int clipped = 0;
    for (std::int16_t s : wav.samples) {
        // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        energy += static_cast<double>(s) * s;
        if (s == 32767 || s == -32768)
            ++clipped;
    }
    // The root mean square tells steady sound from a single click, which could pass the peak check
    // alone.
    const double rms = std::sqrt(energy / wav.samples.size());
    EXPECT_GT(peak, 8000) << "too quiet to hear";
    EXPECT_GT(rms, 300) << "nearly silent";
    EXPECT_EQ(clipped, 0) << "clipped";
}

}  // namespace

TEST(SoundFiles, TheThirteenEffectsAreShortAudibleWavs)
{
    const char* effects[] = {"completedAllLevels", "death", "drop1", "drop2", "drop3",  "drop4",  "drop5",
                             "drop6",              "drop7", "hover", "levelup", "respawn", "smash"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        const auto wav = ParseWav(ReadWholeFile(ResourcesFolder() / "Sounds" / (std::string(name) + ".wav")));
        ASSERT_TRUE(wav.has_value());
        EXPECT_TRUE(wav->rate == 22050 || wav->rate == 44100);
        EXPECT_GE(wav->Seconds(), 0.05);
        EXPECT_LE(wav->Seconds(), 3.0);
        ExpectAudible(*wav);
    }
}

TEST(SoundFiles, TheSevenDropSoundsDiffer)
{
    std::vector<std::vector<std::int16_t>> drops;
    for (int i = 1; i <= 7; ++i) {
        const auto wav = ParseWav(ReadWholeFile(ResourcesFolder() / "Sounds" / ("drop" + std::to_string(i) + ".wav")));
        ASSERT_TRUE(wav.has_value());
        drops.push_back(wav->samples);
    }
    // Starting at a + 1 compares each pair once, 21 pairs for 7 sounds.
    for (size_t a = 0; a < drops.size(); ++a)
        for (size_t b = a + 1; b < drops.size(); ++b)
            EXPECT_NE(drops[a], drops[b]) << "drop" << a + 1 << " and drop" << b + 1;
}

TEST(SoundFiles, TheMusicFolderHoldsAtLeastTwoTunes)
{
    int tunes = 0;
    for (const auto& entry : fs::directory_iterator(ResourcesFolder() / "Music")) {
        SCOPED_TRACE(entry.path().filename().string());
        ASSERT_TRUE(entry.is_regular_file());
        const auto wav = ParseWav(ReadWholeFile(entry.path()));
        ASSERT_TRUE(wav.has_value());
        EXPECT_GE(wav->Seconds(), 30.0);
        EXPECT_LE(wav->Seconds(), 60.0);
        // The limit is 3145728 bytes. A minute of mono at 22050 takes about 2.6 million and fits;
        // at 44100 it would not.
        EXPECT_LE(fs::file_size(entry.path()), 3u * 1024 * 1024);
        ExpectAudible(*wav);
        ++tunes;
    }
    EXPECT_GE(tunes, 2);
}

TEST(SoundFiles, AFileThatIsNoWavIsRejected)
{
    EXPECT_FALSE(ParseWav(QByteArray("just some text, not a sound")).has_value());
    QByteArray truncated = ReadWholeFile(ResourcesFolder() / "Sounds" / "hover.wav");
    // Makes sure the cut to 60 bytes really removes something, and that the file was read at all.
    ASSERT_GT(truncated.size(), 100);
    truncated.truncate(60);
    EXPECT_FALSE(ParseWav(truncated).has_value());
}
