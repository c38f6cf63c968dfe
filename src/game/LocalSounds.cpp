#include "game/LocalSounds.h"

#include "common/Prefs.h"
#include "platform/FolderItemExtension.h"
#include "platform/SystemLog.h"

#include <array>
#include <future>
#include <vector>

namespace LocalSounds {
namespace {

struct Effect {
    const char* Path;
    SoundPtr Loaded;
};

// In the order of loading.
std::array<Effect, 13> gEffects = {{
    {"Sounds/completedAllLevels.wav", nullptr},
    {"Sounds/death.wav", nullptr},
    {"Sounds/drop1.wav", nullptr},
    {"Sounds/drop2.wav", nullptr},
    {"Sounds/drop3.wav", nullptr},
    {"Sounds/drop4.wav", nullptr},
    {"Sounds/drop5.wav", nullptr},
    {"Sounds/drop6.wav", nullptr},
    {"Sounds/drop7.wav", nullptr},
    {"Sounds/hover.wav", nullptr},
    {"Sounds/levelup.wav", nullptr},
    {"Sounds/respawn.wav", nullptr},
    {"Sounds/smash.wav", nullptr},
}};

}  // namespace

namespace {

FolderItemRef EffectFile(const QString& path)
{
    const FolderItemRef file = FolderItemExtension::GetLocalSupportFile(false, path.split(QLatin1Char('/')));
    return file && file->Exists() ? file : std::nullopt;
}

// Takes an effect read (or not) into snd, as OpenPathAsSound does.
bool Take(const QString& path, const FolderItemRef& file, SoundPtr opened, SoundPtr& snd)
{
    if (!file) {
        SystemLog::Write(QStringLiteral("Missing required sound: ") + path);
        return false;
    }
    snd = std::move(opened);
    if (!snd) {
        SystemLog::Write(QStringLiteral("Required sound not valid: ") + path);
        return false;
    }
    return true;
}

// The effects' files, found, and their reading, under way or done, in the order of gEffects.
struct Reads {
    std::vector<FolderItemRef> files;
    std::future<std::vector<SoundPtr>> sounds;
};

Reads& Pending()
{
    static Reads pending;
    return pending;
}

}  // namespace

void ReadAhead()
{
    // Reading and converting the files is most of the work, and a sound is plain data: one
    // thread reads them all, one after the other, while start-up goes on.
    Reads& reads = Pending();
    if (reads.sounds.valid())
        return;
    reads.files.clear();
    for (const Effect& effect : gEffects)
        reads.files.push_back(EffectFile(QString::fromLatin1(effect.Path)));
    reads.sounds = std::async(std::launch::async, [files = reads.files] {
        std::vector<SoundPtr> sounds;
        for (const FolderItemRef& file : files) {
            sounds.push_back(file ? Sound::Open(*file) : SoundPtr());
            // As one read after the other: nothing after the first failure is needed.
            if (!sounds.back())
                break;
        }
        sounds.resize(files.size());
        return sounds;
    });
}

bool Initialize()
{
    ReadAhead();
    Reads& reads = Pending();
    const std::vector<FolderItemRef> files = std::move(reads.files);
    const std::vector<SoundPtr> sounds = reads.sounds.get();
    reads = Reads();
    // Taken in order, so that the first that fails stops the loading, and the later ones
    // stay as they were.
    for (std::size_t i = 0; i < gEffects.size(); ++i)
        if (!Take(QString::fromLatin1(gEffects[i].Path), files[i], sounds[i], gEffects[i].Loaded))
            return false;
    return true;
}

bool OpenPathAsSound(const QString& path, SoundPtr& snd)
{
    const FolderItemRef file = EffectFile(path);
    return Take(path, file, file ? Sound::Open(*file) : SoundPtr(), snd);
}

SoundPtr sndCompletedAllLevels() { return gEffects[0].Loaded; }
SoundPtr sndDeath() { return gEffects[1].Loaded; }
SoundPtr sndDrop1() { return gEffects[2].Loaded; }
SoundPtr sndDrop2() { return gEffects[3].Loaded; }
SoundPtr sndDrop3() { return gEffects[4].Loaded; }
SoundPtr sndDrop4() { return gEffects[5].Loaded; }
SoundPtr sndDrop5() { return gEffects[6].Loaded; }
SoundPtr sndDrop6() { return gEffects[7].Loaded; }
SoundPtr sndDrop7() { return gEffects[8].Loaded; }
SoundPtr sndHover() { return gEffects[9].Loaded; }
SoundPtr sndLevelUp() { return gEffects[10].Loaded; }
SoundPtr sndRespawn() { return gEffects[11].Loaded; }
SoundPtr sndSmash() { return gEffects[12].Loaded; }

void PlayEffect(const SoundPtr& snd)
{
    // Read at every play, so that a change in the preferences is heard at once.
    if (snd && Prefs::SoundEffectsEnabled.Read())
        snd->Play();
}

void Unload()
{
    for (Effect& effect : gEffects)
        effect.Loaded.reset();
}

}  // namespace LocalSounds
