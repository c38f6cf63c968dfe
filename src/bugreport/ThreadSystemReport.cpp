#include "bugreport/ThreadSystemReport.h"

#include "bugreport/ReportServices.h"
#include "platform/RuntimeException.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>

ThreadSystemReport::~ThreadSystemReport()
{
    // The worker reads its own fields: it must have ended before they go.
    Kill();
    Wait();
}

std::optional<QString> ThreadSystemReport::ProfileFailure() const
{
    if (State() != NotRunning)
        return std::nullopt;
    return failure_;
}

void ThreadSystemReport::Event_Run()
{
    RequestGUIUpdate(true);
    if (!ObtainProfile.load())
        return;
    const std::function<QString(bool)> maker = ReportServices::Installed().MakeProfile;
    if (!maker)
        return;
    try {
        QString profile = maker(true);
        SystemProfileResult = std::move(profile);
    } catch (const ThreadEndException&) {
        throw;
    } catch (const RuntimeException& error) {
        failure_ = error.ClassName() + QStringLiteral(": ") + error.Message();
    } catch (const std::exception& error) {
        failure_ = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure_ = QStringLiteral("An exception of unknown type");
    }
}

void ThreadSystemReport::Abandon(std::unique_ptr<ThreadSystemReport> worker)
{
    if (!worker)
        return;
    worker->Kill();
    if (worker->State() == NotRunning)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;  // the unique_ptr waits for the worker as it goes
    // Checked from the event loop until the worker has unwound; then it is deleted.
    auto* poll = new QTimer(app);
    poll->setInterval(ThreadZRQ::kWaitStepMilliseconds);
    ThreadSystemReport* held = worker.release();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, held] {
        if (held->State() != NotRunning)
            return;
        delete held;
        poll->deleteLater();
    });
    poll->start();
}
