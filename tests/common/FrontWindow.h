#pragma once

#include "platform/WindowList.h"

#include <QTest>
#include <functional>

// Asks for a window to come to the front and waits until it is the program's front window.
// Test programs share one display, and the display ignores an activation that another
// program's newer one overtook, so the request is repeated a few times before giving up.
inline bool BecomesFront(const QWidget* window, const std::function<void()>& ask)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        ask();
        if (QTest::qWaitFor([window] { return WindowList::FrontWindow() == window; }, 400))
            return true;
    }
    return false;
}
