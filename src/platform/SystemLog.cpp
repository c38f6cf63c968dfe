#include "platform/SystemLog.h"

#include "platform/PlatformServices.h"

#include <cstdio>
#include <mutex>
#include <syslog.h>

namespace SystemLog {
namespace {
std::mutex gMutex;
bool gOpened = false;
}  // namespace

void Write(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    const PlatformServices services = PlatformServices::Installed();
    // One line at a time, so that lines of several threads never interleave.
    std::lock_guard lock(gMutex);
    if (!gOpened) {
        openlog("tolvane", LOG_PID, LOG_USER);
        gOpened = true;
    }
    syslog(LOG_NOTICE, "%s", bytes.constData());
    if (services.LogToStandardError)
        std::fprintf(stderr, "%s\n", bytes.constData());
    if (services.LogSink)
        services.LogSink(line);
}

}  // namespace SystemLog
