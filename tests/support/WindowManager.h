#pragma once

#include <QProcess>
#include <QString>

// Runs a window manager (openbox) on the test's display for the lifetime of the object, so that
// tests of activation, maximising and full-screen windows see what a desktop does. Running()
// tells whether it came up; tests skip what needs it when it did not.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const { return running_; }

private:
    QProcess process_;
    bool running_ = false;
};
