/*
 * Asks the X server who owns the window manager's selection and starts openbox only when nobody
 * does. The constructor blocks until openbox reports through a file, its process ends or time runs
 * out, so running_ is settled once construction is over. The destructor ends only a process
 * started here.
 */
#include "support/WindowManager.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

bool WindowManager::Present()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    static constexpr char kSelection[] = "WM_S0";
    // The length leaves out the closing zero byte: 5 for WM_S0. The caller owns each xcb reply and
    // must free it.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kSelection - 1, kSelection), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return owned;
}

WindowManager::WindowManager()
{
    if (Present()) {
        running_ = true;
        return;
    }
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
    // Checking the state ends the wait early when openbox exits, and running_ then stays false.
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
    // Also the case when a window manager was there before: process_ never started, and that one
    // is left alone.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}
