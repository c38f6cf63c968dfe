#pragma once

#include <QTimer>

// The program's timer: a period in milliseconds and a mode (0 off, 1 one firing, 2 repeated
// firings). Setting a mode other than off (re)starts the period; a timer of one firing is off
// again once it has fired. Each firing runs Action, which subclasses take over.
class Timer : public QTimer {
    Q_OBJECT
public:
    enum ModeKind { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    Timer();
    ~Timer() override;

    int Mode() const { return mode_; }
    void SetMode(int mode);
    int Period() const { return interval(); }
    void SetPeriod(int milliseconds) { setInterval(milliseconds); }
    // Starts the period again from now, keeping the mode.
    void Reset();

protected:
    virtual void Action() {}

private:
    int mode_ = ModeOff;
};
