/*
 * Tests the sound effects from the bytes of a file up to playback. Small builders put together
 * wave files in memory, right and wrong, for WaveFile::ParseHeader; the later tests take the
 * shipped effects from the private bundle of a StartupEnvironment, some of them after damaging a
 * file there, and compare what LocalSounds then holds and logs. The damage has to be done before
 * LocalSounds::Initialize or ReadAhead runs, since these read the bundle.
 */
#include "StartupEnvironment.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "game/LocalSounds.h"
#include "platform/PlatformServices.h"
#include "platform/Sound.h"
#include "platform/WaveFile.h"
#include "support/ChangeServices.h"
#include "support/NonRegularFiles.h"

#include <QCoreApplication>
#include <QtEndian>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Wave files store numbers with the low byte first whatever the machine's own order, so 22050
// (0x5622) becomes 22 56 00 00.
QByteArray Le32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Le16(std::uint16_t v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Chunk(const QByteArray& id, const QByteArray& body)
{
    QByteArray chunk = id + Le32(std::uint32_t(body.size())) + body;
    // Chunks start at even offsets: the body "abc" gets the length 3 and one zero byte after it,
    // 12 bytes in all.
    if (body.size() % 2)
        chunk.append('\0');
    return chunk;
}

// The body has 16 bytes with two derived fields, bytes per second and bytes per frame. For one
// channel of 16 bits at 22050 these are 44100 and 2; for the 4-bit case the integer division makes
// the frame size 0.
QByteArray Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
                             Le16(channels * bits / 8) + Le16(bits));
}

QByteArray Riff(const QByteArray& chunks)
{
    // The 4 is the form name WAVE, which the outer length includes. A 24-byte format chunk and a
    // data chunk of 8 + 400 bytes give 436, in a file of 444 bytes.
    return "RIFF" + Le32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

const QByteArray kSamples(400, '\x10');

struct WaveCase {
    const char* name;
    QByteArray bytes;
    bool playable;
};

}  // namespace

TEST(WaveFile, HeaderDecidesWhetherTheFileIsPlayable)
{
    // Empty data is still playable, while a missing data chunk is not. The last case is put
    // together by hand, because Chunk would write the true length: its data claims 100000 bytes
    // and only 400 follow. The LIST case has an odd body, so a reader that forgets the padding
    // byte would look for the format one byte too early.
    const WaveCase cases[] = {
        {"16-bit PCM", Riff(Fmt(1, 1, 22050, 16) + Chunk("data", kSamples)), true},
        {"8-bit stereo PCM", Riff(Fmt(1, 2, 44100, 8) + Chunk("data", kSamples)), true},
        {"32-bit float", Riff(Fmt(3, 1, 48000, 32) + Chunk("data", kSamples)), true},
        {"odd-sized chunk before the format", Riff(Chunk("LIST", "abc") + Fmt(1, 1, 22050, 16) + Chunk("data", kSamples)), true},
        {"empty sound", Riff(Fmt(1, 1, 22050, 16) + Chunk("data", {})), true},
        {"text", "This is not a sound at all, only words.", false},
        {"empty file", {}, false},
        {"RIFF of another form", "RIFF" + Le32(4) + "AVI ", false},
        {"no format chunk", Riff(Chunk("data", kSamples)), false},
        {"no data chunk", Riff(Fmt(1, 1, 22050, 16)), false},
        {"compressed samples", Riff(Fmt(2, 1, 22050, 4) + Chunk("data", kSamples)), false},
        {"no channels", Riff(Fmt(1, 0, 22050, 16) + Chunk("data", kSamples)), false},
        {"sample rate zero", Riff(Fmt(1, 1, 0, 16) + Chunk("data", kSamples)), false},
        {"short format chunk", Riff(Chunk("fmt ", Le16(1) + Le16(1))), false},
        {"data runs past the end", Riff(Fmt(1, 1, 22050, 16) + "data" + Le32(100000) + kSamples), false},
    };
    for (const WaveCase& c : cases) {
        QString why;
        const std::optional<WaveFormat> format = WaveFile::ParseHeader(c.bytes, &why);
        EXPECT_EQ(format.has_value(), c.playable) << c.name << ": " << why.toStdString();
        if (!c.playable) {
            EXPECT_FALSE(why.isEmpty()) << c.name;
        }
    }
    const std::optional<WaveFormat> stereo = WaveFile::ParseHeader(Riff(Fmt(1, 2, 44100, 8) + Chunk("data", kSamples)));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Channels, 2);
    EXPECT_EQ(stereo->SampleRate, 44100u);
    EXPECT_EQ(stereo->BitsPerSample, 8);
    EXPECT_EQ(stereo->DataBytes, 400u);
}

