/*
 * Tests two parts of the windowing code: how a pane is opened, activated and deactivated along
 * with its window, and how a window is moved to a wanted place and size. The recording classes
 * append each event to a list of texts, so a test can compare the whole sequence. Placement begins
 * with a call on the window or its timer and is completed later from the event loop, so those
 * tests wait for a completion count. Screens, menu bar height and clock are program-wide services,
 * which each test that changes them must put back.
 */
#include "windowing/ContainerZRQ.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "app/PreferenceTestSupport.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "support/LogCapture.h"
#include "windowing/TimerWindowResizeWait.h"
#include "windowing/WindowPlacement.h"
#include "windowing/RecordingControls.h"
#include "windowing/WindowZRQ.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"
#include "windowing/WindowingServices.h"

#include <QResizeEvent>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Notes each event with the value of isActive at that moment, which shows whether the flag changes
// before or after the event is raised.
class RecordingPane final : public ContainerZRQ {
public:
    explicit RecordingPane(QWidget* parent, bool withControls = true) : ContainerZRQ(parent)
    {
        if (withControls) {
            // The canvases write their repaints to the pane's own log, so the order of repaints
            // and events can be seen. The last argument decides the text: false is logged as
            // "cvsBack erase", true as "barButtons keep".
            new RecordingCanvas(this, "cvsBack", log, false);
            new RecordingCanvas(this, "barButtons", log, true);
        }
    }
    QStringList log;

protected:
    void Event_Open() override { log << QStringLiteral("Open active=%1").arg(isActive); }
    void Event_Activate() override { log << QStringLiteral("Activate active=%1").arg(isActive); }
    void Event_Deactivate() override { log << QStringLiteral("Deactivate active=%1").arg(isActive); }
    void Event_Resized() override { log << QStringLiteral("Resized"); }
};

class PaneWindow final : public WindowZRQ {
public:
    RecordingPane* pane = nullptr;
    QStringList steps;

protected:
    void CreateControls() override
    {
        pane = new RecordingPane(this);
        pane->setObjectName(QStringLiteral("ccPane"));
    }
    // Reads the pane's state from inside the window's own event, which proves that the pane was
    // opened first.
    void Event_Open() override { steps << QStringLiteral("window Open, pane opened=%1").arg(pane->HasOpened()); }
};

// A window whose frame height and screens are fixed, so placement runs without a display.
class PlacedWindow final : public WindowZRQ {
public:
    int frameHeight = 20;
    int completions = 0;
    int GetWindowFrameHeight() const override { return frameHeight; }

protected:
    void Layout() override
    {
        // These limits take part in the fitting: a requested width of 50 ends up as 100. The size
        // of 400 by 300 is the starting point for the numbers the tests expect.
        MinWidth = 100;
        MinHeight = 100;
        MaxWidth = 2000;
        MaxHeight = 2000;
        SetSize(400, 300);
    }
    void Event_PositioningComplete() override { ++completions; }
};

// Replaces the screen list for as long as it lives. The destructor clears it even when a failed
// ASSERT leaves the test early, so made-up screens never reach the next test. It is declared
// before the window in each test, and so outlives it.
class ScreensForTest {
public:
    explicit ScreensForTest(QList<WindowPlacement::ScreenArea> screens)
    {
        ChangeServices<WindowingServices>([&](auto& services) { services.Screens = std::move(screens); });
    }
    ~ScreensForTest() { ChangeServices<WindowingServices>([&](auto& services) { services.Screens = std::nullopt; }); }
};

}  // namespace

TEST(ContainerZRQ, OpeningRaisesOpenThenActivateThenRepaints)
{
    PaneWindow window;
    window.Constructor();
    // isActive is still 0 during Open and becomes 1 before Activate. The repaints come last, and
    // barButtons is painted before cvsBack although it was created after it.
    EXPECT_EQ(window.pane->log, (QStringList{"Open active=0", "Activate active=1", "barButtons keep", "cvsBack erase"}));
    EXPECT_EQ(window.steps, (QStringList{"window Open, pane opened=1"}));
    EXPECT_TRUE(window.pane->isActive);
    // Opening again does nothing.
    window.pane->log.clear();
    window.pane->Open();
    EXPECT_TRUE(window.pane->log.isEmpty());
}

