#pragma once

#include "bugreport/CrashLogCheck.h"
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

// The report window: shows a crash log modally (fromCrash: the program is crashing now, else a
// report of an earlier run). Until it exists the crash log is kept in the system log only.
using ReportPresenter = std::function<void(const QString& crashLog, bool fromCrash)>;
void SetReportPresenter(ReportPresenter presenter);

// Back to the state at program start (tests).
void Reset();

}  // namespace BugReporter
