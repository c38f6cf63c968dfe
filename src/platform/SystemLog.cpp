#include "platform/SystemLog.h"

#include <cstdio>
#include <mutex>
#include <syslog.h>

namespace SystemLog {
namespace {
std::mutex gMutex;
Sink gSink;
bool gEcho = true;
bool gOpened = false;
}  // namespace

void Write(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::lock_guard lock(gMutex);
    if (!gOpened) {
        openlog("tolvane", LOG_PID, LOG_USER);
        gOpened = true;
    }
    syslog(LOG_NOTICE, "%s", bytes.constData());
    if (gEcho)
        std::fprintf(stderr, "%s\n", bytes.constData());
    if (gSink)
        gSink(line);
}

void SetSink(Sink sink)
{
    std::lock_guard lock(gMutex);
    gSink = std::move(sink);
}

void SetEchoToStandardError(bool echo)
{
    std::lock_guard lock(gMutex);
    gEcho = echo;
}

}  // namespace SystemLog
