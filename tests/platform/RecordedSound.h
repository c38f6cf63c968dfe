#pragma once

#include <cstdint>
#include <optional>
#include <vector>

using Samples = std::vector<std::int16_t>;

// What a test looks for in a recording of the sink.
namespace RecordedSound {

// The first place at or after from where the whole clip lies in the recording sample for
// sample, with the leading and trailing silence of the clip matched too.
std::optional<std::size_t> FindWhole(const Samples& recording, const Samples& clip, std::size_t from = 0);
// Every place the whole clip lies, one after another (non-overlapping).
std::vector<std::size_t> FindEveryWhole(const Samples& recording, const Samples& clip, std::size_t from = 0);
// Samples on either rail (32767 or -32768): where a mix was cut off.
std::size_t ClippedSamples(const Samples& recording);
// The largest magnitude of a stretch.
int Peak(const Samples& samples, std::size_t from = 0, std::size_t count = SIZE_MAX);
// The normalised correlation of two stretches of equal length (1: the same up to a gain).
double Correlation(const std::vector<double>& a, const std::vector<double>& b);
// The first index at or after from where the recording differs from expected (the two laid
// over each other from that index on); nullopt when they agree as far as both go.
std::optional<std::size_t> FirstDifference(const Samples& recording, const Samples& expected,
                                           std::size_t recordingAt, std::size_t expectedAt);

}  // namespace RecordedSound
