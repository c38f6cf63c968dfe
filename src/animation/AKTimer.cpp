#include "animation/AKTimer.h"

#include "animation/AKCore.h"
#include "animation/AKTask.h"
#include "platform/Clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

double ClockNow()
{
    return double(Clock::Current().Microseconds());
}

// Whether the task's next frame is due: its first frame comes on the tick it starts, later
// ones a frame period after the end of the one before.
bool FrameDue(const AKTask& task)
{
    return task.LastFrameTime == 0 || ClockNow() - task.LastFrameTime >= AKCore::FramePeriod();
}

// Takes the task out of the list, where a handler of its last frame may have moved it.
void Unlist(std::size_t index, const std::shared_ptr<AKTask>& task)
{
    auto& tasks = AKCore::Tasks();
    if (index < tasks.size() && tasks[index] == task) {
        tasks.erase(tasks.begin() + std::ptrdiff_t(index));
        return;
    }
    const auto found = std::find(tasks.begin(), tasks.end(), task);
    if (found != tasks.end())
        tasks.erase(found);
}

}  // namespace

AKTimer::AKTimer()
{
    // Owned by the application, so that the timer goes with it at the program's end.
    if (QCoreApplication* application = QCoreApplication::instance())
        setParent(application);
}

AKTimer::~AKTimer() = default;

void AKTimer::Event_Action()
{
    struct BusyScope {
        int& count;
        explicit BusyScope(int& c) : count(c) { ++count; }
        ~BusyScope() { --count; }
    } busy(busy_);
    Advance();
    Finish();
    if (AKCore::Tasks().empty())
        AKCore::Stop();
}

void AKTimer::Advance()
{
    auto& tasks = AKCore::Tasks();
    // The bound is read again at every step: a task listed by a handler in this phase gets
    // its start and first frame on this tick.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const std::shared_ptr<AKTask> task = tasks[i];
        if (!task->HasStarted())
            task->Start();
        if (FrameDue(*task)) {
            task->Perform(false);
            task->LastFrameTime = ClockNow();
        }
    }
}

void AKTimer::Finish()
{
    auto& tasks = AKCore::Tasks();
    // From the last down, with the bound taken once: a removal never skips a task, and what
    // this phase lists waits for the next tick.
    for (std::size_t n = tasks.size(); n-- > 0;) {
        if (n >= tasks.size())
            continue;
        const std::shared_ptr<AKTask> task = tasks[n];
        if (!task->HasCompleted())
            continue;
        task->Perform(true);
        Unlist(n, task);
        if (const std::shared_ptr<AKTask> next = task->NextTask())
            AKCore::Run(next);
        if (task->OnCompleteAction)
            task->OnCompleteAction(task);
    }
}
