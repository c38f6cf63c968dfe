#pragma once

#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <cstdint>

// A hand-moved clock counted in ticks (sixtieths of a second), installed for one test.
class TickClock {
public:
    TickClock() { ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock_; }); }
    ~TickClock() { ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; }); }
    TickClock(const TickClock&) = delete;
    TickClock& operator=(const TickClock&) = delete;

    // 16,667 microseconds is a tick and a hair, so whole ticks read back exactly.
    void SetTicks(std::int64_t ticks) { clock_.Set(ticks * 16667); }
    void AdvanceTicks(std::int64_t ticks) { SetTicks(Clock::Current().Ticks() + ticks); }

private:
    ManualClock clock_;
};
