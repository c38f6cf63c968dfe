/*
 * Sets the timer's period to 1 and counts each firing.
 */
#include "windowing/TimerWindowResizeRefresh.h"

TimerWindowResizeRefresh::TimerWindowResizeRefresh()
{
    SetPeriod(1);
}

void TimerWindowResizeRefresh::Action()
{
    ++firings_;
}
