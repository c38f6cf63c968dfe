/*
 * Keeps the mode in step with the underlying QTimer and turns its timeouts into calls of Action.
 */
#include "platform/Timer.h"

Timer::Timer()
{
    connect(this, &QTimer::timeout, this, [this] {
        // Switched off before Action runs, so a mode that Action sets is not overwritten.
        if (mode_ == ModeSingle)
            mode_ = ModeOff;
        Action();
    });
}

Timer::~Timer() = default;

void Timer::SetMode(int mode)
{
    mode_ = mode;
    if (mode == ModeOff) {
        stop();
        return;
    }
    setSingleShot(mode == ModeSingle);
    start();
}

void Timer::Reset()
{
    if (mode_ != ModeOff)
        start();
}
