#pragma once

#include "bugreport/BugReporter.h"
#include "bugreport/SystemProfileSources.h"
#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>
#include <functional>

class ccBugReporterActions;

// What the crash handling and the report form need of the report windows and the report's
// sending (installed by the program's wiring), and what they read of the machine (tests put
// their own in place). Empty members are the system's own, or none.
struct ReportServices {
    // The report window: shows a crash log modally (empty: the log goes to the system log only).
    BugReporter::ReportPresenter ShowReport;
    // What the report form does when a report is submitted, polled, answered or saved (nullptr:
    // its buttons do nothing).
    ccBugReporterActions* FormActions = nullptr;
    // Gathers the detailed (true) or short system profile for the form's worker (empty: none).
    std::function<QString(bool detailed)> MakeProfile;

    // Where the user's diagnostic reports are kept (nullopt: the user's logs folder).
    FolderItemRef ReportsFolder;
    // Whether a network connection is up (empty: the system's interfaces decide).
    std::function<bool()> NetworkCheck;
    // The clock of the age rule of earlier reports, in seconds since 1970 (empty: the system's).
    std::function<double()> CrashLogClock;
    // Shows the crash log of an earlier run and returns when it has closed (empty: the report
    // window).
    BugReporter::EarlierReportOffer OfferEarlierReport;
    // Reads the program's own lines of the system log (empty: the journal or the syslog file).
    BugReporter::SystemLogReader ReadSystemLog;
    // The system report tool and its arguments (an empty path: the system's own).
    QString ReportToolPath;
    QStringList ReportToolArguments;
    // Answers the review of the system profile in the user's place (empty: the dialog asks).
    std::function<bool(const QString& profile)> ReviewProfile;
    // How long a report waits for the server, in milliseconds (0 or less: a minute).
    int SubmissionTimeLimit = 0;

    static void Install(const ReportServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static ReportServices Installed();
};
