#pragma once

#include "platform/Timer.h"

// The animation kit's frame timer. Each firing is one tick over the listed tasks: every task
// is started if it has not been and gets a frame when one is due; then the completed tasks
// finish, last listed first, each running the task chained behind it; a tick that leaves no
// task listed stops the timer.
class AKTimer : public Timer {
    Q_OBJECT
public:
    AKTimer();
    ~AKTimer() override;

    // One tick. Exceptions of the tasks pass on to the caller (from a firing: the application's
    // unhandled-exception path); the tick ends where they were raised.
    void Event_Action();
    // Whether a tick is under way (the timer is then deleted only once it has returned).
    bool Busy() const { return busy_ > 0; }

protected:
    void Action() override { Event_Action(); }

private:
    static void Advance();
    static void Finish();

    int busy_ = 0;
};
