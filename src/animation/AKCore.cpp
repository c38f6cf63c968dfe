#include "animation/AKCore.h"

#include "animation/AKMoveTask.h"
#include "animation/AKTask.h"
#include "animation/AKTimer.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace {

std::vector<std::shared_ptr<AKTask>> gTasks;
// Weak: the application owns the timer and deletes it when it goes.
QPointer<AKTimer> gAnimTimer;

// Whether the task is listed or waits in the chain of a listed task.
bool IsQueued(const AKTask* task)
{
    for (const auto& listed : gTasks)
        for (const AKTask* link = listed.get(); link; link = link->NextTask().get())
            if (link == task)
                return true;
    return false;
}

// What a widget can hold: Qt keeps coordinates and sizes within QWIDGETSIZE_MAX, and a
// rectangle beyond it would overflow its own right and bottom edges.
int Coordinate(std::int32_t value)
{
    return std::clamp<int>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

int Length(std::int32_t value)
{
    return std::clamp<int>(value, 0, QWIDGETSIZE_MAX);
}

}  // namespace

namespace AKCore {

AKRect AKBounds(const QWidget& item)
{
    // geometry() is a window's content area on the screen and a control's place in its parent.
    const QRect area = item.geometry();
    AKRect rect;
    rect.Left = area.x();
    rect.Top = area.y();
    rect.Width = area.width();
    rect.Height = area.height();
    return rect;
}

void SetAKBounds(QWidget& item, const AKRect& rect)
{
    // One field at a time, each on what the item has after the write before (a window may keep
    // a size within its limits).
    QRect area = item.geometry();
    item.setGeometry(area.x(), area.y(), Length(rect.Width), area.height());
    area = item.geometry();
    item.setGeometry(area.x(), area.y(), area.width(), Length(rect.Height));
    area = item.geometry();
    item.setGeometry(area.x(), Coordinate(rect.Top), area.width(), area.height());
    area = item.geometry();
    item.setGeometry(Coordinate(rect.Left), area.y(), area.width(), area.height());
}

AKRect CreateRect(std::int32_t top, std::int32_t left, std::int32_t height, std::int32_t width)
{
    AKRect rect;
    rect.Top = top;
    rect.Left = left;
    rect.Height = height;
    rect.Width = width;
    return rect;
}

std::shared_ptr<AKMoveTask> NewMoveTask(QWidget& window)
{
    return std::make_shared<AKMoveTask>(&window);
}

void Animate(QWidget& window, const AKRect& target, double duration, std::int32_t easingMethod)
{
    const std::shared_ptr<AKMoveTask> task = NewMoveTask(window);
    task->Duration = duration;
    task->NewRect = target;
    task->EasingMethod = easingMethod;
    Run(task);
}

double FramePeriod()
{
    return 1000000.0 / FPS;
}

bool Run(const std::shared_ptr<AKTask>& task)
{
    if (!task)
        return false;
    if (!gAnimTimer)
        Start();
    if (IsQueued(task.get()))
        return false;
    for (const auto& listed : gTasks)
        if (listed->Item() == task->Item())
            return listed->SetNextTask(task);
    gTasks.push_back(task);
    return true;
}

void Start()
{
    if (gAnimTimer)
        return;
    gAnimTimer = new AKTimer;
    gAnimTimer->SetPeriod(kTimerPeriodMs);
    gAnimTimer->SetMode(Timer::ModeMultiple);
}

void Stop()
{
    AKTimer* timer = gAnimTimer.data();
    gAnimTimer = nullptr;
    if (!timer)
        return;
    timer->SetMode(Timer::ModeOff);
    // The tick that stops the timer is still running inside it.
    if (timer->Busy())
        timer->deleteLater();
    else
        delete timer;
}

std::vector<std::shared_ptr<AKTask>>& Tasks()
{
    return gTasks;
}

AKTimer* AnimTimer()
{
    return gAnimTimer.data();
}

void Release()
{
    Stop();
    gTasks.clear();
}

}  // namespace AKCore
