#pragma once

#include "bugreport/wndBugReporterBase.h"

// The crash window: a movable modal dialog without a close box, shown modally after a crash
// (the program ends once it has closed) and for the crash report of an earlier run.
class wndBugReporter : public wndBugReporterBase {
    Q_OBJECT
public:
    wndBugReporter();
};
