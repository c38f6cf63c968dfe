/*
 * Checks the timer's single, repeating and off modes and its restart, using a subclass that counts
 * its firings. Firings arrive through the Qt event loop, so the tests wait with qWaitFor, which
 * keeps that loop running, and show that nothing fires by letting such a wait run out.
 */
#include "platform/Timer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class CountingTimer final : public Timer {
public:
    int firings = 0;
    int modeWhenFired = -1;

protected:
    void Action() override
    {
        ++firings;
        // Recorded inside the action, as the mode read after the wait would not show what the
        // action itself saw.
        modeWhenFired = Mode();
    }
};

}  // namespace

TEST(Timer, AOneFiringTimerFiresOnceAndIsOffWhileItsActionRuns)
{
    CountingTimer timer;
    timer.SetPeriod(5);
    EXPECT_EQ(timer.Period(), 5);
    EXPECT_EQ(timer.Mode(), Timer::ModeOff);
    EXPECT_FALSE(timer.isActive());
    timer.SetMode(Timer::ModeSingle);
    EXPECT_TRUE(timer.isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer.firings == 1; }, 2000));
    EXPECT_EQ(timer.modeWhenFired, Timer::ModeOff);
    // Eight periods pass without a second firing.
    EXPECT_FALSE(QTest::qWaitFor([&] { return timer.firings > 1; }, 40));
    EXPECT_EQ(timer.firings, 1);
    EXPECT_FALSE(timer.isActive());
    timer.Reset();  // an off timer stays off
    EXPECT_FALSE(timer.isActive());
}

TEST(Timer, ARepeatingTimerFiresUntilItIsTurnedOff)
{
    CountingTimer timer;
    timer.SetPeriod(5);
    timer.SetMode(Timer::ModeMultiple);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer.firings >= 3; }, 2000));
    EXPECT_EQ(timer.modeWhenFired, Timer::ModeMultiple);
    timer.SetMode(Timer::ModeOff);
    EXPECT_FALSE(timer.isActive());
    const int fired = timer.firings;
    EXPECT_FALSE(QTest::qWaitFor([&] { return timer.firings != fired; }, 40));
}

TEST(Timer, ResetStartsThePeriodAgain)
{
    CountingTimer timer;
    timer.SetPeriod(10000);
    timer.SetMode(Timer::ModeSingle);
    // Stops the underlying QTimer without SetMode, so the mode stays ModeSingle and Reset has a
    // timer to start again.
    timer.stop();  // as if the period had been interrupted
    timer.Reset();
    EXPECT_TRUE(timer.isActive());
    // Nearly the whole period must remain, with a second allowed for a slow machine.
    EXPECT_GT(timer.remainingTime(), 9000);
}
