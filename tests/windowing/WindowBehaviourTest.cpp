/*
 * Drives real windows through activation, moving, resizing, closing, zooming and sheets, and
 * checks which events the window base hands to its overrides. EventWindow appends event names to a
 * list and ControlsWindow adds controls that write to a log, so a test typically clears the
 * record, acts on the window and compares. A window that is to be shown must have had
 * Constructor() run first. The window system answers in its own time, so the tests wait for
 * exposure, activation or a condition before relying on the result.
 */
#include "windowing/WindowZRQ.h"

#include "platform/WindowList.h"
#include "support/WindowManager.h"
#include "windowing/RecordingControls.h"
#include "windowing/TimerWindowResizeRefresh.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A window that records the events the base passes on.
class EventWindow : public WindowZRQ {
public:
    // The frame kind is set here, before Constructor() builds the window, so the build already
    // sees it.
    explicit EventWindow(int frame = DocumentFrame) { Frame = frame; }
    QStringList events;
    // Both flags sample IsActive inside the handlers. They start at the opposite of what the tests
    // expect, so a handler that did not run fails the check.
    bool activeInActivate = false;
    bool activeInDeactivate = true;
    bool paintHadGraphics = false;
    bool refuseClose = false;
    // Lets a test look at other windows at the very moment of closing. It is empty by default, and
    // calling an empty std::function throws, hence the guard in Event_Close.
    std::function<void()> onClose;

protected:
    void Layout() override { SetSize(300, 200); }
    void Event_Activate() override
    {
        events << QStringLiteral("Activate");
        activeInActivate = IsActive;
    }
    void Event_Deactivate() override
    {
        events << QStringLiteral("Deactivate");
        activeInDeactivate = IsActive;
    }
    void Event_Open() override { events << QStringLiteral("Open"); }
    void Event_Moved() override { events << QStringLiteral("Moved"); }
    void Event_Restore() override { events << QStringLiteral("Restore"); }
    void Event_Maximize() override { events << QStringLiteral("Maximize"); }
    // Returning true refuses the close. The quitting case is recorded under another text, so an
    // exact match on "CancelClose" also proves that the window was not told of a quit.
    bool Event_CancelClose(bool appQuitting) override
    {
        events << (appQuitting ? QStringLiteral("CancelClose quitting") : QStringLiteral("CancelClose"));
        return refuseClose;
    }
    void Event_Close() override
    {
        events << QStringLiteral("Close");
        if (onClose)
            onClose();
    }
    void Event_Resized() override { events << QStringLiteral("Resized"); }
    // An active painter shows that painting had begun on a device before the call. Paints are kept
    // out of events because repaints can come at any time and would upset exact comparisons.
    void Event_Paint(QPainter& g) override { paintHadGraphics = g.isActive(); }
};

// Mixes recording controls with plain Qt ones. The order of creation matters: the expected logs
// follow it forwards for ResetUndo and backwards for activation.
class ControlsWindow final : public EventWindow {
public:
    QStringList log;

protected:
    void CreateControls() override
    {
        new RecordingCanvas(this, "cvsOne", log);
        // Differs from cvsOne in its name and the last argument; on activation it logs "keep"
        // where cvsOne logs "erase".
        new RecordingCanvas(this, "barTools", log, true);
        // The window is the Qt parent, so it deletes this button; the same holds for the line edit
        // below.
        auto* plain = new QPushButton(QStringLiteral("OK"), this);
        plain->setObjectName(QStringLiteral("btnOK"));
        new RecordingList(this, "lstScores", log);
        new RecordingField(this, "txtName", log);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("txtPlain"));
        // Comes after the plain line edit, so a reset that stopped at a text control without a log
        // would miss it.
        new RecordingField(this, "txtOther", log);
    }
};

// A built window of the frame kind, shown unless asked not to.
std::unique_ptr<EventWindow> MakeWindow(int frame, bool show = true)
{
    // The caller owns the window. With show false it is built but still hidden, as the sheet tests
    // need, because they show it through ShowWithin or ShowModalWithin.
    auto window = std::make_unique<EventWindow>(frame);
    window->Constructor();
    if (show)
        window->Show(true);
    return window;
}

