/*
 * Counts microseconds from a fixed origin on the monotonic clock, unless a clock has been
 * installed in its place.
 */
#include "platform/Clock.h"

#include "platform/PlatformServices.h"

#include <chrono>

namespace {

std::int64_t SteadyNow()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SteadyClock::SteadyClock() : origin_(SteadyNow()) {}

std::int64_t SteadyClock::Microseconds() const
{
    return SteadyNow() - origin_;
}

Clock& Clock::Current()
{
    // Built on the first call, which sets its zero point.
    static SteadyClock real;
    Clock* installed = PlatformServices::InstalledClock();
    return installed ? *installed : real;
}
