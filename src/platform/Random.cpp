/*
 * Draws whole numbers and fractions from one 32-bit engine that each draw advances. The same seed
 * and the same calls give the same values, so adding or reordering a call changes what later calls
 * return.
 */
#include "platform/Random.h"

#include <utility>

Random::Random() : Random(std::random_device{}()) {}

Random::Random(std::uint32_t seed) : seed_(seed), engine_(seed) {}

void Random::SetSeed(std::uint32_t seed)
{
    seed_ = seed;
    engine_.seed(seed);
}

std::int32_t Random::InRange(std::int32_t low, std::int32_t high)
{
    if (low > high)
        std::swap(low, high);
    // Computed in 64 bits because the full 32-bit range has a span of 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    // For 1 to 6 the span is 6 and 2^32 % 6 is 4, so the four highest draws are thrown away and
    // drawn again.
    do {
        draw = engine_();
    } while (span < (std::uint64_t{1} << 32) && draw >= limit);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

double Random::Number()
{
    // 53 random bits from two draws make a double in [0, 1).
    const std::uint64_t high = engine_() >> 5;
    // The first draw keeps 27 bits and this one 26; the divisor below is 2^53.
    const std::uint64_t low = engine_() >> 6;
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

std::int32_t Random::LessThan(std::int32_t limit)
{
    return limit <= 0 ? 0 : InRange(0, limit - 1);
}
