#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class AKTask;
class QObject;

namespace AKCore {
// Called with a task once it has completed.
using AKCompletionDelegate = std::function<void(const std::shared_ptr<AKTask>&)>;
}  // namespace AKCore

// The base of every animation task: its timing, the item it animates, the chain of tasks that
// run after it and the call made when it has completed. A subclass says what one frame does
// (Perform) and when it is done (HasCompleted). Times are microseconds of the program's clock.
class AKTask : public std::enable_shared_from_this<AKTask> {
public:
    // Gives the task its identifier: the digit 1 followed by nine random digits.
    AKTask();
    virtual ~AKTask();
    AKTask(const AKTask&) = delete;
    AKTask& operator=(const AKTask&) = delete;

    // Records the start time, then runs the task's Started handler.
    virtual void Start();
    virtual double StartTime() const { return pStartTime; }
    // Microseconds since the start.
    virtual double RunTime() const;
    virtual bool HasStarted() const { return pStarted; }

    // Places the task at the end of this task's chain; nullptr changes nothing. A task that is
    // this one, or already in its chain, or whose own chain leads back here is not placed
    // (the chain would run in a loop): the answer says whether the task was placed.
    virtual bool SetNextTask(const std::shared_ptr<AKTask>& task);
    // The item the task animates; nullptr when none was given or the item is gone.
    virtual QObject* Item() const { return pItem.data(); }
    virtual std::shared_ptr<AKTask> NextTask() const { return pNextTask; }

    // One frame; final is True for the closing frame, after HasCompleted turned True.
    virtual void Perform(bool final);
    virtual bool HasCompleted();
    virtual std::int32_t UniqueID() const { return mIdentifier; }

    // The clock reading taken right after the last frame; 0 before the first.
    double LastFrameTime = 0;
    // Called after the task completed; empty for none. The kit never sets it.
    AKCore::AKCompletionDelegate OnCompleteAction;

protected:
    // The item must be given (NilObjectException otherwise, the old item kept). The item is
    // held weakly: Qt widgets belong to their parents, and a task must not outlive one unseen.
    virtual void SetItem(QObject* item);
    // The task has started (its start time is set).
    virtual void Event_Started() {}

private:
    static std::int32_t Rand(std::int32_t low, std::int32_t high);

    double pStartTime = 0;
    // Kept apart from the start time: the program's clock counts from the program's start,
    // so a start time of 0 is a real reading.
    bool pStarted = false;
    std::shared_ptr<AKTask> pNextTask;
    QPointer<QObject> pItem;
    std::int32_t mIdentifier = 0;
};
