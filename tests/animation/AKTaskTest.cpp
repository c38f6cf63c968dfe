// The frame tick over tasks of the kit's base class, on a hand-moved clock: starting, frame
// pacing, chains per item, the order in which tasks finish, and what a tick does on errors.
#include "AnimationTestSupport.h"

#include "platform/RuntimeException.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Journal = QStringList;

class TaskTick : public AnimationTest {
protected:
    std::shared_ptr<ScriptedTask> Task(const QString& name, QObject* item, double duration)
    {
        return std::make_shared<ScriptedTask>(name, item, journal, duration);
    }
    // Ticks every 10 ms from `from` to `to` (ms since the start), each written as "tick T".
    void TickEvery10ms(int from, int to)
    {
        for (int ms = from; ms <= to && AKCore::AnimTimer(); ms += 10) {
            At(std::int64_t(ms) * 1000);
            journal.append(QStringLiteral("tick %1").arg(ms));
            Tick();
        }
    }
    // The journal without ticks on which nothing happened.
    Journal Busy() const
    {
        Journal busy;
        for (qsizetype i = 0; i < journal.size(); ++i) {
            const bool idleTick = journal[i].startsWith(QLatin1String("tick")) &&
                                  (i + 1 == journal.size() || journal[i + 1].startsWith(QLatin1String("tick")));
            if (!idleTick)
                busy.append(journal[i]);
        }
        return busy;
    }

    Journal journal;
    QObject item1;
    QObject item2;
};

TEST_F(TaskTick, TasksOfOneItemRunOneAfterAnotherInTheirChain)
{
    auto a = Task(QStringLiteral("A"), &item1, 100000);
    auto b = Task(QStringLiteral("B"), &item1, 30000);
    auto c = Task(QStringLiteral("C"), &item1, 0);
    EXPECT_TRUE(AKCore::Run(a));
    EXPECT_TRUE(AKCore::Run(b));
    EXPECT_TRUE(AKCore::Run(c));
    ASSERT_EQ(AKCore::Tasks().size(), 1u);
    EXPECT_EQ(a->NextTask(), b);
    EXPECT_EQ(b->NextTask(), c);

    TickEvery10ms(0, 500);
    // A frame every fourth tick; B is listed on the tick A finishes and starts on the next;
    // C, done as soon as it starts, gets its start and both frames on one tick.
    const Journal expected = {
        "tick 0",   "start A", "frame A", "tick 40",  "frame A",   "tick 80", "frame A",
        "tick 100", "final A", "done A",  "tick 110", "start B",   "frame B", "tick 140",
        "final B",  "done B",  "tick 150", "start C", "frame C",   "final C", "done C",
    };
    EXPECT_EQ(Busy(), expected);
    EXPECT_TRUE(AKCore::Tasks().empty());
    EXPECT_EQ(AKCore::AnimTimer(), nullptr) << "the tick that emptied the list stops the timer";
}

TEST_F(TaskTick, TasksOfDifferentItemsRunOnTheSameTicks)
{
    AKCore::Run(Task(QStringLiteral("A"), &item1, 50000));
    AKCore::Run(Task(QStringLiteral("B"), &item2, 50000));
    EXPECT_EQ(AKCore::Tasks().size(), 2u);

    TickEvery10ms(0, 100);
    const Journal expected = {"tick 0",  "start A", "frame A", "start B", "frame B", "tick 40",
                              "frame A", "frame B", "tick 50", "final B", "done B",  "final A",
                              "done A"};
    EXPECT_EQ(Busy(), expected);
}

TEST_F(TaskTick, FramesAreTimedFromTheEndOfTheFrameBefore)
{
    auto slow = Task(QStringLiteral("A"), &item1, 1e9);
    // Each frame takes 9 ms: with the 31.25 ms frame period the next frame is due 40.25 ms
    // after the tick of the last, which is the fifth tick rather than the fourth.
    slow->onFrame = [this] { Advance(9000); };
    AKCore::Run(slow);
    TickEvery10ms(0, 160);
    const Journal expected = {"tick 0", "start A", "frame A", "tick 50", "frame A", "tick 100", "frame A",
                              "tick 150", "frame A"};
    EXPECT_EQ(Busy(), expected);
}

