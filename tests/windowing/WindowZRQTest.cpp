/*
 * Checks how a window is built, how its boxes govern the menu items, and how zooming and closing
 * work through menu commands and shortcuts. RecordingWindow notes each build step and event in
 * order, so a test can compare the sequence. The boxes are chosen before Constructor() runs. The
 * menu items are shared by all windows, so their enabled state outlasts a window and has to be
 * reset before it is tested.
 */
#include "windowing/WindowZRQ.h"

#include "platform/MenuItems.h"
#include "platform/MenuItem.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window that records how it was built and what it was told.
class RecordingWindow final : public WindowZRQ {
public:
    RecordingWindow(bool minimize, bool maximize, bool close)
    {
        MinimizeButton = minimize;
        MaximizeButton = maximize;
        CloseBox = close;
    }
    QStringList steps;

protected:
    // Leaves room on both sides of the 200 height, so the height test can run into the 500 and the
    // 100.
    void Layout() override
    {
        steps << QStringLiteral("Layout");
        MaxHeight = 500;
        MinHeight = 100;
        SetSize(300, 200);
    }
    void CreateControls() override { steps << QStringLiteral("CreateControls"); }
    void AddMenuHandlers() override
    {
        steps << QStringLiteral("AddMenuHandlers");
        AddStandardMenuHandlers();
    }
    void Event_Open() override { steps << QStringLiteral("Open"); }
    void Event_Close() override { steps << QStringLiteral("Close"); }
    void Event_EnableMenuItems() override
    {
        // The window's own enabling comes after the base's and may undo it.
        steps << QStringLiteral("EnableMenuItems");
        // Reads the item before this window changes anything, so the extra step proves that the
        // base had already done its enabling.
        if (WindowZoom()->Enabled())
            steps << QStringLiteral("zoom enabled before");
    }
};

// Starts from everything disabled, so an item found enabled afterwards was enabled by the pass
// under test and not by an earlier window.
void DisableWindowItems()
{
    for (MenuItem* item : {WindowMinimize(), WindowZoom(), FileClose()})
        item->SetEnabled(false);
}

}  // namespace

TEST(WindowZRQ, ConstructionRunsTheStepsInOrderAndLeavesTheWindowHidden)
{
    RecordingWindow window(true, true, true);
    window.Constructor();
    // Open comes last, when the controls and menu handlers already exist, so an Open handler may
    // use them.
    EXPECT_EQ(window.steps, (QStringList{"Layout", "CreateControls", "AddMenuHandlers", "Open"}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.IncludeInWindowMenu);
    EXPECT_FALSE(window.bClosedForSure);
    EXPECT_EQ(window.size(), QSize(300, 200));
}

TEST(WindowZRQ, TheWindowItemsAreEnabledByTheWindowsBoxes)
{
    struct Case {
        bool minimize, maximize, close;
    };
    // Each box is tried alone as well as all together, which would reveal an item tied to the
    // wrong box.
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, true}, Case{true, true, true}}) {
        RecordingWindow window(c.minimize, c.maximize, c.close);
        window.Constructor();
        DisableWindowItems();
        window.EnableMenuItems();
        EXPECT_EQ(WindowMinimize()->Enabled(), c.minimize);
        EXPECT_EQ(WindowZoom()->Enabled(), c.maximize);
        EXPECT_EQ(FileClose()->Enabled(), c.close);
        // With a maximise box the override adds its extra step after "EnableMenuItems"; without
        // one the item is still disabled and that entry stays last.
        EXPECT_EQ(window.steps.last(), c.maximize ? QStringLiteral("zoom enabled before") : QStringLiteral("EnableMenuItems"));
    }
}

TEST(WindowZRQ, TheHeightStaysWithinTheWindowsLimits)
{
    RecordingWindow window(true, true, true);
    window.Constructor();
    // 5000 is cut to the maximum of 500 and 10 is raised to the minimum of 100; the width must not
    // move with either.
    for (const auto& [asked, given] : {std::pair{250, 250}, std::pair{5000, 500}, std::pair{10, 100}}) {
        window.SetHeight(asked);
        EXPECT_EQ(window.Height(), given) << asked;
        EXPECT_EQ(window.width(), 300);
    }
}

TEST(WindowZRQ, ZoomMaximisesAndRestores)
{
    RecordingWindow window(true, true, true);
    window.Constructor();
    window.Show(true);
    // A true result means that the window handled the command, not which way it zoomed; the flag
    // tells that.
    ASSERT_TRUE(window.MenuCommand(*WindowZoom()));
    EXPECT_TRUE(window.IsMaximizedZRQ);
    EXPECT_TRUE(window.MenuCommand(*WindowZoom()));
    EXPECT_FALSE(window.IsMaximizedZRQ);
    EXPECT_FALSE(window.IsMinimizedZRQ());
}

TEST(WindowZRQ, FileCloseClosesTheWindowForSure)
{
    RecordingWindow window(true, true, true);
    window.Constructor();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Set up before the close, since a spy sees just the signals sent after it was made.
    QSignalSpy closed(&window, &WindowZRQ::Closed);
    // An unknown item is turned down with false and must leave the window open for the next
    // command.
    EXPECT_FALSE(window.MenuCommand(*EditUndo()));  // not an item it handles
    EXPECT_TRUE(window.MenuCommand(*FileClose()));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.bClosedForSure);
    EXPECT_EQ(window.steps.last(), QStringLiteral("Close"));
    EXPECT_EQ(closed.count(), 1);
}

TEST(WindowZRQ, TheMenuShortcutsWorkInAWindowWithoutAMenuBar)
{
    RecordingWindow window(true, true, true);
    window.Constructor();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // There is no menu bar to catch Ctrl+W, so the window has to match the key to File > Close
    // itself.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window.bClosedForSure);
}

TEST(WindowZRQ, TheEnablingPassBeforeAShortcutFollowsTheWindowsBoxes)
{
    // Without a close box File > Close stays disabled, so its shortcut does nothing.
    RecordingWindow window(true, true, false);
    window.Constructor();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Drops the build steps, so what follows comes from the key press.
    window.steps.clear();
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.bClosedForSure);
    EXPECT_TRUE(window.isVisible());
    // The pass ran (Qt may offer the key more than once), the base's enabling before the window's own.
    ASSERT_GE(window.steps.size(), 2);
    // Just the first pass is compared, since further passes may have added more. Zoom is enabled
    // in it although closing is not, so each item follows its own box.
    EXPECT_EQ(window.steps.mid(0, 2), (QStringList{"EnableMenuItems", "zoom enabled before"}));
    EXPECT_FALSE(FileClose()->Enabled());
}