// Keeps processing events until the condition holds and returns false if it still fails after ms
// milliseconds. The condition is called repeatedly, so it should have no side effects.
bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    return QTest::qWaitFor(condition, ms);
}

}  // namespace

TEST(WindowEvents, ActivationRepaintsDrawnControlsLastFirstAndTellsTheWindow)
{
    // Declared before the windows, so it outlives them when the test ends.
    WindowManager wm;
    ControlsWindow window;
    window.Constructor();
    window.log.clear();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(window.IsActive);
    EXPECT_TRUE(window.activeInActivate);
    // The controls were created as cvsOne, barTools, then lstScores, and are logged in reverse.
    // The button and the text fields leave no entry.
    EXPECT_EQ(window.log, (QStringList{"lstScores cells -1 -1", "barTools keep", "cvsOne erase"}));

    window.log.clear();
    EventWindow other;
    other.Constructor();
    other.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The other window being active does not prove that this one has handled its own deactivation
    // yet, so that is waited for separately.
    ASSERT_TRUE(WaitFor([&] { return !window.IsActive; }));
    EXPECT_FALSE(window.activeInDeactivate);
    EXPECT_TRUE(window.events.contains(QStringLiteral("Deactivate")));
    EXPECT_EQ(window.log, (QStringList{"lstScores cells -1 -1", "barTools keep", "cvsOne erase"}));
}

TEST(WindowEvents, ResetUndoResetsTheTextControlsWithAHistoryInControlOrder)
{
    ControlsWindow window;
    window.Constructor();
    window.log.clear();
    window.ResetUndo();
    EXPECT_EQ(window.log, (QStringList{"txtName reset", "txtOther reset"}));

    EventWindow empty;
    empty.Constructor();
    empty.ResetUndo();  // no text controls: nothing to do, nothing fails
}

TEST(WindowEvents, AShownWindowMovesAndClosesForReal)
{
    WindowManager wm;
    EventWindow window;
    window.Constructor();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The first paint may already have come during the wait for exposure, or may still follow it;
    // either is accepted.
    EXPECT_TRUE(window.paintHadGraphics || WaitFor([&] { return window.paintHadGraphics; }));
    EXPECT_TRUE(WindowList::OpenWindows().contains(&window));

    window.events.clear();
    // Moving relative to the present position makes sure that there is a real change to report.
    window.SetLeft(window.Left() + 40);
    window.SetTop(window.Top() + 30);
    const QPoint target(window.Left(), window.Top());
    EXPECT_TRUE(WaitFor([&] { return window.events.contains(QStringLiteral("Moved")); }));
    EXPECT_TRUE(WaitFor([&] { return window.geometry().topLeft() == target; }));

    // Layout made the window 300 wide, so 360 is a real resize. The event and the armed timer are
    // expected at once, without waiting.
    window.SetWidth(360);
    EXPECT_TRUE(window.events.contains(QStringLiteral("Resized")));
    EXPECT_EQ(window.RefreshTimer()->Mode(), WindowTimer::ModeSingle);
    // One firing per arming: once it has fired the timer is off until the next resize.
    EXPECT_TRUE(WaitFor([&] { return window.RefreshTimer()->Firings() >= 1 && window.RefreshTimer()->Mode() == WindowTimer::ModeOff; }));

    EXPECT_TRUE(window.FileClose_Action());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.bClosedForSure);
    EXPECT_TRUE(window.events.contains(QStringLiteral("Close")));
    EXPECT_FALSE(WindowList::OpenWindows().contains(&window));
    // The timer can still be reached after the close, but its link to the window has been cut.
    EXPECT_EQ(window.RefreshTimer()->wParent, nullptr);
}

