/*
 * Asks a window to take the given position and size, then polls on a repeating timer until the
 * window is there or kWaitSeconds have passed; either way the window is told through
 * PositioningComplete. BeginWaitForSize stores the destination and the start time that Action
 * reads at each firing, so calling it again during a wait replaces both and starts the wait anew.
 */
#include "windowing/TimerWindowResizeWait.h"

#include "common/GlobalMethods.h"
#include "platform/Clock.h"
#include "platform/SystemLog.h"
#include "windowing/WindowPlacement.h"
#include "windowing/WindowZRQ.h"

namespace {

double NowSeconds()
{
    return double(Clock::Current().Microseconds()) / 1e6;
}

}  // namespace

void TimerWindowResizeWait::BeginWaitForSize(UniversalExtension::WindowDimensionsZRQ record)
{
    destination_ = record;
    StartedTotalSeconds = NowSeconds();
    // Dimensions that the record does not give are left as they are.
    if (WindowZRQ* window = wParent) {
        if (record.HeightGiven)
            window->SetHeight(record.Height);
        if (record.TopGiven)
            window->SetTop(record.Top);
        if (record.LeftGiven)
            window->SetLeft(record.Left);
        if (record.WidthGiven)
            window->SetWidth(record.Width);
    }
    SetPeriod(1);
    SetMode(ModeMultiple);
}

void TimerWindowResizeWait::Action()
{
    WindowZRQ* window = wParent;
    // Without a window there is nothing to place or to tell, so the timer just stops.
    if (!window) {
        SetMode(ModeOff);
        return;
    }
    WindowPlacement::WindowBox current;
    window->GetWindowRect(current.Top, current.Left, current.Width, current.Height);
    if (NowSeconds() < StartedTotalSeconds + kWaitSeconds) {
        if (WindowPlacement::PlacementReached(destination_, current))
            FinishUp();
        return;
    }
    if (GlobalMethods::DebuggingEnabledZRQ()) {
        SystemLog::Write(QStringLiteral("Window did not get to desired position. Showing by default."));
        auto line = [](const char* label, std::int32_t desired, std::int32_t now) {
            SystemLog::Write(QLatin1String(label) + QString::number(desired) + QLatin1Char('/') + QString::number(now));
        };
        line("Desired/Current Top: ", destination_.Top, current.Top);
        line("Desired/Current Left: ", destination_.Left, current.Left);
        line("Desired/Current Width: ", destination_.Width, current.Width);
        line("Desired/Current Height: ", destination_.Height, current.Height);
    }
    FinishUp();
}

void TimerWindowResizeWait::FinishUp()
{
    // Switched off before the window is told, so that a new wait begun from PositioningComplete
    // would not be stopped here.
    SetMode(ModeOff);
    if (WindowZRQ* window = wParent)
        window->PositioningComplete();
}
