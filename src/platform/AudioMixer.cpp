/*
 * Keeps the voices in a list, oldest first, and advances them block by block into a 32-bit sum
 * that the limiter turns into 16-bit output. Start, Stop and SetLooping only edit that list; Mix
 * and Skip move the voices on through the same code, so a voice ends by the same rule heard or
 * unheard. The public methods take the lock, which is not recursive, so the private helpers expect
 * it to be held already.
 */
#include "platform/AudioMixer.h"

#include <algorithm>

void AudioMixer::Start(Key key, AudioClipPtr clip, bool loop)
{
    // Leaves before the fade, so a null clip does not disturb the key's current voice.
    if (!clip)
        return;
    std::lock_guard guard(lock_);
    FadeOut(key);
    // Fading voices count towards the limit too.
    if (voices_.size() >= kMostVoices)
        voices_.erase(voices_.begin());
    voices_.push_back(Voice{key, std::move(clip), 0, loop, -1});
}

void AudioMixer::Stop(Key key)
{
    std::lock_guard guard(lock_);
    FadeOut(key);
}

void AudioMixer::SetLooping(Key key, bool loop)
{
    std::lock_guard guard(lock_);
    for (Voice& voice : voices_)
        if (voice.Owner == key)
            voice.Loop = loop;
}

bool AudioMixer::IsPlaying(Key key) const
{
    std::lock_guard guard(lock_);
    return Find(key) != nullptr;
}

bool AudioMixer::IsLooping(Key key) const
{
    std::lock_guard guard(lock_);
    const Voice* voice = Find(key);
    return voice && voice->Loop;
}

const AudioMixer::Voice* AudioMixer::Find(Key key) const
{
    for (const Voice& voice : voices_)
        if (voice.Owner == key)
            return &voice;
    return nullptr;
}

// The voice no longer answers to its key: a later start of the key is a voice of its own.
void AudioMixer::FadeOut(Key key)
{
    for (Voice& voice : voices_)
        if (voice.Owner == key) {
            voice.Owner = nullptr;
            voice.Loop = false;
            voice.Fade = kFadeFrames;
        }
}

bool AudioMixer::Run(Voice& voice, std::int32_t* sum, int frames)
{
    const std::vector<std::int16_t>& samples = voice.Clip->Samples();
    for (int i = 0; i < frames; ++i) {
        if (voice.At >= samples.size()) {
            // The empty check keeps a looping clip without samples from being read at index 0.
            if (!voice.Loop || samples.empty())
                return false;
            voice.At = 0;
        }
        if (voice.Fade == 0)
            return false;
        if (sum) {
            const std::int32_t sample = samples[voice.At];
            // At Fade 110 a sample of 10000 stays 10000, at 55 it gives 5000.
            sum[i] += voice.Fade < 0 ? sample : sample * voice.Fade / kFadeFrames;
        }
        if (voice.Fade > 0)
            --voice.Fade;
        ++voice.At;
    }
    // Tells of the end in the block that played the last frame, not one block later.
    return voice.Fade != 0 && (voice.At < samples.size() || voice.Loop);
}

void AudioMixer::RunAll(std::int32_t* sum, int frames)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!Run(voices_[i], sum, frames))
            continue;
        // Closes gaps in place and in order, so the front stays the oldest voice.
        if (kept != i)
            voices_[kept] = std::move(voices_[i]);
        ++kept;
    }
    voices_.resize(kept);
}

void AudioMixer::Mix(std::int16_t* out, int frames)
{
    std::lock_guard guard(lock_);
    sum_.assign(std::size_t(frames), 0);
    RunAll(sum_.data(), frames);
    for (int i = 0; i < frames; ++i)
        out[i] = limiter_.Process(sum_[std::size_t(i)]);
}

void AudioMixer::Skip(int frames)
{
    std::lock_guard guard(lock_);
    RunAll(nullptr, frames);
    limiter_.Reset();
}
