// The kit's module: rectangles, reading and writing an item's bounds, the frame timer's life,
// and Animate's queueing of move tasks per window.
#include "AnimationTestSupport.h"

#include "animation/AKMoveTask.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The arguments run top, left, height, width, unlike QRect's x, y, width, height. Four different
// values make any swap show.
TEST(AKRect, CreateRectTakesTopLeftHeightWidth)
{
    const AKRect rect = AKCore::CreateRect(1, 2, 3, 4);
    EXPECT_EQ(rect.Left, 2);
    EXPECT_EQ(rect.Top, 1);
    EXPECT_EQ(rect.Width, 4);
    EXPECT_EQ(rect.Height, 3);
    // In microseconds: 1,000,000 / 32. With ticks 10 ms apart, a frame is therefore due on the
    // fourth tick, at 40 ms.
    EXPECT_EQ(AKCore::FramePeriod(), 31250.0);
}

TEST(AKBounds, AControlIsResizedBeforeItIsMoved)
{
    QWidget window;
    window.resize(400, 300);
    QWidget control(&window);
    control.setGeometry(10, 20, 30, 40);
    // Qt holds back move and resize events while a widget is hidden, so the window must be on the
    // screen before the recorder can see each step.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const AKRect before = AKCore::AKBounds(control);
    EXPECT_EQ(before, AKCore::CreateRect(20, 10, 40, 30));
    GeometryRecorder recorder(&control);
    AKCore::SetAKBounds(control, AKCore::CreateRect(120, 110, 140, 130));
    // The bounds are written one field at a time in the order width, height, left or top, so each
    // event shows one changed number: 30x40 becomes 130x40, then 130x140, and y goes to 120 before
    // x goes to 110.
    const QStringList expected = {"resize 130x40", "resize 130x140", "move 10,120", "move 110,120"};
    EXPECT_EQ(recorder.events, expected) << qPrintable(recorder.events.join(QLatin1String("; ")));
    EXPECT_EQ(control.geometry(), QRect(110, 120, 130, 140));
}

TEST(AKBounds, AWindowsBoundsAreItsContentAreaOnTheScreen)
{
    QWidget window;
    window.setGeometry(100, 120, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(AKCore::AKBounds(window), AKCore::CreateRect(120, 100, 200, 300));

    AKCore::SetAKBounds(window, AKCore::CreateRect(150, 160, 250, 350));
    // A window manager may apply a new geometry later, so the test waits for it instead of reading
    // it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.geometry() == QRect(160, 150, 350, 250); }))
        << "the window is at " << window.geometry().x() << "," << window.geometry().y() << " "
        << window.geometry().width() << "x" << window.geometry().height();
    EXPECT_EQ(AKCore::AKBounds(window), AKCore::CreateRect(150, 160, 250, 350));
}

class Kit : public AnimationTest {};

TEST_F(Kit, TheTimerRunsEvery10msOnlyWhileTasksAreListed)
{
    EXPECT_EQ(AKCore::AnimTimer(), nullptr);
    // No task is listed here: Start makes the timer regardless, and no tick runs in this test that
    // could drop it.
    AKCore::Start();
    AKTimer* timer = AKCore::AnimTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Period(), 10);
    EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);
    EXPECT_TRUE(timer->isActive());
    AKCore::Start();
    EXPECT_EQ(AKCore::AnimTimer(), timer) << "a running timer is kept";

    AKCore::Stop();
    EXPECT_EQ(AKCore::AnimTimer(), nullptr);
    AKCore::Stop();
    EXPECT_EQ(AKCore::AnimTimer(), nullptr) << "stopping without a timer does nothing";
}

TEST_F(Kit, AnimateQueuesTheTasksOfAWindowBehindEachOther)
{
    QWidget first;
    QWidget second;
    first.setGeometry(10, 10, 100, 100);
    second.setGeometry(300, 10, 100, 100);
    // The second argument is the left edge, so this window moves sideways from x = 10 to 50, then
    // 90, then 130, while the second window moves down from y = 10 to 60 and right at once.
    AKCore::Animate(first, AKCore::CreateRect(10, 50, 100, 100), 0.1, 0);
    AKCore::Animate(first, AKCore::CreateRect(10, 90, 100, 100), 0.1, 0);
    AKCore::Animate(first, AKCore::CreateRect(10, 130, 100, 100), 0.1, 0);
    AKCore::Animate(second, AKCore::CreateRect(60, 300, 100, 100), 0.1, 0);

    ASSERT_EQ(AKCore::Tasks().size(), 2u) << "one listed task per window";
    // Only the head of a chain is in the list; the followers are reached through NextTask. The
    // casts hold because Animate makes move tasks.
    const auto& leading = static_cast<AKMoveTask&>(*AKCore::Tasks()[0]);
    ASSERT_NE(leading.NextTask(), nullptr);
    ASSERT_NE(leading.NextTask()->NextTask(), nullptr);
    EXPECT_EQ(static_cast<AKMoveTask&>(*leading.NextTask()).NewRect.Left, 90);
    EXPECT_EQ(static_cast<AKMoveTask&>(*leading.NextTask()->NextTask()).NewRect.Left, 130);
    const auto& other = static_cast<AKMoveTask&>(*AKCore::Tasks()[1]);
    EXPECT_EQ(other.Item(), &second);
    EXPECT_EQ(other.Duration, 0.1);
    EXPECT_EQ(other.EasingMethod, 0);

    // Both windows move on the same ticks; each of the first window's tasks starts where the
    // one before ended.
    int ms = 0;
    // Ends when the tick that empties the list drops the timer; the bound of 1000 ms keeps a timer
    // that never goes away from hanging the test.
    for (; AKCore::AnimTimer() && ms < 1000; ms += 10) {
        At(std::int64_t(ms) * 1000);
        Tick();
        // The first frame after the start. Linear easing has covered 40 of 100 ms, so x is 10 + 16
        // = 26 and y is 10 + 20 = 30.
        if (ms == 40) {
            EXPECT_EQ(first.x(), 10 + 40 * 40 / 100);
            EXPECT_EQ(second.y(), 10 + 50 * 40 / 100);
        }
    }
    EXPECT_EQ(first.geometry(), QRect(130, 10, 100, 100));
    EXPECT_EQ(second.geometry(), QRect(300, 60, 100, 100));
    // Each task takes 100 ms and the next starts on the tick after: 0, 110 and 220 to 320.
    EXPECT_EQ(ms, 330);
}

}  // namespace
