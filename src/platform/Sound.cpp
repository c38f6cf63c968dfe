#include "platform/Sound.h"

#include "platform/PlatformServices.h"
#include "platform/RegularFile.h"

#include <QSoundEffect>
#include <QUrl>

namespace {
// Effects are short; a file this large is not one, and is not read whole.
constexpr qint64 kLargestEffect = 64LL * 1024 * 1024;
}  // namespace

Sound::Sound(FolderItem file, WaveFormat format) : file_(std::move(file)), format_(format) {}

Sound::~Sound() = default;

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
    return SoundPtr(new Sound(file, *format));
}

void Sound::Play()
{
    if (const auto play = PlatformServices::Installed().PlaySound) {
        play(*this);
        return;
    }
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(file_.NativePath()));
    }
    // Playing again restarts the effect from its beginning, as a fresh drop should sound.
    effect_->stop();
    effect_->play();
}

void Sound::Stop()
{
    if (effect_)
        effect_->stop();
}
