#pragma once

#include "platform/Timer.h"

// The timer that looks for web notices while the program runs (every six hours).
class TimerWebNoticeCheck : public Timer {
    Q_OBJECT
public:
    TimerWebNoticeCheck();
    ~TimerWebNoticeCheck() override;

protected:
    virtual void Event_Action();

private:
    void Action() override { Event_Action(); }
};
