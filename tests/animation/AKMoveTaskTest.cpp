// The move-and-resize task on a hand-moved clock: the frames it gives a control, where it
// starts, how it ends, and what it does with methods, items and values it cannot use.
#include "AnimationTestSupport.h"

#include "animation/AKEasing.h"
#include "animation/AKMoveTask.h"
#include "platform/RuntimeException.h"

#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

class MoveTask : public AnimationTest {
protected:
    MoveTask()
    {
        window.resize(400, 300);
        control = new QWidget(&window);
        control->setGeometry(10, 20, 30, 40);
    }

    // Runs the task and ticks at the given times (µs since the start), noting the control's
    // rectangle after each.
    std::vector<QRect> TickAt(const std::vector<std::int64_t>& times)
    {
        std::vector<QRect> seen;
        for (std::int64_t time : times) {
            At(time);
            Tick();
            seen.push_back(control->geometry());
        }
        return seen;
    }

    QWidget window;
    QWidget* control = nullptr;
};

TEST_F(MoveTask, FramesOfALinearMoveOverTwoSeconds)
{
    AKCore::Run(std::make_shared<AKMoveTask>(control, AKCore::CreateRect(20, 110, 40, 30), 2.0, 0));
    struct Frame {
        std::int64_t time;
        int left;
    };
    // Ticks 10 ms apart give frames 40 ms apart; a tick at 0.5 s of a frame due gives
    // 10 + 100 × 500,000 / 2,000,000; the fraction of a pixel is dropped; the tick at the end
    // time gives the last frame and closes the task.
    const Frame frames[] = {{0, 10},       {10000, 10},   {20000, 10},   {30000, 10},
                            {40000, 12},   {50000, 12},   {500000, 35},  {519999, 35},
                            {539999, 36},  {1999999, 109}, {2000000, 110}};
    for (const Frame& frame : frames) {
        At(frame.time);
        Tick();
        EXPECT_EQ(control->geometry(), QRect(frame.left, 20, 30, 40)) << "at " << frame.time;
    }
    EXPECT_TRUE(AKCore::Tasks().empty());
    EXPECT_EQ(AKCore::AnimTimer(), nullptr);
}

TEST_F(MoveTask, TheStartIsWhereTheItemIsWhenTheTaskStarts)
{
    auto first = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(100, 100, 60, 80), 0.1, 0);
    auto second = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(0, 0, 10, 10), 0.1, 0);
    AKCore::Run(first);
    AKCore::Run(second);
    // Moved after the task was made, before it starts.
    control->setGeometry(50, 60, 70, 80);
    TickAt({0});
    EXPECT_EQ(first->OriginalRect(), AKCore::CreateRect(60, 50, 80, 70));
    EXPECT_EQ(first->Delta(), AKCore::CreateRect(40, 50, -20, 10));

    TickAt({100000, 110000});
    EXPECT_EQ(second->OriginalRect(), AKCore::CreateRect(100, 100, 60, 80))
        << "a chained task begins where the one before ended";
}

TEST_F(MoveTask, ATaskMadeFromTheItemAloneEndsWhereTheItemWasWhenMade)
{
    auto task = std::make_shared<AKMoveTask>(control);
    EXPECT_EQ(task->Duration, 0.0);
    EXPECT_EQ(task->EasingMethod, 0);
    EXPECT_EQ(task->NewRect, AKCore::CreateRect(20, 10, 40, 30));
    control->setGeometry(200, 200, 50, 50);
    AKCore::Run(task);
    TickAt({0});
    EXPECT_EQ(control->geometry(), QRect(10, 20, 30, 40));
    EXPECT_TRUE(AKCore::Tasks().empty()) << "done on its first tick";
}

TEST_F(MoveTask, FieldsThatDoNotChangeStayForEveryMethod)
{
    for (std::int32_t method = 0; method <= 30; ++method) {
        control->setGeometry(10, 20, 30, 40);
        auto task = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(20, 500, 40, 30), 1.0, method);
        AKCore::Run(task);
        At(0);
        for (std::int64_t time = 0; time <= 1000000; time += 40000) {
            At(time);
            Tick();
            const QRect now = control->geometry();
            EXPECT_EQ(now.y(), 20) << "method " << method << " at " << time;
            EXPECT_EQ(now.size(), QSize(30, 40)) << "method " << method << " at " << time;
        }
        EXPECT_EQ(control->geometry(), QRect(500, 20, 30, 40)) << "method " << method;
        AKCore::Release();
    }
}

