#pragma once

#include "bugreport/CrashLogCheck.h"
#include "platform/FolderItem.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class RuntimeException;

// The program's crash handling: a reserve of memory held for the crash path, the crash log of
// an exception nobody caught, and the crash reports of earlier runs offered at start-up.
namespace BugReporter {

// Reserves 1,048,576 bytes when none are held and, the first time, makes the one handler of
// native exceptions (GlobalExceptionHandlerZRQ: escaped C++ exceptions, std::terminate and
// fatal signals, each reported and then ending the process with exit code 1). It also prepares
// the crash report that a fatal signal writes for the next start.
void Initialize();
bool HoldsReserve();

// Once per process: builds the crash log, writes its diagnostic lines to the system log,
// releases the reserve and shows the log in the crash window (the presenter below), returning
// when it has closed; a crash of a thread other than the main one (no window can show there)
// is written to the folder of crash reports instead, which the next start offers. typeName counts when error is nil. Nothing thrown inside it leaves it,
// so that its caller always goes on to end the process.
void HandleCrash(const QString& typeName, const RuntimeException* error, const FolderItemRef& crashReport,
                 const QString& extraDetails);
bool AppCrashed();
// Marks the process as crashed; true only for the first call (from any thread, and from a
// signal handler: it is lock-free).
bool ClaimCrash();
// The crash log that HandleCrash builds (stack lines as given): every line, and those of them
// that also go to the system log. Without runtimeStack, the error's recorded stack is used.
struct CrashLog {
    QStringList Lines;
    QStringList Logged;
};
CrashLog BuildCrashLog(const QString& typeName, const RuntimeException* error, const QStringList& nativeStack,
                       const FolderItemRef& crashReport, const QString& extraDetails);
CrashLog BuildCrashLog(const QString& typeName, const RuntimeException* error, const QStringList& runtimeStack,
                       const QStringList& nativeStack, const FolderItemRef& crashReport, const QString& extraDetails);

// The native stack of the calling thread, innermost first, in the system's backtrace-symbol
// form: at most maxFrames frames (0: 128), the first skip of them (after this function's own)
// left out.
QStringList BacktraceMBS(int maxFrames = 0, int skip = 2);

// The largest crash report that is read. The program's own reports hold a few stacks, some
// kilobytes; a file far larger in the folder of reports is none, and is not read.
inline constexpr std::int64_t kLargestReportBytes = 1024 * 1024;

// The text of a crash report file, in whatever encoding it was written; nullopt when it cannot
// be read: when it is no regular file (a symbolic link is not followed, a named pipe not
// waited at) or is larger than kLargestReportBytes. The reason is logged.
std::optional<QString> ReadReport(const FolderItem& file);

// Writes the line to the system log and returns it unchanged.
QString Log(const QString& line);
// "n/a" for no date (or an invalid one), else the abbreviated date and the long time.
QString DateString(const std::optional<QDateTime>& date);
// The class name of the exception ("NilObjectException").
QString GetExceptionName(const RuntimeException& error);
// The class name of the object; a nil object raises a NilObjectException.
QString GetObjectClassNameMBS(const RuntimeException* object);

// The report window: shows a crash log modally (fromCrash: the program is crashing now, else a
// report of an earlier run). Until one is installed (ReportServices::ShowReport) the crash log
// is kept in the system log only.
using ReportPresenter = std::function<void(const QString& crashLog, bool fromCrash)>;

// Back to the state at program start: no reserve, no crash yet (tests).
void Reset();

}  // namespace BugReporter