TEST_F(TaskTick, TasksCompletingOnOneTickFinishFromTheLastListed)
{
    auto a = Task(QStringLiteral("A"), &item1, 50000);
    auto a2 = Task(QStringLiteral("A2"), &item1, 50000);
    auto b = Task(QStringLiteral("B"), &item2, 50000);
    AKCore::Run(a);
    AKCore::Run(b);
    AKCore::Run(a2);
    // What is listed when each completion call runs: the task is gone and its follower listed.
    const auto listed = [this](const std::shared_ptr<AKTask>& done) {
        QStringList names;
        for (const auto& task : AKCore::Tasks())
            names.append(static_cast<ScriptedTask&>(*task).Name());
        journal.append(QStringLiteral("done %1, listed: %2")
                           .arg(static_cast<ScriptedTask&>(*done).Name(), names.join(QLatin1Char(' '))));
    };
    a->OnCompleteAction = listed;
    b->OnCompleteAction = listed;

    At(0);
    Tick();
    At(50000);
    journal.clear();
    Tick();
    const Journal expected = {"frame A", "frame B", "final B", "done B, listed: A", "final A", "done A, listed: A2"};
    EXPECT_EQ(journal, expected);
    ASSERT_EQ(AKCore::Tasks().size(), 1u);
    EXPECT_FALSE(AKCore::Tasks().front()->HasStarted()) << "a follower listed while finishing starts on the next tick";
}

TEST_F(TaskTick, ATaskListedWhileTasksAdvanceStartsOnTheSameTick)
{
    auto a = Task(QStringLiteral("A"), &item1, 1e9);
    auto b = Task(QStringLiteral("B"), &item2, 1e9);
    a->onStart = [b] { AKCore::Run(b); };
    AKCore::Run(a);
    At(0);
    Tick();
    const Journal expected = {"start A", "frame A", "start B", "frame B"};
    EXPECT_EQ(journal, expected);
}

TEST_F(TaskTick, TheLastCompletionDropsTheTimerAndALaterRunMakesANewOne)
{
    AKCore::Run(Task(QStringLiteral("A"), &item1, 0));
    ASSERT_NE(AKCore::AnimTimer(), nullptr);
    Tick();
    EXPECT_EQ(AKCore::AnimTimer(), nullptr);
    AKCore::Run(Task(QStringLiteral("B"), &item1, 0));
    ASSERT_NE(AKCore::AnimTimer(), nullptr);
    EXPECT_TRUE(AKCore::AnimTimer()->isActive());
}

TEST_F(TaskTick, StoppingTheTimerLeavesTheTasksAsTheyWere)
{
    auto a = Task(QStringLiteral("A"), &item1, 100000);
    AKCore::Run(a);
    At(0);
    Tick();
    const double started = a->StartTime();
    AKCore::Stop();
    EXPECT_EQ(AKCore::AnimTimer(), nullptr);
    ASSERT_EQ(AKCore::Tasks().size(), 1u);

    At(200000);
    AKCore::Run(Task(QStringLiteral("B"), &item2, 1e9));
    ASSERT_NE(AKCore::AnimTimer(), nullptr);
    journal.clear();
    Tick();
    EXPECT_EQ(a->StartTime(), started) << "the task goes on with the start time it had";
    const Journal expected = {"frame A", "start B", "frame B", "final A", "done A"};
    EXPECT_EQ(journal, expected);
}

