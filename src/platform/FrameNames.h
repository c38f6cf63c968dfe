#pragma once

#include <QStringList>

// The names of recorded call-stack frames, one line per frame in the order given: the module,
// the routine where the system can name it, and the address.
QStringList FrameNames(void* const* frames, int count);
