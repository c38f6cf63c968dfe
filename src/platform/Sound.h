#pragma once

#include "platform/AudioClip.h"
#include "platform/FolderItem.h"
#include "platform/WaveFile.h"

#include <memory>

class Sound;
using SoundPtr = std::shared_ptr<Sound>;

// A short sound effect loaded from a WAV file. Opening reads and checks the whole file at once,
// so a damaged file is refused before anything plays; playing hands the samples to the shared
// audio output's mixer, which needs no server to be there (a machine without one hears nothing).
// Tests hear the effects through PlatformServices::PlaySound instead.
class Sound {
public:
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // nullptr when the file cannot be read or is not a WAV file the program can play.
    static SoundPtr Open(const FolderItem& file);

    // Starts the effect from its beginning, also when it is still sounding.
    void Play();
    void Stop();

    const FolderItem& File() const { return file_; }
    const WaveFormat& Format() const { return format_; }
    const AudioClipPtr& Clip() const { return clip_; }

private:
    Sound(FolderItem file, WaveFormat format, AudioClipPtr clip);

    FolderItem file_;
    WaveFormat format_;
    AudioClipPtr clip_;
};
