#include "game/LocalSounds.h"

#include "common/Prefs.h"
#include "platform/FolderItemExtension.h"
#include "platform/SystemLog.h"

#include <array>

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

bool Initialize()
{
    for (Effect& effect : gEffects)
        if (!OpenPathAsSound(QString::fromLatin1(effect.Path), effect.Loaded))
            return false;
    return true;
}

bool OpenPathAsSound(const QString& path, SoundPtr& snd)
{
    const FolderItemRef file = FolderItemExtension::GetLocalSupportFile(false, path.split(QLatin1Char('/')));
    if (!file || !file->Exists()) {
        SystemLog::Write(QStringLiteral("Missing required sound: ") + path);
        return false;
    }
    snd = Sound::Open(*file);
    if (!snd) {
        SystemLog::Write(QStringLiteral("Required sound not valid: ") + path);
        return false;
    }
    return true;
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
