/*
 * Turns call-stack addresses into text with the C library's backtrace_symbols; no frames or a
 * failed lookup gives an empty list.
 */
#include "platform/FrameNames.h"

#include <cstdlib>
#include <execinfo.h>

QStringList FrameNames(void* const* frames, int count)
{
    QStringList lines;
    if (count <= 0)
        return lines;
    if (char** symbols = ::backtrace_symbols(frames, count)) {
        for (int i = 0; i < count; ++i)
            lines.append(QString::fromLocal8Bit(symbols[i]));
        // The strings share the array's one allocation.
        std::free(symbols);
    }
    return lines;
}
