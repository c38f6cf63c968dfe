/*
 * Gives window timers Qt's precise type, which aims at millisecond accuracy.
 */
#include "windowing/WindowTimer.h"

WindowTimer::WindowTimer()
{
    setTimerType(Qt::PreciseTimer);
}
