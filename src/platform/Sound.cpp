#include "platform/Sound.h"

#include "platform/AudioOutput.h"
#include "platform/PlatformServices.h"
#include "platform/RegularFile.h"

namespace {
// Effects are short; a file this large is not one, and is not read whole.
constexpr qint64 kLargestEffect = 64LL * 1024 * 1024;
}  // namespace

Sound::Sound(FolderItem file, WaveFormat format, AudioClipPtr clip)
    : file_(std::move(file)), format_(format), clip_(std::move(clip))
{
}

// A voice still sounding keeps its samples; it only stops answering to this sound.
Sound::~Sound()
{
    Stop();
}

SoundPtr Sound::Open(const FolderItem& file)
{
    // Only a regular file: a named pipe in an effect's place would hold up the loading.
    RegularFile in(file.Path());
    if (in.State() != RegularFile::Status::Open || in.Size() > kLargestEffect)
        return nullptr;
    const std::optional<QByteArray> bytes = in.ReadAll();
    if (!bytes)
        return nullptr;
    const std::optional<WaveFormat> format = WaveFile::ParseHeader(*bytes);
    if (!format)
        return nullptr;
    AudioClipPtr clip = AudioClip::FromWave(*bytes);
    if (!clip)
        return nullptr;
    return SoundPtr(new Sound(file, *format, std::move(clip)));
}

void Sound::Play()
{
    if (const auto play = PlatformServices::Installed().PlaySound) {
        play(*this);
        return;
    }
    AudioOutput& output = AudioOutput::Shared();
    output.Start();
    output.Mixer().Start(this, clip_, false);
}

void Sound::Stop()
{
    if (AudioOutput* output = AudioOutput::Existing())
        output->Mixer().Stop(this);
}
