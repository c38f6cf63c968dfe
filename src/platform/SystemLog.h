#pragma once

#include <QString>

// The system log: every line goes to syslog(3) and, unless the installed services say otherwise
// (PlatformServices::LogToStandardError), to standard error. Tests install a sink
// (PlatformServices::LogSink) to read what was logged.
namespace SystemLog {

void Write(const QString& line);

}  // namespace SystemLog
