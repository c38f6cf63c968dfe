/*
 * Checks how a window handles the program's own controls when its activation changes, when undo
 * histories are reset, and when the height check sorts controls by kind. The window creates a
 * canvas and a list that note each request in the window's log and then pass it to their base
 * class, so the real control still does its work. Because both write to one list, the order of its
 * entries is the order in which the window asked. The control pointers stay null until
 * CreateControls has run, so each test calls Constructor() first.
 */
#include "windowing/WindowZRQ.h"

#include "controls/ApplicationIconCanvas.h"
#include "controls/CanvasZRQ.h"
#include "controls/Listbox.h"
#include "controls/TextFieldUndo.h"
#include "support/WindowManager.h"
#include "windowing/ControlHeightCheck.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program's own canvas and list, noting what the window asks of them before doing it.
class NotingCanvas final : public CanvasZRQ {
public:
    NotingCanvas(QWidget* parent, QStringList& log) : CanvasZRQ(parent), log_(log)
    {
        setObjectName(QStringLiteral("cvsBoard"));
    }
    void Invalidate(bool erase) override
    {
        log_ << objectName() + (erase ? QStringLiteral(" erase") : QStringLiteral(" keep"));
        CanvasZRQ::Invalidate(erase);
    }

private:
    QStringList& log_;
};

class NotingListbox final : public Listbox {
public:
    NotingListbox(QWidget* parent, QStringList& log) : Listbox(parent), log_(log)
    {
        setObjectName(QStringLiteral("lstScores"));
    }
    void InvalidateCell(int row, int column) override
    {
        log_ << objectName() + QStringLiteral(" cells %1 %2").arg(row).arg(column);
        Listbox::InvalidateCell(row, column);
    }

private:
    QStringList& log_;
};

class ProgramControlsWindow final : public WindowZRQ {
public:
    // The noting controls hold a reference to this list. It is destroyed before the QWidget base
    // deletes its children, so those controls must not log while being destroyed.
    QStringList log;
    CanvasZRQ* canvas = nullptr;
    ApplicationIconCanvas* icon = nullptr;
    Listbox* list = nullptr;
    TextFieldUndo* field = nullptr;

protected:
    void Layout() override { SetSize(320, 240); }
    void CreateControls() override
    {
        canvas = new NotingCanvas(this, log);
        canvas->setGeometry(10, 10, 100, 50);
        icon = new ApplicationIconCanvas(this);
        icon->setObjectName(QStringLiteral("cvsAppIcon"));
        icon->move(120, 10);
        list = new NotingListbox(this, log);
        list->setGeometry(10, 80, 200, 100);
        list->AddRow({QStringLiteral("one")});
        field = new TextFieldUndo(this);
        field->setObjectName(QStringLiteral("txtName"));
        field->setGeometry(10, 200, 200, 22);
    }
};

}  // namespace

TEST(ProgramControlsInWindows, ActivationRepaintsTheCanvasesAndListsLastFirst)
{
    WindowManager wm;
    ProgramControlsWindow window;
    window.Constructor();
    // Drops whatever construction noted, leaving only what showing and activating cause.
    window.log.clear();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The list was created after the canvas yet comes first. The icon and the field note nothing,
    // so they cannot appear here.
    EXPECT_EQ(window.log, (QStringList{"lstScores cells -1 -1", "cvsBoard erase"}));

    window.log.clear();
    ProgramControlsWindow other;
    other.Constructor();
    other.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Waits for this window's own flag too, since the check below is about its loss of activation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.IsActive; }, 5000));
    EXPECT_EQ(window.log, (QStringList{"lstScores cells -1 -1", "cvsBoard erase"}));
}

TEST(ProgramControlsInWindows, ResetUndoStartsTheFieldsHistoryAgainFromItsText)
{
    ProgramControlsWindow window;
    window.Constructor();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(window.field, QStringLiteral("abc"));
    ASSERT_TRUE(window.field->CanUndo());

    window.ResetUndo();
    // The present text stays as the single entry, which leaves nothing earlier to go back to.
    EXPECT_EQ(window.field->History(), QStringList{QStringLiteral("abc")});
    EXPECT_FALSE(window.field->CanUndo());
    QTest::keyClick(window.field, 'd');
    EXPECT_EQ(window.field->History(), (QStringList{"abc", "abcd"}));
}

TEST(ProgramControlsInWindows, TheControlCheckTakesTheProgramsCanvasesForCanvases)
{
    ProgramControlsWindow window;
    window.Constructor();
    EXPECT_EQ(ControlHeightCheck::FactsOf(*window.canvas).Kind, ControlHeightCheck::ControlKind::Canvas);
    EXPECT_EQ(ControlHeightCheck::FactsOf(*window.icon).Kind, ControlHeightCheck::ControlKind::Canvas);
    // The counterexample: a check that called every control a canvas would fail here.
    EXPECT_NE(ControlHeightCheck::FactsOf(*window.list).Kind, ControlHeightCheck::ControlKind::Canvas);
}
