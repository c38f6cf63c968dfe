/*
 * Searches and measures over vectors of 16-bit samples, with which the sound tests judge what was
 * recorded. The searches answer with indexes into the recording, so that a result can serve as the
 * next starting point, while the measures fold a stretch into one number. Nothing here keeps state
 * or changes its input.
 */
#include "RecordedSound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace RecordedSound {

std::optional<std::size_t> FindWhole(const Samples& recording, const Samples& clip, std::size_t from)
{
    if (clip.empty() || recording.size() < clip.size())
        return std::nullopt;
    // Candidates are found by the clip's loudest sample, which little else in a recording matches.
    const auto loudest = std::size_t(std::max_element(clip.begin(), clip.end(), [](std::int16_t a, std::int16_t b) {
                                         // The samples are widened to int before abs, so -32768
                                         // counts as 32768 instead of overflowing.
                                         return std::abs(a) < std::abs(b);
                                     }) -
                                     clip.begin());
    for (std::size_t at = from; at + clip.size() <= recording.size(); ++at) {
        if (recording[at + loudest] != clip[loudest])
            continue;
        if (std::equal(clip.begin(), clip.end(), recording.begin() + std::ptrdiff_t(at)))
            return at;
    }
    return std::nullopt;
}

std::vector<std::size_t> FindEveryWhole(const Samples& recording, const Samples& clip, std::size_t from)
{
    std::vector<std::size_t> found;
    while (const std::optional<std::size_t> at = FindWhole(recording, clip, from)) {
        found.push_back(*at);
        // Stepping over the whole clip keeps the places apart: a clip of 4 samples found at 10 is
        // next looked for from 14. FindWhole finds no empty clip, so from grows each round and the
        // loop ends.
        from = *at + clip.size();
    }
    return found;
}

std::size_t ClippedSamples(const Samples& recording)
{
    return std::size_t(std::count_if(recording.begin(), recording.end(),
                                     [](std::int16_t s) { return s == 32767 || s == -32768; }));
}

int Peak(const Samples& samples, std::size_t from, std::size_t count)
{
    int peak = 0;
    // Written as i - from < count because from + count would wrap around with the default count of
    // SIZE_MAX.
    for (std::size_t i = from; i < samples.size() && i - from < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    double ab = 0;
    double aa = 0;
    double bb = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // A silent stretch has no energy to divide by and counts as uncorrelated.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

std::optional<std::size_t> FirstDifference(const Samples& recording, const Samples& expected,
                                           std::size_t recordingAt, std::size_t expectedAt)
{
    for (std::size_t r = recordingAt, e = expectedAt; r < recording.size() && e < expected.size(); ++r, ++e)
        if (recording[r] != expected[e])
            return r;
    return std::nullopt;
}

}  // namespace RecordedSound
