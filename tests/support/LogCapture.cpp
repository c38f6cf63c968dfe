/*
 * Installs a log sink that appends each line to this object's list, and leaves the sink empty on
 * destruction.
 */
#include "LogCapture.h"

#include "platform/PlatformServices.h"
#include "platform/SystemLog.h"
#include "support/ChangeServices.h"

LogCapture::LogCapture()
{
    ChangeServices<PlatformServices>([&](auto& services) {
        // The sink holds this, so the object must stay where it was built.
        services.LogSink = [this](const QString& line) { lines_.append(line); };
    });
}

LogCapture::~LogCapture()
{
    ChangeServices<PlatformServices>([&](auto& services) { services.LogSink = {}; });
}

bool LogCapture::Contains(const QString& text) const
{
    for (const QString& line : lines_)
        if (line.contains(text))
            return true;
    return false;
}
