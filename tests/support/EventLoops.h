#pragma once

#include <QEventLoop>
#include <QTimer>

// Whether an event loop that starts now runs until it is told to stop. Once the application
// has been told to quit (QCoreApplication::exit), every loop that starts ends at once, modal
// ones too: what a program that quits does to the windows still open.
inline bool EventLoopsRun()
{
    constexpr int kStoppedByTheTest = 5;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(kStoppedByTheTest); });
    return loop.exec() == kStoppedByTheTest;
}