TEST(ContainerZRQ, ActivationOrdersAndPerformActivation)
{
    PaneWindow window;
    window.Constructor();
    RecordingPane& pane = *window.pane;
    pane.log.clear();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&pane, &deactivate);
    // Here the order is the reverse of opening: the repaints come first, then the event, by which
    // time isActive has changed already.
    EXPECT_EQ(pane.log, (QStringList{"barButtons keep", "cvsBack erase", "Deactivate active=0"}));
    pane.log.clear();
    // Sets the flag without raising the event or repainting anything.
    pane.PerformActivation();
    EXPECT_TRUE(pane.isActive);
    EXPECT_TRUE(pane.log.isEmpty());
    // PerformActivation has left the pane active, so the flag is put back by hand to make the
    // coming event a real change.
    pane.isActive = false;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&pane, &activate);
    EXPECT_EQ(pane.log, (QStringList{"barButtons keep", "cvsBack erase", "Activate active=1"}));
    pane.log.clear();
    // Sent by hand, so the pane's true size stays as it was; only the reaction to the event is
    // tested.
    QResizeEvent resized(QSize(50, 60), pane.size());
    QCoreApplication::sendEvent(&pane, &resized);
    EXPECT_EQ(pane.log, (QStringList{"Resized"}));  // no repaint of the base's own
}

// A window with a pane on view and one on a page that is not shown, as a window of pages has.
class PagedWindow final : public WindowZRQ {
public:
    RecordingPane* shown = nullptr;
    RecordingPane* unseen = nullptr;
    RecordingPane* inside = nullptr;  // a pane inside the unseen one

protected:
    void CreateControls() override
    {
        shown = new RecordingPane(this, false);
        unseen = new RecordingPane(this, false);
        // Not hidden itself, but out of view because its parent is.
        inside = new RecordingPane(unseen, false);
        unseen->hide();
    }
};

TEST(ContainerZRQ, APaneNotOnViewFollowsItsWindowsActivationOnce)
{
    // Qt hands window activation on to visible child widgets only. A hidden pane, and one nested
    // inside it, must therefore be told in another way, and that way must not tell a visible pane
    // twice.
    PagedWindow window;
    window.Constructor();
    // Opening has already written to the logs and left the panes active, which is why the steps
    // start with a deactivation.
    for (RecordingPane* pane : {window.shown, window.unseen, window.inside})
        pane->log.clear();
    const struct {
        QEvent::Type event;
        bool active;
        const char* logged;
    } steps[] = {{QEvent::WindowDeactivate, false, "Deactivate active=0"},
                 {QEvent::WindowActivate, true, "Activate active=1"},
                 {QEvent::WindowDeactivate, false, "Deactivate active=0"}};
    // The event goes to the window alone, never to a pane directly. The panes have no canvases, so
    // exactly one line each is expected.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.logged);
        QEvent event(step.event);
        QCoreApplication::sendEvent(&window, &event);
        for (RecordingPane* pane : {window.shown, window.unseen, window.inside}) {
            EXPECT_EQ(pane->isActive, step.active);
            EXPECT_EQ(pane->log, QStringList{QString::fromLatin1(step.logged)}) << "told once";
            pane->log.clear();
        }
    }
    EXPECT_FALSE(window.unseen->isVisible());
}

TEST(ContainerZRQ, APaneWithoutControlsStillOpensAndActivates)
{
    // The host is a plain widget, so nothing opens the pane for it and the test calls Open itself.
    QWidget host;
    RecordingPane pane(&host, false);
    pane.Open();
    EXPECT_EQ(pane.log, (QStringList{"Open active=0", "Activate active=1"}));
}

TEST(WindowPlacementTimer, FourEmptyTextsCompleteAfterOneFiring)
{
    ScreensForTest screens({{0, 0, 1600, 1000, 0, 1000}});
    PlacedWindow window;
    window.Constructor();
    const QRect before = window.geometry();
    // With nothing to move, the geometry stays the same but the timer is started all the same.
    // Completion is never reported from within this call, only from a later firing.
    window.PositionWindowStrZRQ(QString(), QString(), QString(), QString());
    EXPECT_EQ(window.geometry(), before);
    EXPECT_EQ(window.WaitTimer()->Mode(), WindowTimer::ModeMultiple);
    EXPECT_EQ(window.completions, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.completions == 1; }, 2000));
    EXPECT_EQ(window.WaitTimer()->Mode(), WindowTimer::ModeOff);
}

TEST(WindowPlacementTimer, GivenTextsAreFittedAndApplied)
{
    ScreensForTest screens({{0, 0, 1600, 1000, 0, 1000}});
    // With the window's frame height of 20 this gives 30 as the highest allowed top.
    ChangeServices<WindowingServices>([&](auto& services) { services.MenuBarHeight = 10; });
    PlacedWindow window;
    window.Constructor();
    const QSize size = window.size();
    // A top without a leading number reads as 0 and is raised below menu bar and frame.
    window.PositionWindowStrZRQ(QStringLiteral("abc"), QString(), QString(), QString());
    EXPECT_EQ(window.Top(), 30);
    EXPECT_EQ(window.size(), size);
    UniversalExtension::WindowDimensionsZRQ record = window.WaitTimer()->DestinationDimensions();
    // "abc" counts as given although it reads as 0; the empty texts leave their flags unset, and
    // those values are not applied.
    EXPECT_TRUE(record.TopGiven);
    EXPECT_FALSE(record.LeftGiven || record.WidthGiven || record.HeightGiven);

    // The order is top, left, width, height. The left of -900 is raised to 10 - 400 = -390, where
    // 400 is the width the window has when the call is made. The width of 50 is raised to the
    // minimum of 100, and the height of 3000 is cut to the screen's 1000 less frame and menu bar,
    // 970.
    window.PositionWindowStrZRQ(QStringLiteral("100"), QStringLiteral("-900"), QStringLiteral("50"), QStringLiteral("3000"));
    record = window.WaitTimer()->DestinationDimensions();
    EXPECT_EQ(record.Left, 10 - 400);
    EXPECT_EQ(record.Width, 100);
    EXPECT_EQ(record.Height, 1000 - 20 - 10);
    EXPECT_EQ(window.Width(), 100);
    // ScreensForTest restores only the screens, so the menu bar height is put back here.
    ChangeServices<WindowingServices>([&](auto& services) { services.MenuBarHeight = 0; });
}

