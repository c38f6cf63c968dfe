#pragma once

#include <cstdint>
#include <random>

// A seedable random source whose sequence is the same on every platform and library: the
// engine is std::mt19937 and the mapping onto ranges is our own (the standard distributions
// differ between libraries).
class Random {
public:
    Random();  // seeded from the system's entropy
    explicit Random(std::uint32_t seed);

    void SetSeed(std::uint32_t seed);
    std::uint32_t Seed() const { return seed_; }

    // A whole number from low to high, both included (the two may come in either order).
    std::int32_t InRange(std::int32_t low, std::int32_t high);
    // A number in [0, 1).
    double Number();
    // A number from 0 to limit - 1; 0 when limit is not positive.
    std::int32_t LessThan(std::int32_t limit);

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};
