#pragma once

#include "platform/Timer.h"

#include <cstdint>

// The preferences window's timer that waits for the window to reach a size and then shows a
// page. It carries the size and the page; the window handles its firings.
class TimerChangePaneCheck : public Timer {
    Q_OBJECT
public:
    TimerChangePaneCheck() = default;

    std::int32_t FinalWidth = 0;
    std::int32_t FinalHeight = 0;
    std::int32_t DestinationPanel = 0;

Q_SIGNALS:
    void Fired();

protected:
    void Action() override { Q_EMIT Fired(); }
};