TEST(WindowEvents, CancelCloseIsAskedBeforeEveryCloseAndTrueKeepsTheWindowOpen)
{
    EventWindow window;
    window.Constructor();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.refuseClose = true;
    // The same request arrives by three routes: the widget, the menu action and the native window.
    // The lambdas hold the window by reference and run while it is still alive.
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"code", [&] { window.close(); }},
        {"File > Close", [&] { window.FileClose_Action(); }},
        {"close box", [&] { window.windowHandle()->close(); }},
    };
    for (const auto& [how, request] : requests) {
        window.events.clear();
        request();
        // The exact comparison shows that the question came once and no Close followed. Going
        // round again also shows that a refused close leaves the window able to be asked anew.
        EXPECT_EQ(window.events, QStringList{QStringLiteral("CancelClose")}) << how;
        EXPECT_TRUE(window.isVisible()) << how;
        EXPECT_FALSE(window.bClosedForSure) << how;
        EXPECT_TRUE(WindowList::OpenWindows().contains(&window)) << how;
    }

    window.refuseClose = false;
    window.events.clear();
    window.close();
    ASSERT_FALSE(window.events.isEmpty());
    EXPECT_EQ(window.events.first(), QStringLiteral("CancelClose"));
    // Other events may accompany a real close, so the first entry and the count are checked
    // instead of the whole list.
    EXPECT_EQ(window.events.count(QStringLiteral("CancelClose")), 1);
    EXPECT_TRUE(window.events.contains(QStringLiteral("Close")));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.bClosedForSure);
}

TEST(WindowEvents, ZoomRestoresAWindowTheUserMaximised)
{
    WindowManager wm;
    EventWindow window;
    window.Constructor();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Maximised the way the zoom button of its frame would, not through the base.
    window.setWindowState(Qt::WindowMaximized);
    // The flag has to follow a state change made behind the base's back, otherwise the zoom below
    // would maximise again instead of restoring.
    ASSERT_TRUE(WaitFor([&] { return window.IsMaximizedZRQ; }));
    EXPECT_TRUE(window.events.contains(QStringLiteral("Maximize")));
    window.events.clear();
    EXPECT_TRUE(window.WindowZoom_Action());
    ASSERT_TRUE(WaitFor([&] { return !window.isMaximized(); }));
    EXPECT_FALSE(window.IsMaximizedZRQ);
    EXPECT_TRUE(window.events.contains(QStringLiteral("Restore")));
    EXPECT_TRUE(window.WindowZoom_Action());
    // The second zoom toggles back, and the flag must be right as soon as the action returns.
    EXPECT_TRUE(window.IsMaximizedZRQ);
}

TEST(WindowEvents, ASheetHidesTheFloatingWindowsUntilItCloses)
{
    WindowManager wm;
    auto documentWindow = MakeWindow(WindowZRQ::DocumentFrame);
    auto paletteWindow = MakeWindow(WindowZRQ::FloatingFrame);
    EventWindow& document = *documentWindow;
    EventWindow& palette = *paletteWindow;
    auto inspectorWindow = MakeWindow(WindowZRQ::GlobalFloatingFrame);
    EventWindow& inspector = *inspectorWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&inspector));
    EXPECT_EQ(inspector.windowType(), Qt::Tool);

    // Declared after the document and so destroyed before it. ShowWithin makes the document its Qt
    // parent, and a parent that went first would delete a sheet the unique_ptr still owns.
    auto sheet = MakeWindow(WindowZRQ::SheetFrame, false);
    QStringList seenAtClose;
    // Called from Event_Close, so it shows that the floating windows are already back when the
    // sheet's own close handler runs.
    sheet->onClose = [&] {
        seenAtClose << (palette.isVisible() ? QStringLiteral("palette shown") : QStringLiteral("palette hidden"));
        seenAtClose << (inspector.isVisible() ? QStringLiteral("inspector shown") : QStringLiteral("inspector hidden"));
    };
    sheet->ShowWithin(&document);
    EXPECT_FALSE(palette.isVisible());
    EXPECT_FALSE(inspector.isVisible());
    EXPECT_TRUE(document.isVisible());
    EXPECT_TRUE(sheet->HasHiddenFloaters);
    // One handle for the palette and one for the inspector; the document stays visible and is not
    // recorded.
    EXPECT_EQ(sheet->HiddenWindowHandles().size(), 2);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), &document);

    // Shown a second time, the sheet records the floating windows again.
    sheet->ShowWithin(&document);
    // 2 handles from the first call and 2 from the second make 4: the list is added to, not
    // replaced, and duplicates stay in it.
    EXPECT_EQ(sheet->HiddenWindowHandles().size(), 4);

    sheet->close();
    EXPECT_EQ(seenAtClose, (QStringList{"palette shown", "inspector shown"}));
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(inspector.isVisible());
}

