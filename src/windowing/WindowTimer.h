#pragma once

#include "platform/Timer.h"

#include <QPointer>

class WindowZRQ;

// A timer that belongs to a window, with a back reference to its window that the window clears
// on closing.
class WindowTimer : public Timer {
    Q_OBJECT
public:
    WindowTimer();

    QPointer<WindowZRQ> wParent;
};
