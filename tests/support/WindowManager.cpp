#include "support/WindowManager.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

WindowManager::WindowManager()
{
    TempDir dir;
    const QString ready = QString::fromStdString((dir.Path() / "ready").string());
    // openbox runs its start-up command once it manages the screen.
    process_.setProgram(QStringLiteral("openbox"));
    process_.setArguments({QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(5000))
        return;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        if (QFile::exists(ready)) {
            running_ = true;
            break;
        }
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

WindowManager::~WindowManager()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}
