#pragma once

#include "windowing/WindowZRQ.h"

class ccBugReporter;

// What both report windows are: 523 by 499, at least 454 by 444, titled "Report a Bug", centred
// on the screen of the frontmost window, not resizable, without minimise and zoom buttons, with
// the report form "myBugReporter" filling the window. They differ only in their frame and close
// box. A window is built hidden by Constructor and is destroyed once it has closed.
class wndBugReporterBase : public WindowZRQ {
    Q_OBJECT
public:
    ccBugReporter* myBugReporter() const { return myBugReporter_; }

protected:
    wndBugReporterBase(int frame, bool closeBox);

    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    void _CreateControls0();

    int frame_;
    bool closeBox_;
    ccBugReporter* myBugReporter_ = nullptr;
};
