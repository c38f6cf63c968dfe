#pragma once

#include "platform/AudioClip.h"
#include "platform/PeakLimiter.h"

#include <cstdint>
#include <mutex>
#include <vector>

// Mixes the sounds that play at one time into one stream for the audio output. Each voice
// belongs to a key (the sound or player that started it); starting a key again starts its clip
// from the beginning while the old voice fades out in a few milliseconds instead of breaking
// off with a click. A looping voice runs from its last sample straight into its first. The sum
// goes through a peak limiter, so overlaps never clip and a sound alone comes out unchanged.
// The game's thread starts and stops voices while the output's thread mixes: one lock, held
// for one block of mixing at most.
class AudioMixer {
public:
    using Key = const void*;
    // 5 ms at the mixer's rate.
    static constexpr int kFadeFrames = 110;
    // More voices than the game ever plays at once; past it the oldest goes.
    static constexpr std::size_t kMostVoices = 32;

    void Start(Key key, AudioClipPtr clip, bool loop);
    void Stop(Key key);
    void SetLooping(Key key, bool loop);
    // Whether the key's voice still sounds (it has not ended, been stopped or restarted).
    bool IsPlaying(Key key) const;
    bool IsLooping(Key key) const;

    void Mix(std::int16_t* out, int frames);
    // Lets time pass that nobody hears (no output is open): voices move on and end as if heard.
    void Skip(int frames);

private:
    struct Voice {
        Key Owner = nullptr;
        AudioClipPtr Clip;
        std::size_t At = 0;
        bool Loop = false;
        // Frames left of a fade-out; -1 while the voice plays at full level.
        int Fade = -1;
    };

    // Advances one voice by frames, adding what it plays to sum when given; false once it ended.
    static bool Run(Voice& voice, std::int32_t* sum, int frames);
    // Runs every voice and keeps those that go on.
    void RunAll(std::int32_t* sum, int frames);
    const Voice* Find(Key key) const;
    void FadeOut(Key key);

    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    std::vector<std::int32_t> sum_;
    PeakLimiter limiter_;
};
