#include "platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

PeakLimiter::PeakLimiter() : samples_(kLookahead, 0), gains_(kLookahead, 1.0f) {}

void PeakLimiter::Reset()
{
    std::fill(samples_.begin(), samples_.end(), 0);
    std::fill(gains_.begin(), gains_.end(), 1.0f);
    head_ = 0;
}

std::int16_t PeakLimiter::Process(std::int32_t sample)
{
    const std::int32_t outSample = samples_[std::size_t(head_)];
    const float outGain = gains_[std::size_t(head_)];
    const int newest = (head_ + kLookahead - 1) % kLookahead;
    float gain = std::min(1.0f, gains_[std::size_t(newest)] + 1.0f / kReleaseFrames);
    const std::int32_t magnitude = std::abs(sample);
    if (magnitude > kCeiling) {
        const float need = float(kCeiling) / float(magnitude);
        if (need < gain) {
            // The samples in flight glide from the gain going out now to the one this peak
            // needs, so that the gain never jumps; none of them gets more than it had.
            for (int step = 1; step < kLookahead; ++step) {
                const auto slot = std::size_t((head_ + step) % kLookahead);
                const float ramp = outGain + (need - outGain) * float(step) / kLookahead;
                gains_[slot] = std::min(gains_[slot], ramp);
            }
            gain = need;
        }
    }
    samples_[std::size_t(head_)] = sample;
    gains_[std::size_t(head_)] = gain;
    head_ = (head_ + 1) % kLookahead;
    if (outGain >= 1.0f)
        return std::int16_t(std::clamp(outSample, -32768, 32767));
    const long limited = std::lround(float(outSample) * outGain);
    return std::int16_t(std::clamp(limited, long(-kCeiling), long(kCeiling)));
}
