#pragma once

#include <cstdint>
#include <vector>

// Keeps a mix of several sounds under a ceiling below full scale without clipping it: each
// sample goes out a short look-ahead later, and when one ahead would pass the ceiling the gain
// glides down to meet it in time, then comes back up slowly once the peaks have passed. While
// nothing passes the ceiling the gain stays exactly 1 and every sample goes out as it came in.
class PeakLimiter {
public:
    // A little under full scale: the room that keeps even a limited peak off the rails.
    static constexpr std::int32_t kCeiling = 31130;
    // 2 ms of look-ahead and a 120 ms climb from silence back to full gain, at 22050 Hz.
    static constexpr int kLookahead = 44;
    static constexpr int kReleaseFrames = 2646;

    PeakLimiter();

    // Takes the next sample of the mix and gives the one that goes out now.
    std::int16_t Process(std::int32_t sample);
    // Forgets what is in flight (the time it would have sounded has passed unheard).
    void Reset();

private:
    std::vector<std::int32_t> samples_;
    std::vector<float> gains_;
    // The oldest sample in flight, which goes out next.
    int head_ = 0;
};