TEST_F(MoveTask, AnUnknownMethodPutsEveryFieldAtZeroUntilTheClosingFrame)
{
    AKCore::Run(std::make_shared<AKMoveTask>(control, AKCore::CreateRect(50, 60, 70, 80), 0.2, 31));
    EXPECT_EQ(TickAt({0, 40000, 80000}), std::vector<QRect>(3, QRect(0, 0, 0, 0)));
    EXPECT_EQ(TickAt({200000}), std::vector<QRect>{QRect(60, 50, 80, 70)});
}

TEST_F(MoveTask, ValuesBeyondTheIntegersAreClampedAndNotANumberIsZero)
{
    // A circular curve past its end time has no value; an exponential one far past its end
    // grows beyond every integer.
    auto task = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(20, 110, 40, 30), 1.0, 19);
    AKCore::Run(task);
    TickAt({0});
    At(1500000);
    EXPECT_TRUE(std::isnan(AKEasing::getEaseValue(19, task->RunTime(), 10, 100, 1000000)));
    EXPECT_EQ(task->FrameRect(), AKRect{}) << "past the end even a field without change has no value";

    task->EasingMethod = 16;
    At(100000000);
    EXPECT_EQ(task->FrameRect().Left, std::numeric_limits<std::int32_t>::max());
    task->NewRect.Left = -90;
    EXPECT_EQ(task->FrameRect().Left, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(task->FrameRect().Top, 20);

    // A widget holds coordinates within ±16,777,215; the closing frame of the tick still
    // lands on the target.
    task->Perform(false);
    EXPECT_EQ(control->x(), -QWIDGETSIZE_MAX);
    Tick();
    EXPECT_EQ(control->geometry(), QRect(-90, 20, 30, 40));
}

TEST_F(MoveTask, ChangesDuringTheRunTakeEffectAtTheNextFrame)
{
    auto task = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(20, 110, 40, 30), 1.0, 0);
    AKCore::Run(task);
    TickAt({0, 40000});
    EXPECT_EQ(control->x(), 14);

    // Redirected from the same start, with a jump; someone else's move is overridden.
    task->NewRect.Left = 1010;
    control->move(300, 300);
    TickAt({80000});
    EXPECT_EQ(control->pos(), QPoint(10 + 1000 * 80 / 1000, 20));
    EXPECT_EQ(task->OriginalRect().Left, 10);
}

TEST_F(MoveTask, ItemsThatAreNoWidgetsAreLeftAlone)
{
    try {
        AKMoveTask task(nullptr);
        ADD_FAILURE() << "a task without an item was made";
    } catch (const NilObjectException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("AKTask must receive a non-nil item to animate."));
    }

    // An object that is no widget, and a widget deleted while its task runs.
    class AnyItemTask : public AKMoveTask {
    public:
        using AKMoveTask::AKMoveTask;
        using AKMoveTask::SetItem;
    };
    QObject plain;
    auto onPlain = std::make_shared<AnyItemTask>(control, AKCore::CreateRect(1, 2, 3, 4), 0.1, 0);
    onPlain->SetItem(&plain);
    EXPECT_EQ(onPlain->GetCurrentRect(), AKRect{});
    auto* doomed = new QWidget(&window);
    auto onDoomed = std::make_shared<AKMoveTask>(doomed, AKCore::CreateRect(1, 2, 3, 4), 0.1, 0);
    AKCore::Run(onPlain);
    AKCore::Run(onDoomed);
    TickAt({0});
    EXPECT_EQ(onPlain->OriginalRect(), AKRect{});
    delete doomed;
    EXPECT_EQ(onDoomed->Item(), nullptr);
    TickAt({40000, 100000});
    EXPECT_TRUE(AKCore::Tasks().empty());
    EXPECT_EQ(control->geometry(), QRect(10, 20, 30, 40));
}

}  // namespace
