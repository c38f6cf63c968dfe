#pragma once

#include <QString>
#include <functional>

// The system log: every line goes to syslog(3) and to standard error. Tests install a sink to
// read what was logged.
namespace SystemLog {

void Write(const QString& line);

// Replaces where lines go besides syslog and standard error; an empty function removes it.
using Sink = std::function<void(const QString&)>;
void SetSink(Sink sink);

// When true (the default), lines also go to standard error.
void SetEchoToStandardError(bool echo);

}  // namespace SystemLog