TEST(LocalSounds, AllThirteenShippedEffectsLoad)
{
    StartupEnvironment env;
    ASSERT_TRUE(LocalSounds::Initialize());
    const SoundPtr all[] = {LocalSounds::sndCompletedAllLevels(), LocalSounds::sndDeath(), LocalSounds::sndDrop1(),
                            LocalSounds::sndDrop2(), LocalSounds::sndDrop3(), LocalSounds::sndDrop4(),
                            LocalSounds::sndDrop5(), LocalSounds::sndDrop6(), LocalSounds::sndDrop7(),
                            LocalSounds::sndHover(), LocalSounds::sndLevelUp(), LocalSounds::sndRespawn(),
                            LocalSounds::sndSmash()};
    for (const SoundPtr& sound : all) {
        ASSERT_NE(sound, nullptr);
        EXPECT_GT(sound->Format().DataBytes, 0u);
    }
    EXPECT_EQ(LocalSounds::sndHover()->File().Name(), QStringLiteral("hover.wav"));
    EXPECT_TRUE(env.LogLines().isEmpty()) << env.LogLines().join(QLatin1Char('\n')).toStdString();
}

TEST(LocalSounds, AMissingEffectStopsLoadingThere)
{
    StartupEnvironment env;
    env.RemoveResource("Sounds/hover.wav");
    EXPECT_FALSE(LocalSounds::Initialize());
    EXPECT_EQ(env.LogLines(), QStringList{QStringLiteral("Missing required sound: Sounds/hover.wav")});
    // Loading goes in a fixed order and keeps what it already has: drop7 comes before hover and
    // stays, while the effects after hover are null although their files are whole.
    EXPECT_NE(LocalSounds::sndDrop7(), nullptr);
    EXPECT_EQ(LocalSounds::sndHover(), nullptr);
    EXPECT_EQ(LocalSounds::sndLevelUp(), nullptr);
    EXPECT_EQ(LocalSounds::sndRespawn(), nullptr);
    EXPECT_EQ(LocalSounds::sndSmash(), nullptr);
}

TEST(LocalSounds, AFileThatIsNoSoundIsRefused)
{
    // The cut leaves 30 bytes, less than the 12 of the RIFF header and the 24 of a plain format
    // chunk together. In the AVI case the length 12 is right (4 for the form, 8 for an empty LIST
    // chunk), so only the form is wrong.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text", "Not a sound, only text.\n"},
        {"header cut short", ShippedSound(QStringLiteral("death.wav")).left(30)},
        {"form other than WAVE", "RIFF" + Le32(12) + "AVI LIST" + Le32(0)},
    };
    for (const auto& c : cases) {
        StartupEnvironment env;
        env.WriteResource("Sounds/death.wav", c.bytes);
        EXPECT_FALSE(LocalSounds::Initialize()) << c.name;
        EXPECT_EQ(env.LogLines(), QStringList{QStringLiteral("Required sound not valid: Sounds/death.wav")}) << c.name;
        EXPECT_NE(LocalSounds::sndCompletedAllLevels(), nullptr) << c.name;
        EXPECT_EQ(LocalSounds::sndDeath(), nullptr) << c.name;
        EXPECT_EQ(LocalSounds::sndDrop1(), nullptr) << c.name;
    }
}

