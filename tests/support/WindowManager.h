#pragma once

#include <QProcess>
#include <QString>

// Runs a window manager (openbox) on the test's display for the lifetime of the object, so that
// tests of activation, maximising and full-screen windows see what a desktop does. Where the
// display has one already (a developer's desktop), that one serves. Running() tells whether a
// window manager manages the display.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const { return running_; }

    // Whether a window manager manages the display of this program (it owns the selection that
    // the window-manager convention reserves for the one managing screen 0).
    static bool Present();

private:
    QProcess process_;
    bool running_ = false;
};
