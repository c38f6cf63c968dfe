// The frame clock: its period, the extra frame after Stop, its own stop conditions, the
// blocking run, and what happens to an error raised inside a frame.
#include "platform/KeyState.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/private_sprite_timer.h"
#include "sprites/SpriteServices.h"
#include "support/ChangeServices.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Surface whose frames do nothing but count themselves and call an optional hook, so a test can
// act from inside a chosen frame.
class CountingSurface : public LumoGLSpriteSurface {
public:
    int frames = 0;
    std::function<void()> onNextFrame;

protected:
    void NextFrame(double) override
    {
        // Counted before the hook runs, so the hook sees the number of the frame it is in: frames
        // == 3 holds during the third.
        ++frames;
        if (onNextFrame)
            onNextFrame();
    }
};

// Lets the event loop run until the condition holds or a second has passed.
bool WaitFor(const std::function<bool()>& condition)
{
    // Up to 200 waits of 5 ms; qWait serves events, which is what lets the clock's timer tick. The
    // condition is asked again on return, so it must bear repeated calls.
    for (int i = 0; i < 200 && !condition(); ++i)
        QTest::qWait(5);
    return condition();
}

// Holds a surface and a clock on it, with mouse and Command key answered from plain flags. The
// clock is declared after the surface it points to, so it is destroyed first.
class ClockTest : public ::testing::Test {
protected:
    ClockTest()
    {
        // Speed 0 gives a 0 ms period: frames come as fast as the event loop turns.
        surface.SetFrameSpeed(0);
        ChangeServices<SpriteServices>([this](auto& services) {
            services.MouseDown = [this] { return mouseDown; };
            services.CommandKeyDown = [this] { return commandDown; };
        });
    }
    ~ClockTest() override
    {
        // The installed lambdas capture this fixture, and pressed keys live in a global, so both
        // are cleared before the next test.
        SpriteServices::Reset();
        KeyState::Global().Clear();
    }

    bool mouseDown = false;
    bool commandDown = false;
    CountingSurface surface;
    private_sprite_timer clock{&surface};
};

}  // namespace