TEST(WindowEvents, ASheetThatKeepsTheFloatingWindowsHidesNothing)
{
    auto documentWindow = MakeWindow(WindowZRQ::DocumentFrame);
    auto paletteWindow = MakeWindow(WindowZRQ::FloatingFrame);
    EventWindow& document = *documentWindow;
    EventWindow& palette = *paletteWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));

    auto sheet = MakeWindow(WindowZRQ::SheetFrame, false);
    // Must be set before ShowWithin, which decides about hiding when it is called.
    sheet->HideFloatersWhenShowWithin = false;
    sheet->ShowWithin(&document);
    EXPECT_TRUE(palette.isVisible());
    EXPECT_FALSE(sheet->HasHiddenFloaters);
    sheet->close();

    // The modal sheet hides them whatever the setting says, and returns once it has closed.
    auto modal = MakeWindow(WindowZRQ::SheetFrame, false);
    modal->HideFloatersWhenShowWithin = false;
    bool hiddenWhileShown = false;
    // ShowModalWithin blocks until the sheet closes, so the check and the close are queued
    // beforehand and run in its event loop. Without them the call would not return.
    QTimer::singleShot(0, modal.get(), [&] {
        hiddenWhileShown = !palette.isVisible();
        modal->close();
    });
    modal->ShowModalWithin(&document);
    EXPECT_TRUE(hiddenWhileShown);
    // Still true after the close, although the palette is visible again: it tells that floating
    // windows were hidden, not that they are hidden now.
    EXPECT_TRUE(modal->HasHiddenFloaters);
    EXPECT_TRUE(palette.isVisible());
}

TEST(WindowEvents, AFloatingWindowShownAgainMeanwhileIsLeftAlone)
{
    auto documentWindow = MakeWindow(WindowZRQ::DocumentFrame);
    auto paletteWindow = MakeWindow(WindowZRQ::FloatingFrame);
    EventWindow& document = *documentWindow;
    EventWindow& palette = *paletteWindow;
    auto sheet = MakeWindow(WindowZRQ::SheetFrame, false);
    sheet->ShowWithin(&document);
    palette.show();
    palette.events.clear();
    sheet->close();
    EXPECT_TRUE(palette.isVisible());
    // Closed while hidden: a floating window that is gone is not shown again.
    auto second = MakeWindow(WindowZRQ::SheetFrame, false);
    second->ShowWithin(&document);
    // The palette object still lives in its unique_ptr, so it is having been closed, not deleted,
    // that must keep it from coming back.
    palette.close();
    second->close();
    EXPECT_FALSE(palette.isVisible());
}

TEST(WindowList, HandlesAreSmallNumbersNeverGivenTwice)
{
    std::int32_t last = 0;
    for (int i = 0; i < 3; ++i) {
        // Each window is destroyed before the next is made, so an address may be reused; the
        // handle must grow all the same.
        auto window = std::make_unique<EventWindow>();
        const std::int32_t handle = WindowList::HandleOf(window.get());
        // last starts at 0, so the first handle must be at least 1, which leaves 0 free to stand
        // for no window.
        EXPECT_GT(handle, last);
        EXPECT_EQ(WindowList::HandleOf(window.get()), handle);
        last = handle;
    }
    EXPECT_EQ(WindowList::HandleOf(nullptr), 0);
}

TEST(WindowEvents, FrameKindsOfOtherWindowsComeFromTheirQtType)
{
    QWidget tool(nullptr, Qt::Tool);
    QWidget plain;
    EXPECT_EQ(WindowZRQ::FrameKindOf(&tool), WindowZRQ::FloatingFrame);
    EXPECT_EQ(WindowZRQ::FrameKindOf(&plain), WindowZRQ::DocumentFrame);
    // Its own Frame decides here. Going by the Qt type would give FloatingFrame, since a shown
    // global floating window is a Qt::Tool as well.
    EventWindow floating(WindowZRQ::GlobalFloatingFrame);
    EXPECT_EQ(WindowZRQ::FrameKindOf(&floating), WindowZRQ::GlobalFloatingFrame);
}
