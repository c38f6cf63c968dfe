#pragma once

#include "platform/FolderItem.h"
#include "platform/WaveFile.h"

#include <memory>

class QSoundEffect;
class Sound;
using SoundPtr = std::shared_ptr<Sound>;

// A short sound effect loaded from a WAV file. Opening checks the file's header at once, so
// a damaged file is refused before anything plays; the audio output is only touched at the
// first Play, and a machine without one plays nothing. Tests hear the effects through
// PlatformServices::PlaySound instead.
class Sound {
public:
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // nullptr when the file cannot be read or is not a WAV file the program can play.
    static SoundPtr Open(const FolderItem& file);

    void Play();
    void Stop();

    const FolderItem& File() const { return file_; }
    const WaveFormat& Format() const { return format_; }

private:
    Sound(FolderItem file, WaveFormat format);

    FolderItem file_;
    WaveFormat format_;
    std::unique_ptr<QSoundEffect> effect_;
};
