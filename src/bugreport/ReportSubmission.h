#pragma once

#include "bugreport/ccBugReporterActions.h"

#include <QByteArray>

class ccBugReporter;

// Sending a report from the report form: the checks, the sending page while the worker
// gathers the system profile, the user's review of that profile, the post to the maker's
// server and its reply; and saving the crash log to a file.
class ReportSubmission final : public ccBugReporterActions {
public:
    void SubmitReport(ccBugReporter& form) override;
    void PollWorker(ccBugReporter& form) override;
    void PageReceived(ccBugReporter& form, const QByteArray& content) override;
    void SocketError(ccBugReporter& form, int code) override;
    void SaveReport(ccBugReporter& form) override;

    // A report waits at most a minute for the server: the crash window has no other way out
    // while it sends, so a server that never answers ends the post as a socket error. Tests
    // shorten the wait (ReportServices::SubmissionTimeLimit).
    static constexpr int kTimeLimitMilliseconds = 60000;

private:
    void Post(ccBugReporter& form, const QString& profile);
    void BackToForm(ccBugReporter& form, const QString& message);
};
