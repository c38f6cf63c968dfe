#pragma once

#include <QByteArray>

class ccBugReporter;

// What the bug report form does when a report is submitted, polled, answered or saved: the
// report's sending, installed by the program's wiring (ReportServices::FormActions). Without one
// the form's buttons and its socket's answers do nothing.
class ccBugReporterActions {
public:
    virtual ~ccBugReporterActions() = default;

    virtual void SubmitReport(ccBugReporter& form) = 0;
    virtual void PollWorker(ccBugReporter& form) = 0;
    virtual void PageReceived(ccBugReporter& form, const QByteArray& content) = 0;
    virtual void SocketError(ccBugReporter& form, int code) = 0;
    virtual void SaveReport(ccBugReporter& form) = 0;

    // The installed actions, or nullptr.
    static ccBugReporterActions* Current();
};
