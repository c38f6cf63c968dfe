#include "platform/Clock.h"

#include <atomic>
#include <chrono>

namespace {

std::int64_t SteadyNow()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<Clock*> gInstalled{nullptr};

}  // namespace

SteadyClock::SteadyClock() : origin_(SteadyNow()) {}

std::int64_t SteadyClock::Microseconds() const
{
    return SteadyNow() - origin_;
}

Clock& Clock::Current()
{
    static SteadyClock real;
    Clock* installed = gInstalled.load();
    return installed ? *installed : real;
}

void Clock::SetCurrent(Clock* clock)
{
    gInstalled.store(clock);
}
