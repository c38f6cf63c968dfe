#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound's samples as the mixer plays them: one channel of 16-bit samples at the mixer's rate.
// The program's own sounds are made in that format and are kept sample for sample; a file of
// another rate or with more channels is brought to it (channels averaged, rate interpolated).
class AudioClip {
public:
    static constexpr int kSampleRate = 22050;

    explicit AudioClip(std::vector<std::int16_t> samples) : samples_(std::move(samples)) {}

    // nullptr when the bytes are not a WAV file the program can play.
    static AudioClipPtr FromWave(const QByteArray& bytes);

    const std::vector<std::int16_t>& Samples() const { return samples_; }
    std::size_t Frames() const { return samples_.size(); }

private:
    std::vector<std::int16_t> samples_;
};