TEST(WindowPlacementTimer, APlacementNotReachedEndsAfterFiveSecondsWithTheDebugLines)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    Prefs::ShowDebugMenu.Write(true);
    ManualClock clock;
    ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; });
    ScreensForTest screens({{0, 0, 1600, 1000, 0, 1000}});
    PlacedWindow window;
    window.Constructor();
    LogCapture log;
    // A width above the window's maximum is never reached.
    window.MaxWidth = 200;
    UniversalExtension::WindowDimensionsZRQ record;
    record.Width = 900;
    record.WidthGiven = true;
    // The record goes straight to the timer, past the fitting in PositionWindowStrZRQ that could
    // make the width reachable. Fields not marked as given stay at 0 and are logged as such.
    window.WaitTimer()->BeginWaitForSize(record);
    // The manual clock stands still, so real time passing must not end the wait.
    EXPECT_FALSE(QTest::qWaitFor([&] { return window.completions != 0; }, 30));
    clock.Advance(5'000'000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.completions == 1; }, 2000));
    // The services hold a plain pointer to the local clock, so it is taken out before the first
    // ASSERT that could leave the test.
    ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
    const QStringList lines = log.Lines();
    const qsizetype first = lines.indexOf(QStringLiteral("Window did not get to desired position. Showing by default."));
    ASSERT_GE(first, 0);
    // The message and the five lines after it must exist before they are read by index.
    ASSERT_GE(lines.size(), first + 6);
    EXPECT_EQ(lines[first + 1], QStringLiteral("Desired/Current Top: 0/%1").arg(window.Top()));
    EXPECT_EQ(lines[first + 3], QStringLiteral("Desired/Current Width: 900/200"));
    EXPECT_EQ(lines[first + 4], QStringLiteral("Desired/Current Height: 0/300"));
    EXPECT_EQ(lines[first + 5], QStringLiteral("WindowZRQ.PositioningComplete"));
}

TEST(WindowPlacementTimer, ClosingStopsThePlacementWithoutCompletion)
{
    ScreensForTest screens({{0, 0, 1600, 1000, 0, 1000}});
    PlacedWindow window;
    window.Constructor();
    // Starts a placement that is still waiting when the window closes, as the event loop has not
    // run yet.
    window.PositionWindowStrZRQ(QStringLiteral("5000"), QString(), QString(), QString());
    window.close();
    EXPECT_EQ(window.WaitTimer()->Mode(), WindowTimer::ModeOff);
    // The timer lets go of the window on closing, so no later firing can reach it.
    EXPECT_EQ(window.WaitTimer()->wParent, nullptr);
    EXPECT_FALSE(QTest::qWaitFor([&] { return window.completions != 0; }, 20));
}

TEST(WindowPlacementTimer, CentringAndTheScreenIndexUseTheScreens)
{
    ScreensForTest screens({{0, 0, 1000, 800, 0, 800}, {1000, 0, 1000, 800, 0, 800}});
    PlacedWindow window;
    window.Constructor();
    window.SetWindowCenterZRQ();
    // (800 - 300 - 20) / 3 + 20 = 180; 500 - 200 = 300
    EXPECT_EQ(window.Top(), 180);
    EXPECT_EQ(window.Left(), 300);
    EXPECT_EQ(window.ScreenIndexZRQ(), 0);
    // The second screen starts at 1000, so 1100 lies on it. A left of 5000 is beyond both screens
    // and gives -1, and the menu bar height asked for next is then 0.
    window.SetLeft(1100);
    EXPECT_EQ(window.ScreenIndexZRQ(), 1);
    window.SetLeft(5000);
    EXPECT_EQ(window.ScreenIndexZRQ(), -1);
    EXPECT_EQ(window.GetWindowMenuBarHeightZRQ(), 0);
    std::int32_t top = 0, left = 0, width = 0, height = 0;
    window.GetWindowRect(top, left, width, height);
    // GetWindowRect fills top before left, while QRect takes left first.
    EXPECT_EQ(QRect(left, top, width, height), window.geometry());
}
