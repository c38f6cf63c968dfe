#pragma once

#include <cstdint>

// The program's clock: microseconds and ticks (sixtieths of a second) since the program began.
// Code that times things asks Clock::Current(); tests install a ManualClock
// (PlatformServices::ProgramClock).
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Microseconds() const = 0;
    std::int64_t Ticks() const { return Microseconds() * 60 / 1000000; }

    // The installed clock, or the steady one.
    static Clock& Current();
};

// The real clock: a monotonic clock that never jumps with the wall time.
class SteadyClock final : public Clock {
public:
    SteadyClock();
    std::int64_t Microseconds() const override;

private:
    std::int64_t origin_;
};