TEST_F(TaskTick, AnExceptionEndsTheTickAndLeavesListAndTimer)
{
    // A task of the base class says what it lacks on the tick that starts it.
    AKCore::Run(std::make_shared<AKTask>());
    auto b = Task(QStringLiteral("B"), &item1, 0);
    AKCore::Run(b);
    AKTimer* timer = AKCore::AnimTimer();
    try {
        Tick();
        ADD_FAILURE() << "the tick went through";
    } catch (const NilObjectException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Subclasses of AKTask must override the Perform method."));
    }
    EXPECT_EQ(AKCore::Tasks().size(), 2u);
    EXPECT_EQ(AKCore::AnimTimer(), timer);
    EXPECT_TRUE(journal.isEmpty()) << "the tick ended before the next task";

    AKTask plain;
    try {
        plain.HasCompleted();
        ADD_FAILURE() << "HasCompleted answered";
    } catch (const NilObjectException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Subclasses of AKTask must override the HasCompleted method."));
    }
}

TEST_F(TaskTick, ATaskAlreadyQueuedIsNotQueuedAgain)
{
    auto a = Task(QStringLiteral("A"), &item1, 30000);
    auto b = Task(QStringLiteral("B"), &item1, 0);
    AKCore::Run(a);
    AKCore::Run(b);
    // Listed, and waiting in a chain: queuing either again would put it behind itself.
    EXPECT_FALSE(AKCore::Run(a));
    EXPECT_FALSE(AKCore::Run(b));
    EXPECT_FALSE(AKCore::Run(nullptr));
    EXPECT_EQ(AKCore::Tasks().size(), 1u);
    EXPECT_EQ(a->NextTask(), b);
    EXPECT_EQ(b->NextTask(), nullptr);

    TickEvery10ms(0, 200);
    const Journal expected = {"tick 0",  "start A", "frame A", "tick 30", "final A",
                              "done A",  "tick 40", "start B", "frame B", "final B", "done B"};
    EXPECT_EQ(Busy(), expected);
}

TEST_F(TaskTick, NextTaskAppendsAtTheEndAndNeverMakesALoop)
{
    auto a = Task(QStringLiteral("A"), &item1, 0);
    auto b = Task(QStringLiteral("B"), &item1, 0);
    auto c = Task(QStringLiteral("C"), &item1, 0);
    EXPECT_TRUE(a->SetNextTask(b));
    EXPECT_TRUE(a->SetNextTask(c));
    EXPECT_EQ(a->NextTask(), b);
    EXPECT_EQ(b->NextTask(), c);
    EXPECT_FALSE(a->SetNextTask(nullptr));
    EXPECT_EQ(b->NextTask(), c);

    // Each of these would close the chain into a ring.
    EXPECT_FALSE(a->SetNextTask(a));
    EXPECT_FALSE(a->SetNextTask(c));
    EXPECT_FALSE(c->SetNextTask(a));
    EXPECT_EQ(c->NextTask(), nullptr);
}

TEST_F(TaskTick, AnItemMustBeGivenAndAnIdentifierIsOneAndNineDigits)
{
    auto a = Task(QStringLiteral("A"), &item1, 0);
    try {
        a->SetItem(nullptr);
        ADD_FAILURE() << "a missing item was taken";
    } catch (const NilObjectException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("AKTask must receive a non-nil item to animate."));
    }
    EXPECT_EQ(a->Item(), &item1);

    std::vector<std::int32_t> identifiers;
    for (int i = 0; i < 20; ++i)
        identifiers.push_back(AKTask().UniqueID());
    for (std::int32_t identifier : identifiers) {
        const QString digits = QString::number(identifier);
        EXPECT_EQ(digits.size(), 10) << identifier;
        EXPECT_TRUE(digits.startsWith(QLatin1Char('1'))) << identifier;
    }
    std::sort(identifiers.begin(), identifiers.end());
    EXPECT_GT(std::unique(identifiers.begin(), identifiers.end()) - identifiers.begin(), 1)
        << "the digits after the 1 are random";
}

}  // namespace