TEST_F(ClockTest, TheAsynchronousPeriodComesFromFrameSpeed)
{
    EXPECT_EQ(clock.Mode(), 0);
    surface.SetFrameSpeed(2);
    clock.Run(true);
    EXPECT_EQ(clock.Mode(), 2);
    // Two sixtieths of a second are 33.3 ms, cut to 33.
    EXPECT_EQ(clock.interval(), 33);
    EXPECT_EQ(clock.timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(clock.Running());
    surface.SetFrameSpeed(0);
    EXPECT_EQ(clock.interval(), 33) << "a new speed reaches the timer at the next Run";
    clock.Run(true);
    EXPECT_EQ(clock.interval(), 0);
    // Unlike Stop, this turns the timer itself off at once, with no further frame.
    clock.stop();
}

TEST_F(ClockTest, StopOutsideAFrameLetsExactlyOneMoreFrameRun)
{
    clock.Run(true);
    ASSERT_TRUE(WaitFor([&] { return surface.frames >= 2; }));
    clock.Stop();
    // No events are served between Stop and this read, so the extra frame is not yet counted.
    const int framesAtStop = surface.frames;
    EXPECT_EQ(clock.Mode(), 2) << "Stop only clears the running flag";
    ASSERT_TRUE(WaitFor([&] { return clock.Mode() == 0; }));
    // Expected to time out: with a 0 ms period, a second extra frame would show well within 30 ms.
    EXPECT_FALSE(QTest::qWaitFor([&] { return surface.frames > framesAtStop + 1; }, 30));
    EXPECT_EQ(surface.frames, framesAtStop + 1);
}

TEST_F(ClockTest, StopInsideAFrameEndsTheClockWithThatFrame)
{
    surface.onNextFrame = [&] {
        if (surface.frames == 3)
            clock.Stop();
    };
    clock.Run(true);
    ASSERT_TRUE(WaitFor([&] { return clock.Mode() == 0; }));
    EXPECT_FALSE(QTest::qWaitFor([&] { return surface.frames > 3; }, 30));
    EXPECT_EQ(surface.frames, 3);
}

// The end of a game stops the clock and then shows its closing message modally, from inside
// the frame: the event loop that runs meanwhile brings no frame of the stopped clock.
TEST_F(ClockTest, StopInsideAFrameHoldsWhileTheFrameRunsAModalLoop)
{
    surface.onNextFrame = [&] {
        if (surface.frames != 2)
            return;
        clock.Stop();
        EXPECT_EQ(clock.Mode(), 0);
        // The nested loop serves timers for 60 ms, so a clock still ticking would push the count
        // past 2.
        QEventLoop modal;
        QTimer::singleShot(60, &modal, &QEventLoop::quit);
        modal.exec();
    };
    clock.Run(true);
    ASSERT_TRUE(WaitFor([&] { return surface.frames >= 2 && clock.Mode() == 0; }));
    EXPECT_FALSE(QTest::qWaitFor([&] { return surface.frames > 2; }, 60));
    EXPECT_FALSE(clock.Running());
}

TEST_F(ClockTest, AMousePressStopsItOnlyWithClickToStop)
{
    mouseDown = true;
    clock.Run(true);
    ASSERT_TRUE(WaitFor([&] { return clock.Mode() == 0; }));
    EXPECT_EQ(surface.frames, 1) << "the tick's frame runs, then the clock stops";
    EXPECT_FALSE(clock.Running());

    // The mouse is still down here; only the setting differs from the first half.
    surface.SetClickToStop(false);
    clock.Run(true);
    ASSERT_TRUE(WaitFor([&] { return surface.frames >= 5; }));
    EXPECT_EQ(clock.Mode(), 2);
    clock.stop();
}

TEST_F(ClockTest, CommandWithQStopsItNeitherAlone)
{
    commandDown = true;
    clock.Run(true);
    ASSERT_TRUE(WaitFor([&] { return surface.frames >= 3; }));
    EXPECT_EQ(clock.Mode(), 2) << "Command alone";
    commandDown = false;
    // The key stays pressed for the rest of the test, so setting commandDown again below completes
    // the pair.
    KeyState::Global().Press(12);
    const int before = surface.frames;
    ASSERT_TRUE(WaitFor([&] { return surface.frames >= before + 3; }));
    EXPECT_EQ(clock.Mode(), 2) << "Q alone";
    commandDown = true;
    ASSERT_TRUE(WaitFor([&] { return clock.Mode() == 0; }));
    EXPECT_FALSE(clock.Running());
}

TEST_F(ClockTest, ATickWithoutItsSurfaceTurnsTheTimerOff)
{
    // Counted outside the surface, because its own counter dies with it.
    int frames = 0;
    auto doomed = std::make_unique<CountingSurface>();
    doomed->SetFrameSpeed(0);
    doomed->onNextFrame = [&] { ++frames; };
    private_sprite_timer orphan(doomed.get());
    orphan.Run(true);
    ASSERT_TRUE(WaitFor([&] { return frames >= 1; }));
    // The timer is still on at this point; its next tick has to find the surface gone.
    doomed.reset();
    const int atRelease = frames;
    ASSERT_TRUE(WaitFor([&] { return orphan.Mode() == 0; }));
    EXPECT_EQ(frames, atRelease);

    // A blocking run whose surface is gone returns without a frame.
    orphan.Run(false);
    EXPECT_EQ(frames, atRelease);
    EXPECT_FALSE(orphan.Running());
}

TEST_F(ClockTest, ABlockingRunHoldsTheCallerUntilTheClockStops)
{
    surface.onNextFrame = [&] {
        if (surface.frames == 5)
            clock.Stop();
    };
    // Returns only after the fifth frame's hook has called Stop.
    clock.Run(false);
    EXPECT_EQ(surface.frames, 5);
    EXPECT_EQ(clock.Mode(), 0) << "no timer is involved";

    // While it waits for the next frame it serves events: a timer of the program can stop it.
    surface.frames = 0;
    // Without the hook, only the single-shot timer below can end the run; if waiting served no
    // events, Run would never return.
    surface.onNextFrame = nullptr;
    surface.SetFrameSpeed(6);
    QTimer::singleShot(150, [&] { clock.Stop(); });
    clock.Run(false);
    EXPECT_GE(surface.frames, 1);
    EXPECT_FALSE(clock.Running());
}

TEST(SpriteClockDeathTest, AnErrorInsideAFrameReachesTheUnhandledExceptionPath)
{
    // The threadsafe style starts the test program afresh for the child instead of carrying on
    // from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must exit with 1 and print the message to stderr. Were the error swallowed, the
    // exit(0) after 500 ms would fail the test.
    EXPECT_EXIT(
        {
            CountingSurface surface;
            surface.SetFrameSpeed(0);
            surface.onNextFrame = [] { throw OutOfBoundsException(QStringLiteral("frame failed")); };
            private_sprite_timer clock(&surface);
            clock.Run(true);
            QTest::qWait(500);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "Exception Type: OutOfBoundsException\nMessage: frame failed");
}
