#include "update/TimerWebNoticeCheck.h"

#include "update/UpdateChecks.h"

TimerWebNoticeCheck::TimerWebNoticeCheck()
{
    connect(this, &QTimer::timeout, this, [this] { Event_Action(); });
}

TimerWebNoticeCheck::~TimerWebNoticeCheck() = default;

void TimerWebNoticeCheck::SetPeriod(int milliseconds)
{
    setInterval(milliseconds);
}

void TimerWebNoticeCheck::SetMode(int mode)
{
    mode_ = mode;
    if (mode == ModeOff) {
        stop();
        return;
    }
    setSingleShot(mode == ModeSingle);
    start();
}

void TimerWebNoticeCheck::Event_Action()
{
    GlobalMethods::CheckForWebNotices();
}
