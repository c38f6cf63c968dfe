#include "common/ThreadZRQ.h"

#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/PlatformServices.h"
#include "platform/RuntimeException.h"
#include "support/ChangeServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A worker whose work the test writes.
class ScriptedWorker final : public ThreadZRQ {
public:
    explicit ScriptedWorker(std::function<void(ScriptedWorker&)> work) : work_(std::move(work)) {}
    ~ScriptedWorker() override
    {
        Kill();
        Wait();
    }

protected:
    void Event_Run() override { work_(*this); }

private:
    std::function<void(ScriptedWorker&)> work_;
};

// The main thread's side: a timer-like loop that answers every waiting request until the
// worker ends. Gives the number of answers.
int AnswerUntilEnded(ThreadZRQ& worker)
{
    int answers = 0;
    QElapsedTimer timer;
    timer.start();
    while (worker.State() != ThreadZRQ::NotRunning && timer.elapsed() < 10000) {
        if (worker.WaitsForGUIUpdate()) {
            ++answers;
            worker.GUIUpdateDone();
        }
        QThread::msleep(1);
    }
    return answers;
}

// Every test gets a clock that moves only when told to.
class ThreadZRQTest : public ::testing::Test {
protected:
    ThreadZRQTest() { ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; }); }
    ~ThreadZRQTest() override
    {
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
    }
    ManualClock clock;
};

struct Snapshot {
    std::int32_t sleepReason;
    bool finished;
    double lastUpdate;
};

Snapshot Take(const ThreadZRQ& t)
{
    return {t.SleepReason.load(), t.SleepReasonFinished.load(), t.GUILastUpdateMicroseconds.load()};
}

}  // namespace

TEST_F(ThreadZRQTest, ANewThreadStartsAtZero)
{
    ScriptedWorker worker([](ScriptedWorker&) {});
    EXPECT_EQ(worker.State(), ThreadZRQ::NotRunning);
    EXPECT_EQ(worker.SleepReason.load(), 0);
    EXPECT_FALSE(worker.SleepReasonFinished.load());
    EXPECT_EQ(worker.GUILastUpdateMicroseconds.load(), 0.0);
    EXPECT_FALSE(worker.AskedToStop.load());
    EXPECT_EQ(worker.ProgressValue.load(), 0);
    EXPECT_TRUE(worker.LastMajorStatus().isEmpty());
}

TEST_F(ThreadZRQTest, ForcedRequestsAlwaysWaitForAnAnswer)
{
    ScriptedWorker worker([](ScriptedWorker& self) {
        self.RequestGUIUpdate(true);
        self.RequestGUIUpdate(true);  // right after another one
    });
    clock.Set(1000000);
    worker.Run();
    EXPECT_EQ(AnswerUntilEnded(worker), 2);
    EXPECT_EQ(worker.SleepReason.load(), -1);
    EXPECT_TRUE(worker.SleepReasonFinished.load());
    EXPECT_EQ(worker.GUILastUpdateMicroseconds.load(), 1000000.0);
}

TEST_F(ThreadZRQTest, UnforcedRequestsAreThrottledToFourASecond)
{
    struct Case {
        std::int64_t start;      // the clock when the first request comes
        std::int64_t gap;        // the time until the second one
        int answers;             // how many requests went through
    };
    const Case cases[] = {
        {1000000, 100000, 1},  // 100 ms later: returns at once
        {1000000, 300000, 2},  // 300 ms later: waits for an answer
        {1000000, 250000, 1},  // exactly a quarter of a second is not more than it
        {250000, 300000, 1},   // a new thread's first request needs the clock past 250,000
        {250001, 0, 1},
    };
    for (const Case& c : cases) {
        Snapshot betweenTheTwo{}, afterTheSecond{};
        ScriptedWorker worker([&](ScriptedWorker& self) {
            self.RequestGUIUpdate(false);
            clock.Advance(c.gap);
            betweenTheTwo = Take(self);
            self.RequestGUIUpdate(false);
            afterTheSecond = Take(self);
        });
        clock.Set(c.start);
        worker.Run();
        EXPECT_EQ(AnswerUntilEnded(worker), c.answers) << c.start << " + " << c.gap;
        if (c.answers == 1 && c.start > 250000) {
            // the throttled call left every field as it was
            EXPECT_EQ(afterTheSecond.sleepReason, betweenTheTwo.sleepReason);
            EXPECT_EQ(afterTheSecond.finished, betweenTheTwo.finished);
            EXPECT_EQ(afterTheSecond.lastUpdate, betweenTheTwo.lastUpdate);
        }
    }
}

TEST_F(ThreadZRQTest, TheWorkerParksUntilTheMainThreadAnswers)
{
    ScriptedWorker worker([](ScriptedWorker& self) { self.RequestGUIUpdate(true); });
    worker.Run();
    QElapsedTimer timer;
    timer.start();
    while (!worker.WaitsForGUIUpdate() && timer.elapsed() < 5000)
        QThread::msleep(1);
    ASSERT_TRUE(worker.WaitsForGUIUpdate());
    QThread::msleep(50);  // no answer yet: the worker keeps waiting
    EXPECT_NE(worker.State(), ThreadZRQ::NotRunning);
    EXPECT_EQ(worker.SleepReason.load(), -1);
    worker.GUIUpdateDone();
    worker.Wait();
    EXPECT_EQ(worker.State(), ThreadZRQ::NotRunning);
}

TEST_F(ThreadZRQTest, KillingAWaitingWorkerEndsIt)
{
    std::atomic<bool> returned{false};
    ScriptedWorker worker([&](ScriptedWorker& self) {
        self.RequestGUIUpdate(true);
        returned.store(true);
    });
    worker.Run();
    QElapsedTimer timer;
    timer.start();
    while (!worker.WaitsForGUIUpdate() && timer.elapsed() < 5000)
        QThread::msleep(1);
    worker.Kill();
    worker.Wait();
    EXPECT_FALSE(returned.load());
    EXPECT_EQ(worker.State(), ThreadZRQ::NotRunning);
    EXPECT_TRUE(worker.CancelRequested());
}

TEST_F(ThreadZRQTest, StatusTextsAreSharedSafely)
{
    ScriptedWorker worker([](ScriptedWorker& self) {
        for (int i = 0; i < 1000; ++i) {
            self.SetLastMajorStatus(QStringLiteral("step %1").arg(i));
            self.ProgressValue.store(i);
        }
    });
    worker.Run();
    while (worker.State() != ThreadZRQ::NotRunning)
        (void)worker.LastMajorStatus();
    worker.Wait();
    EXPECT_EQ(worker.LastMajorStatus(), QStringLiteral("step 999"));
    EXPECT_EQ(worker.ProgressValue.load(), 999);
}

TEST_F(ThreadZRQTest, AnExceptionEscapingTheWorkerReachesTheUnhandledExceptionPath)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ScriptedWorker worker([](ScriptedWorker&) { throw NilObjectException(QStringLiteral("no report")); });
            worker.Run();
            worker.Wait();
            for (int i = 0; i < 100; ++i) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
            }
            std::exit(0);  // not reached when the exception ended the program
        },
        ::testing::ExitedWithCode(1), "NilObjectException");
}
