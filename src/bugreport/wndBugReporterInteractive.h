#pragma once

#include "bugreport/wndBugReporterBase.h"

// The interactive report window: a document window with a close box, shown non-modally when the
// user asks to report a bug. Any number may be open, each with its own form.
class wndBugReporterInteractive : public wndBugReporterBase {
    Q_OBJECT
public:
    wndBugReporterInteractive();
};
