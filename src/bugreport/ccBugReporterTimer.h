#pragma once

#include "bugreport/ccBugReporterPaneChild.h"
#include "platform/Timer.h"

// The bug report form's poll timer (25 ms, off until a report is submitted), held by the form
// with its index and owning window; each firing is passed to the form as Fired.
class ccBugReporterTimer : public Timer, public ccBugReporterPaneChild {
    Q_OBJECT
public:
    ccBugReporterTimer() = default;

Q_SIGNALS:
    void Fired();

protected:
    void Action() override { Q_EMIT Fired(); }
};
