#pragma once

#include "bugreport/SystemProfile.h"
#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>
#include <functional>

// Where the values of the system profile come from on Linux: /proc, the system's release file,
// the user database, the file systems and the network interfaces, the program's own lines of
// the system log and a system report tool.
namespace BugReporter {

// Every value of the profile, read now. The detailed part is read only when asked for.
ProfileFacts GatherProfileFacts(bool detailed);

// The last 10,000 characters of a log (all of it when shorter), never starting inside a
// character that takes two UTF-16 units.
QString LogTail(const QString& text);

// The lines of a syslog-format text that this program wrote ("tolvane[pid]: ..."), nothing of
// other programs.
QString ProgramLogLines(const QString& syslogText);

// The program's own recent system-log lines: from the journal when it holds some, else from a
// syslog file. Unreadable is set when the file exists but cannot be read.
struct SystemLogReading {
    QString Text;
    bool Unreadable = false;
};
SystemLogReading ReadProgramLog();
// The syslog-file half of ReadProgramLog.
SystemLogReading ReadProgramLogFile(const FolderItem& file);
// Where the log is read from; tests put their own in place (ReportServices::ReadSystemLog).
using SystemLogReader = std::function<SystemLogReading()>;

// The system's own report tool; tests put another in place (ReportServices::ReportToolPath).
QString SystemReportToolPath();

// The message for a system log that exists but cannot be read. Messages of the profile are
// never shown from the worker: they wait here until the main thread takes them.
QString UnreadableLogMessage();
QStringList TakePendingProfileMessages();
// Shows the waiting messages (main thread only).
void ShowPendingProfileMessages();

// The number of windows and controls alive, counted on the main thread (the worker reads the
// last count).
void CountLiveObjects();

}  // namespace BugReporter
