/*
 * Keeps the timing, identity and chaining that animation tasks share. Start must come before
 * RunTime means anything, since it records the clock reading RunTime subtracts. Followers hang on
 * pNextTask as a singly linked list, which SetNextTask keeps free of loops.
 */
#include "animation/AKTask.h"

#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/RuntimeException.h"

#include <QObject>

namespace {

double ClockNow()
{
    return double(Clock::Current().Microseconds());
}

// Whether task is chain or one of the tasks that follow it.
bool ChainHolds(const AKTask* chain, const AKTask* task)
{
    for (const AKTask* link = chain; link; link = link->NextTask().get())
        if (link == task)
            return true;
    return false;
}

}  // namespace

AKTask::AKTask()
{
    // Nine digits after the 1 keep the identifier within the Int32 range.
    std::int64_t identifier = 1;
    for (int digit = 0; digit < 9; ++digit)
        identifier = identifier * 10 + Rand(0, 9);
    mIdentifier = std::int32_t(identifier);
}

AKTask::~AKTask() = default;

void AKTask::Start()
{
    // Time and flag are set before the handler runs, so Event_Started can already use RunTime.
    pStartTime = ClockNow();
    pStarted = true;
    Event_Started();
}

double AKTask::RunTime() const
{
    return ClockNow() - pStartTime;
}

bool AKTask::SetNextTask(const std::shared_ptr<AKTask>& task)
{
    // Both directions are checked: once B follows A, placing A behind B is refused because A's
    // chain holds B.
    if (!task || ChainHolds(this, task.get()) || ChainHolds(task.get(), this))
        return false;
    AKTask* last = this;
    // Walks to the tail: with B already behind A, placing C on A gives A, B, C.
    while (last->pNextTask)
        last = last->pNextTask.get();
    last->pNextTask = task;
    return true;
}

void AKTask::Perform(bool)
{
    throw NilObjectException(QStringLiteral("Subclasses of AKTask must override the Perform method."));
}

bool AKTask::HasCompleted()
{
    throw NilObjectException(QStringLiteral("Subclasses of AKTask must override the HasCompleted method."));
}

void AKTask::SetItem(QObject* item)
{
    if (!item)
        throw NilObjectException(QStringLiteral("AKTask must receive a non-nil item to animate."));
    pItem = item;
}

std::int32_t AKTask::Rand(std::int32_t low, std::int32_t high)
{
    // The kit's own generator, not the program's shared one.
    static Random myrandom;
    return myrandom.InRange(low, high);
}
