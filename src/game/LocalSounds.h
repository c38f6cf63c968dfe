#pragma once

#include "platform/Sound.h"

#include <QString>

// The game's thirteen sound effects, loaded once at start-up from the "Sounds" folder of the
// bundle's Resources and kept for the whole run. Loading is all or nothing: start-up ends when
// one is missing or is not a sound.
namespace LocalSounds {

// Starts reading the effects' files on threads of their own, for Initialize to take; start-up
// calls it early, so that the reading goes on meanwhile. Initialize reads them itself when
// this was not called (or not since the last Initialize).
void ReadAhead();
// Loads the effects in order; stops at the first that fails and answers False.
bool Initialize();
// Loads one effect by its path below Resources ("Sounds/drop1.wav") into snd; False, with a
// log line, when the file is missing or not a sound (snd then keeps its value when missing).
bool OpenPathAsSound(const QString& path, SoundPtr& snd);

SoundPtr sndCompletedAllLevels();
SoundPtr sndDeath();
SoundPtr sndDrop1();
SoundPtr sndDrop2();
SoundPtr sndDrop3();
SoundPtr sndDrop4();
SoundPtr sndDrop5();
SoundPtr sndDrop6();
SoundPtr sndDrop7();
SoundPtr sndHover();
SoundPtr sndLevelUp();
SoundPtr sndRespawn();
SoundPtr sndSmash();

// What every player does: plays the effect unless Prefs::SoundEffectsEnabled is False right now.
void PlayEffect(const SoundPtr& snd);

// Drops every effect (at program end, and between tests).
void Unload();

}  // namespace LocalSounds
