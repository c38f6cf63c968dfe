#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class QThread;

// The base of the program's worker threads. A worker never redraws anything: it asks the main
// thread for a display update with RequestGUIUpdate and waits until a timer of its window has
// answered (WaitsForGUIUpdate, then GUIUpdateDone). Unforced requests go through at most once
// a quarter of a second. Kill asks the worker to end: its waits and the tools it runs end at
// once, and the thread unwinds with a ThreadEndException.
class ThreadZRQ {
public:
    // The framework's thread states the main-thread side looks at.
    enum StateKind : std::int32_t { Running = 0, Waiting = 1, Suspended = 2, Sleeping = 3, NotRunning = 4 };

    static constexpr std::int64_t kThrottleMicroseconds = 250000;
    static constexpr int kWaitStepMilliseconds = 5;

    ThreadZRQ();
    // Cancels a worker that still runs and waits for it to end.
    virtual ~ThreadZRQ();
    ThreadZRQ(const ThreadZRQ&) = delete;
    ThreadZRQ& operator=(const ThreadZRQ&) = delete;

    // Starts the worker, which runs Event_Run. Does nothing while it runs.
    void Run();
    // Asks the worker to end at its next wait; returns at once.
    void Kill();
    // Waits until the worker has ended.
    void Wait();
    StateKind State() const { return state_.load(); }
    bool CancelRequested() const { return cancel_.load(); }

    // On the worker: sleeps, ending early (by a ThreadEndException) when cancelled.
    void Sleep(int milliseconds);

    // On the worker: asks the main thread for a display update and waits for its answer.
    virtual void RequestGUIUpdate(bool force);

    // On the main thread: whether the worker waits for a display update now ...
    bool WaitsForGUIUpdate() const;
    // ... and the answer once the display is up to date.
    void GUIUpdateDone() { SleepReasonFinished.store(true); }

    // Whether the worker thread that calls this was asked to end (false on other threads).
    static bool CurrentThreadCancelRequested();

    // Progress fields a worker and its window may share.
    std::atomic<bool> WantsToCloseWindow{false};
    std::atomic<bool> AskedToStop{false};
    std::atomic<std::int32_t> ProgressMaximum{0};
    std::atomic<std::int32_t> ProgressValue{0};
    QString LastMajorStatus() const;
    void SetLastMajorStatus(const QString& text);
    QString LastMinorStatus() const;
    void SetLastMinorStatus(const QString& text);

    // The handshake: -1 while waiting in RequestGUIUpdate (never reset afterwards); the main
    // thread's answer; the clock reading when the last request that went through began.
    std::atomic<std::int32_t> SleepReason{0};
    std::atomic<bool> SleepReasonFinished{false};
    std::atomic<double> GUILastUpdateMicroseconds{0};

protected:
    // The worker's work; runs on the worker thread.
    virtual void Event_Run() = 0;

private:
    void Body();

    std::unique_ptr<QThread> thread_;
    std::atomic<StateKind> state_{NotRunning};
    std::atomic<bool> cancel_{false};
    mutable std::mutex textMutex_;
    QString lastMajorStatus_;
    QString lastMinorStatus_;
};
