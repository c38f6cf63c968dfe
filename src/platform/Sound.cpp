#include "platform/Sound.h"

#include "platform/AudioOutput.h"

#include <QFile>

namespace {
Sound::PlayHook gPlayHook;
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
    QFile in(file.NativePath());
    if (in.size() > kLargestEffect || !in.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = in.readAll();
    const std::optional<WaveFormat> format = WaveFile::ParseHeader(bytes);
    if (!format)
        return nullptr;
    AudioClipPtr clip = AudioClip::FromWave(bytes);
    if (!clip)
        return nullptr;
    return SoundPtr(new Sound(file, *format, std::move(clip)));
}

void Sound::Play()
{
    if (gPlayHook) {
        gPlayHook(*this);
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

void Sound::SetPlayHook(PlayHook hook)
{
    gPlayHook = std::move(hook);
}
