/*
 * Runs a derived worker's Event_Run on a QThread of its own and shares atomic flags and
 * mutex-guarded texts with the main thread. Run sets the state to Running, and Body sets it back
 * to NotRunning once the work has returned or thrown. Kill only raises a flag; Sleep turns that
 * flag into a ThreadEndException, which Body swallows. RequestGUIUpdate waits through Sleep, so a
 * cancelled worker leaves it without an answer.
 */
#include "common/ThreadZRQ.h"

#include "platform/Clock.h"
#include "platform/RuntimeException.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <exception>

namespace {
thread_local ThreadZRQ* tCurrentWorker = nullptr;
}  // namespace

ThreadZRQ::ThreadZRQ() = default;

ThreadZRQ::~ThreadZRQ()
{
    Kill();
    Wait();
}

void ThreadZRQ::Run()
{
    if (state_.load() != NotRunning)
        return;
    // Body reports NotRunning shortly before its thread has really finished, so the old QThread is
    // joined here before reset destroys it.
    Wait();
    cancel_.store(false);
    state_.store(Running);
    thread_.reset(QThread::create([this] { Body(); }));
    thread_->start();
}

void ThreadZRQ::Kill()
{
    cancel_.store(true);
}

void ThreadZRQ::Wait()
{
    if (thread_)
        thread_->wait();
}

void ThreadZRQ::Body()
{
    tCurrentWorker = this;
    try {
        Event_Run();
    } catch (const ThreadEndException&) {
        // The worker was asked to end: that is how it unwinds.
    } catch (...) {
        // Anything else is the program's unhandled exception: raise it again on the main
        // thread, whose event dispatch takes it to the unhandled-exception path.
        std::exception_ptr error = std::current_exception();
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [error] { std::rethrow_exception(error); }, Qt::QueuedConnection);
    }
    tCurrentWorker = nullptr;
    state_.store(NotRunning);
}

// A sleep of 12 ms runs as steps of 5, 5 and 2 ms. Zero makes no pause but still throws when
// cancelled.
void ThreadZRQ::Sleep(int milliseconds)
{
    state_.store(Sleeping);
    // In short steps, so that Kill ends the sleep at once.
    for (int left = milliseconds; left > 0 && !cancel_.load(); left -= kWaitStepMilliseconds)
        QThread::msleep(static_cast<unsigned long>(std::min(left, kWaitStepMilliseconds)));
    state_.store(Running);
    if (cancel_.load())
        throw ThreadEndException(QStringLiteral("The thread was asked to end."));
}

void ThreadZRQ::RequestGUIUpdate(bool force)
{
    if (!force) {
        const double now = static_cast<double>(Clock::Current().Microseconds());
        // After a request at 1,000,000, a reading of 1,250,000 is still dropped and 1,250,001 goes
        // through.
        if (!(now > GUILastUpdateMicroseconds.load() + kThrottleMicroseconds))
            return;
    }
    GUILastUpdateMicroseconds.store(static_cast<double>(Clock::Current().Microseconds()));
    SleepReasonFinished.store(false);
    do {
        SleepReason.store(-1);
        Sleep(kWaitStepMilliseconds);
    } while (!SleepReasonFinished.load());
}

bool ThreadZRQ::WaitsForGUIUpdate() const
{
    // SleepReason stays -1 after the first request, so once that is answered only
    // SleepReasonFinished keeps an ordinary Sleep from looking like a request.
    return state_.load() == Sleeping && !SleepReasonFinished.load() && SleepReason.load() == -1;
}

bool ThreadZRQ::CurrentThreadCancelRequested()
{
    return tCurrentWorker && tCurrentWorker->cancel_.load();
}

QString ThreadZRQ::LastMajorStatus() const
{
    std::lock_guard lock(textMutex_);
    return lastMajorStatus_;
}

void ThreadZRQ::SetLastMajorStatus(const QString& text)
{
    std::lock_guard lock(textMutex_);
    lastMajorStatus_ = text;
}

QString ThreadZRQ::LastMinorStatus() const
{
    std::lock_guard lock(textMutex_);
    return lastMinorStatus_;
}

void ThreadZRQ::SetLastMinorStatus(const QString& text)
{
    std::lock_guard lock(textMutex_);
    lastMinorStatus_ = text;
}
