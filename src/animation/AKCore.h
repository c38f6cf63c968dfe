#pragma once

#include "animation/AKRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class AKMoveTask;
class AKTask;
class AKTimer;
class QWidget;

// The animation kit: timed tasks that animate windows and controls, driven by one frame timer
// that exists only while tasks are listed. Tasks of different items run side by side; tasks of
// one item run one after another, each waiting in the chain of the one listed before it.
namespace AKCore {

// Frames per second of every task.
inline constexpr std::int32_t FPS = 32;
// The period of the frame timer, in milliseconds; finer than a frame so that a frame comes
// soon after it is due.
inline constexpr int kTimerPeriodMs = 10;

// The item's place and size: a window's content area on the screen, a control's rectangle in
// its parent. Read left, top, width, height.
AKRect AKBounds(const QWidget& item);
// Gives the item the rectangle, writing width, height, top and left in that order (so that a
// frame resizes the item before it moves it).
void SetAKBounds(QWidget& item, const AKRect& rect);
// Arguments in the order top, left, height, width.
AKRect CreateRect(std::int32_t top, std::int32_t left, std::int32_t height, std::int32_t width);

// A move task for the window, not yet run; its target is the window's rectangle now.
std::shared_ptr<AKMoveTask> NewMoveTask(QWidget& window);
// Moves and resizes the window to the target over the duration (seconds) with the easing
// method (0 to 30), after any task of the window already listed.
void Animate(QWidget& window, const AKRect& target, double duration, std::int32_t easingMethod);

// The least time between two frames of a task, in microseconds.
double FramePeriod();

// Lists the task, or chains it behind the listed task of the same item, and makes sure the
// timer runs. A task that is already listed or waiting in a chain is left where it is (placing
// it behind itself would loop): the answer is False then, and for no task.
bool Run(const std::shared_ptr<AKTask>& task);

// Creates the frame timer when there is none.
void Start();
// Stops and drops the frame timer; the listed tasks stay as they are.
void Stop();

// The listed tasks, in the order they were listed. The frame tick walks and changes it.
std::vector<std::shared_ptr<AKTask>>& Tasks();
// The frame timer; nullptr while none runs.
AKTimer* AnimTimer();

// Drops the timer and every listed task (at the program's end, and between tests).
void Release();

}  // namespace AKCore
