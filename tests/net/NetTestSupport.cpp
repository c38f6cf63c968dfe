/*
 * Runs events in short rounds until a condition holds or the time is up.
 */
#include "NetTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool SpinUntil(const std::function<bool()>& test, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Tested before the clock, so a condition already met passes even with 0 milliseconds.
    while (!test()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void Spin(int milliseconds)
{
    SpinUntil([] { return false; }, milliseconds);
}
