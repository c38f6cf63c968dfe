#pragma once

#include <ctime>

// The clocks the frame benchmarks read: CPU time of the whole process (the GL driver's threads
// too) or of the calling thread alone, in milliseconds, and a wait for the next frame's moment.
namespace CpuClocks {

inline double Ms(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double ProcessMs()
{
    return Ms(CLOCK_PROCESS_CPUTIME_ID);
}

inline double ThreadMs()
{
    return Ms(CLOCK_THREAD_CPUTIME_ID);
}

// Moves due on by one frame and sleeps until then on the monotonic clock, so that frames keep
// their pace however long each one took.
inline void WaitForNextFrame(timespec& due, long frameNs)
{
    due.tv_nsec += frameNs;
    if (due.tv_nsec >= 1'000'000'000) {
        due.tv_nsec -= 1'000'000'000;
        ++due.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
}

}  // namespace CpuClocks
