#pragma once

#include "windowing/WindowTimer.h"

// Re-armed as one firing by every resize of its window; its firing has no work of its own.
class TimerWindowResizeRefresh final : public WindowTimer {
    Q_OBJECT
public:
    TimerWindowResizeRefresh();
    // How often it has fired (for tests).
    int Firings() const { return firings_; }

protected:
    void Action() override;

private:
    int firings_ = 0;
};