TEST(LocalSounds, AnEffectThatIsNoRegularFileOrTooLargeIsRefusedUnread)
{
    {
        StartupEnvironment env;
        env.RemoveResource("Sounds/death.wav");
        // Opening a pipe that has no writer normally blocks the reader, so an Initialize that
        // opened it like a file would hang start-up. The shipped file is removed first because the
        // pipe takes its path.
        const PipeWithoutWriter pipe(env.Resources() / "Sounds/death.wav");
        EXPECT_FALSE(LocalSounds::Initialize());
        EXPECT_FALSE(pipe.ReaderWaited());
        EXPECT_EQ(env.LogLines(), QStringList{QStringLiteral("Required sound not valid: Sounds/death.wav")});
    }
    {
        StartupEnvironment env;
        // Sparse: a header of a real effect, then far more than any effect holds.
        env.WriteResource("Sounds/death.wav", ShippedSound(QStringLiteral("death.wav")));
        // 128 << 20 is 134,217,728 bytes, widened first to the type of a file size. The start of
        // the file stays that of a whole effect, so its header gives no reason to refuse it.
        std::filesystem::resize_file(env.Resources() / "Sounds/death.wav", std::uintmax_t(128) << 20);
        EXPECT_FALSE(LocalSounds::Initialize());
        EXPECT_EQ(env.LogLines(), QStringList{QStringLiteral("Required sound not valid: Sounds/death.wav")});
    }
}

TEST(LocalSounds, TheSettingIsReadAtEveryPlay)
{
    StartupEnvironment env;
    CorePreferences::Load();
    ASSERT_TRUE(LocalSounds::Initialize());
    QStringList played;
    ChangeServices<PlatformServices>([&](auto& services) {
        services.PlaySound = [&played](const Sound& sound) { played.append(sound.File().Name()); };
    });

    LocalSounds::PlayEffect(LocalSounds::sndSmash());
    Prefs::SoundEffectsEnabled.Write(false);
    // The only play asked for while the setting is off, so death.wav is the name missing from the
    // list; nothing is loaded again between the plays.
    LocalSounds::PlayEffect(LocalSounds::sndDeath());
    Prefs::SoundEffectsEnabled.Write(true);
    LocalSounds::PlayEffect(LocalSounds::sndLevelUp());

    EXPECT_EQ(played, (QStringList{QStringLiteral("smash.wav"), QStringLiteral("levelup.wav")}));
}

TEST(Sound, PlaysOnTheRealOutputWithoutAnAudioDevice)
{
    StartupEnvironment env;
    const SoundPtr sound = Sound::Open(FolderItem(env.Resources() / "Sounds" / "drop3.wav"));
    ASSERT_NE(sound, nullptr);
    // Played twice in a row, the effect starts over; nothing waits for an audio device.
    sound->Play();
    // Gives the output up to 50 ms for its queued events before the next call.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    sound->Play();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    sound->Stop();
    EXPECT_EQ(sound->File().Name(), QStringLiteral("drop3.wav"));
}

// Effects read ahead (start-up starts the reading early) load as Initialize loads them itself:
// all of them, or up to the first that fails, with its log line.
TEST(LocalSounds, EffectsReadAheadLoadAsInitializeLoadsThem)
{
    const struct {
        const char* name;
        // Applied to the bundle before ReadAhead, so that the early reading already meets the
        // damaged file.
        std::function<void(StartupEnvironment&)> damage;
        bool loads;
        QStringList log;
    } cases[] = {
        {"whole", [](StartupEnvironment&) {}, true, {}},
        {"missing", [](StartupEnvironment& env) { env.RemoveResource("Sounds/hover.wav"); }, false,
         {QStringLiteral("Missing required sound: Sounds/hover.wav")}},
        {"not a sound", [](StartupEnvironment& env) { env.WriteResource("Sounds/hover.wav", "hover!"); }, false,
         {QStringLiteral("Required sound not valid: Sounds/hover.wav")}},
    };
    for (const auto& c : cases) {
        LocalSounds::Unload();
        StartupEnvironment env;
        c.damage(env);
        LocalSounds::ReadAhead();
        EXPECT_EQ(LocalSounds::Initialize(), c.loads) << c.name;
        EXPECT_EQ(env.LogLines(), c.log) << c.name;
        EXPECT_NE(LocalSounds::sndDrop7(), nullptr) << c.name;
        EXPECT_EQ(LocalSounds::sndHover() != nullptr, c.loads) << c.name;
        EXPECT_EQ(LocalSounds::sndSmash() != nullptr, c.loads) << c.name;
        if (c.loads) {
            EXPECT_EQ(LocalSounds::sndHover()->File().Name(), QStringLiteral("hover.wav")) << c.name;
        }
    }
    LocalSounds::Unload();
}
