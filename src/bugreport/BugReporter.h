#pragma once

#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class RuntimeException;

// The program's crash handling: a reserve of memory held for the crash path, the crash log of
// an exception nobody caught, and the crash reports of earlier runs offered at start-up.
namespace BugReporter {

// Reserves 1,048,576 bytes when none are held and, the first time, installs the handler of
// native exceptions that nothing caught (it reports them; the process then ends with code 1).
void Initialize();
bool HoldsReserve();

// Once per process: builds the crash log, writes its diagnostic lines to the system log,
// releases the reserve and offers the log to the user. typeName counts when error is nil.
void HandleCrash(const QString& typeName, const RuntimeException* error, const FolderItemRef& crashReport,
                 const QString& extraDetails);
bool AppCrashed();
// The crash log that HandleCrash builds (stack lines as given): every line, and those of them
// that also go to the system log.
struct CrashLog {
    QStringList Lines;
    QStringList Logged;
};
CrashLog BuildCrashLog(const QString& typeName, const RuntimeException* error, const QStringList& nativeStack,
                       const FolderItemRef& crashReport, const QString& extraDetails);

// Offers the newest crash report of an earlier run (deleting the others, and it when it is
// older than 14 days).
void CrashLogCheck();

// A crash report found by CrashLogCheck: its file and its creation time in seconds (0: none).
struct ReportFile {
    FolderItem File;
    double CreationSeconds = 0;
};
// The one report to offer: the newest; the rest go into stale. nullopt when the list is empty
// or the newest is older than the age limit at nowSeconds.
std::optional<FolderItem> NewestFreshReport(std::vector<ReportFile> reports, double nowSeconds,
                                            std::vector<FolderItem>& stale);

// Where the user's diagnostic reports are kept ("DiagnosticReports" in the user's logs
// folder); tests put another in its place (nullopt: the user's again).
FolderItemRef DiagnosticReportsFolder();
void SetDiagnosticReportsFolder(FolderItemRef folder);

// The report window: shows a crash log modally (fromCrash: the program is crashing now, else a
// report of an earlier run). Until it exists the crash log is kept in the system log only.
using ReportPresenter = std::function<void(const QString& crashLog, bool fromCrash)>;
void SetReportPresenter(ReportPresenter presenter);

// Back to the state at program start (tests).
void Reset();

}  // namespace BugReporter
