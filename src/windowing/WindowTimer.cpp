#include "windowing/WindowTimer.h"

WindowTimer::WindowTimer()
{
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, [this] {
        if (mode_ == ModeSingle)
            mode_ = ModeOff;
        Action();
    });
}

int WindowTimer::Mode() const
{
    return mode_;
}

void WindowTimer::SetMode(int mode)
{
    mode_ = mode;
    if (mode == ModeOff) {
        stop();
        return;
    }
    setSingleShot(mode == ModeSingle);
    start();
}

void WindowTimer::Reset()
{
    if (mode_ != ModeOff)
        start();
}
