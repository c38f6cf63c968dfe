#include "LogCapture.h"

#include "platform/SystemLog.h"

LogCapture::LogCapture()
{
    SystemLog::SetSink([this](const QString& line) { lines_.append(line); });
}

LogCapture::~LogCapture()
{
    SystemLog::SetSink({});
}

bool LogCapture::Contains(const QString& text) const
{
    for (const QString& line : lines_)
        if (line.contains(text))
            return true;
    return false;
}
