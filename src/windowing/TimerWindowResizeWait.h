#pragma once

#include "common/WindowDimensionsZRQ.h"
#include "windowing/WindowTimer.h"

// Watches one timed placement of its window: applies the requested values once, then checks on
// every firing whether the window reports them, and ends the placement when it does or after
// five seconds.
class TimerWindowResizeWait final : public WindowTimer {
    Q_OBJECT
public:
    static constexpr double kWaitSeconds = 5.0;

    void BeginWaitForSize(UniversalExtension::WindowDimensionsZRQ record);
    void FinishUp();

    UniversalExtension::WindowDimensionsZRQ DestinationDimensions() const { return destination_; }

protected:
    void Action() override;

private:
    double StartedTotalSeconds = 0;
    UniversalExtension::WindowDimensionsZRQ destination_;
};
