#pragma once

#include "platform/Clock.h"

// A clock that moves only when told to, for tests that install it as the program's clock.
class ManualClock final : public Clock {
public:
    std::int64_t Microseconds() const override { return now_; }
    void Advance(std::int64_t microseconds) { now_ += microseconds; }
    void Set(std::int64_t microseconds) { now_ = microseconds; }

private:
    std::int64_t now_ = 0;
};
