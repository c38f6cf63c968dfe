#pragma once

#include <QPointer>
#include <QTimer>

class WindowZRQ;

// A timer that belongs to a window: a period in milliseconds and a mode (0 off, 1 one firing,
// 2 repeated firings), with a back reference to its window that the window clears on closing.
class WindowTimer : public QTimer {
    Q_OBJECT
public:
    enum ModeKind { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    WindowTimer();

    int Mode() const;
    void SetMode(int mode);
    int Period() const { return interval(); }
    void SetPeriod(int milliseconds) { setInterval(milliseconds); }
    // Starts the period again from now, keeping the mode.
    void Reset();

    QPointer<WindowZRQ> wParent;

protected:
    virtual void Action() {}

private:
    int mode_ = ModeOff;
};
