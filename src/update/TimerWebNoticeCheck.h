#pragma once

#include <QTimer>

// The timer that looks for web notices while the program runs (every six hours).
class TimerWebNoticeCheck : public QTimer {
    Q_OBJECT
public:
    // The framework's timer modes: off, once, repeating.
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    TimerWebNoticeCheck();
    ~TimerWebNoticeCheck() override;

    void SetPeriod(int milliseconds);
    int Period() const { return interval(); }
    // Setting a mode other than off (re)starts the timer.
    void SetMode(int mode);
    int CurrentMode() const { return mode_; }

protected:
    virtual void Event_Action();

private:
    int mode_ = ModeOff;
};
