/*
 * Sends key, mouse, enter and leave events to a shown list and checks what it selects and which
 * signals reach the window. Time comes from a tick clock that the tests move by hand, so typing
 * pauses and long presses have exact lengths. The fixture gives the list fixed row and column
 * sizes, which lets a point be worked out from a row number, and its recorders collect changes,
 * keys and double clicks. Some tests call the list's event handlers directly, through a subclass
 * that makes them public, to check the value they return.
 */
#include "controls/SidebarListbox.h"

#include "PixelTesting.h"
#include "TickClock.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the list's own state and handlers to the tests.
class ProbeList : public SidebarListbox {
public:
    using SidebarListbox::Event_Change;
    using SidebarListbox::Event_CompareRows;
    using SidebarListbox::Event_DragReorderRows;
    using SidebarListbox::Event_DragRow;
    using SidebarListbox::LastCellClickColumn;
    using SidebarListbox::LastCellClickRow;
    using SidebarListbox::LastKeyPressed;
    using SidebarListbox::LastDownAtTicks;
};

class SidebarListboxInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(300, 220);
        list.SetDefaultRowHeight(20);
        list.SetColumnCount(2);
        list.SetColumnWidths(QStringLiteral("150,*"));
        list.show();
        // A failure here ends the test before its body runs, so no events are sent to a list that
        // is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        // Records the selected row as it stands when the signal arrives, so a test sees the order
        // of the changes as well as their number.
        QObject::connect(&list, &SidebarListbox::Change, [this] { changes.push_back(list.ListIndex()); });
        QObject::connect(&list, &SidebarListbox::KeyDown,
                         [this](const QString& key, bool&) { keysHeard << key; });
        QObject::connect(&list, &SidebarListbox::DoubleClick, [this] { ++doubleClicks; });
        // A start away from 0 keeps a recorded time distinct from LastDownAtTicks before any
        // press, which is 0.
        clock.SetTicks(1000);
    }

    void Fill(std::initializer_list<const char*> rows, std::initializer_list<int> headers = {})
    {
        for (const char* text : rows)
            list.AddRow({QString::fromUtf8(text), QString()});
        // Headers are marked after all the rows are in, so their numbers are final row positions.
        for (int row : headers)
            list.SetRowIsHeader(row, true);
    }

    // The middle of a row 20 high: row 3 gives y = 70. This holds while the list is not scrolled
    // and shows no heading. An x below 150 is in column 0.
    QPoint RowPoint(int row, int x = 20) const { return QPoint(x, row * 20 + 10); }

    void Type(const char* keys, int ticksApart)
    {
        for (const char* k = keys; *k; ++k) {
            QTest::keyClick(&list, *k);
            // The clock moves after each key, the last one included, so a later pause adds to this
            // gap.
            clock.AdvanceTicks(ticksApart);
        }
    }

    // Declared ahead of the list, so the clock is set up before the list exists and outlives it.
    TickClock clock;
    ProbeList list;
    std::vector<int> changes;
    QStringList keysHeard;
    int doubleClicks = 0;
};

TEST_F(SidebarListboxInput, ArrowKeysStepOverHeaderRows)
{
    list.HandleUpDownArrows = true;
    Fill({"Fruit", "apple", "Veg", "bean", "corn"}, {0, 2});
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), -1);  // nothing selected: nothing moves
    EXPECT_TRUE(keysHeard.isEmpty());  // and the key is not passed on

    list.SetListIndex(3);
    // Row 2 is a header, so the step up from 3 lands on 1.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ListIndex(), 1);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ListIndex(), 1);  // only a header above: the selection stays
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 3);
    QTest::keyClick(&list, Qt::Key_Down);
    // The first press goes from 3 to 4, the second finds no row below and leaves 4 selected.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 4);
    EXPECT_TRUE(keysHeard.isEmpty());
}

// The search takes the first row that begins with the typed text, case aside, and does not prefer
// an exact match: "bo" stays on "Bob" at 0 although row 1 is "bo". The pause is counted from the
// key before: gaps of 59 and 30 add up to 89, yet the text still grows to "bob". The same letter
// again after 19 ticks is dropped, so "aL" stays; 20 ticks later another one is added, and no row
// begins with "aLl".
TEST_F(SidebarListboxInput, TypingSelectsByTheTextTypedSoFar)
{
    list.SearchOnKeydown = true;
    Fill({"Bob", "bo", "Boat", "bobby", "Alice", "b"});
    struct Step {
        char key;
        int ticksBefore;
        const char* buffer;
        int selected;
    };
    // b, o, b within 60 ticks search "b", "bo", "bob"; a pause of 60 starts again.
    const std::vector<Step> steps{{'b', 100, "b", 0},  {'o', 59, "bo", 0}, {'b', 30, "bob", 0},
                                  {'b', 60, "b", 0},   {'y', 10, "by", -1}, {'a', 200, "a", 4},
                                  {'L', 25, "aL", 4},  {'L', 19, "aL", 4},  {'l', 20, "aLl", -1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.buffer);
        // The gap belongs to the key that follows it, so the clock moves before the click.
        clock.AdvanceTicks(step.ticksBefore);
        QTest::keyClick(&list, step.key);
        EXPECT_EQ(list.LastKeyPressed, QString::fromLatin1(step.buffer));
        EXPECT_EQ(list.ListIndex(), step.selected);
    }
    // Every key also reaches the window.
    EXPECT_EQ(keysHeard.size(), static_cast<int>(steps.size()));
}

TEST_F(SidebarListboxInput, ADoubledLetterTypedQuicklySearchesForTheSingleLetter)
{
    list.SearchOnKeydown = true;
    Fill({"apple", "bat", "bbq"});
    // The second b comes 10 ticks after the first and is dropped. The search stays at "b" and
    // finds "bat" in row 1; "bb" would have found "bbq" in row 2.
    Type("bb", 10);
    EXPECT_EQ(list.LastKeyPressed, QStringLiteral("b"));
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(SidebarListboxInput, TypingIgnoresCaseSkipsHeadersAndClearsWhenNothingMatches)
{
    list.SearchOnKeydown = true;
    Fill({"Alpha", "alice", "bob"}, {0});
    Type("ALI", 5);
    EXPECT_EQ(list.ListIndex(), 1);
    // A pause well over 60 ticks, so that the next letters start a new search and do not extend
    // "ALI".
    clock.AdvanceTicks(100);
    Type("al", 5);
    EXPECT_EQ(list.ListIndex(), 1);  // the header "Alpha" is never found
    clock.AdvanceTicks(100);
    Type("z", 5);
    EXPECT_EQ(list.ListIndex(), -1);

    // With a selection required, a search that finds nothing keeps the row it had instead of
    // clearing it.
    list.SetRequiresSelection(true);
    list.SetListIndex(2);
    clock.AdvanceTicks(100);
    Type("q", 5);
    EXPECT_EQ(list.ListIndex(), 2);
}

TEST_F(SidebarListboxInput, CommandKeysReturnBackspaceAndArrowsLeaveTheSearchAlone)
{
    list.SearchOnKeydown = true;
    Fill({"xa", "xb"});
    Type("x", 5);
    ASSERT_EQ(list.LastKeyPressed, QStringLiteral("x"));
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_A, Qt::AltModifier);
    // The clock stands still through these clicks, so a key taken into the search would be added
    // to "x" and show. HandleUpDownArrows is not set here, and Up and Down therefore reach the
    // window too.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                        Qt::Key_Down, Qt::Key_Delete})
        QTest::keyClick(&list, key);
    EXPECT_EQ(list.LastKeyPressed, QStringLiteral("x"));
    // One x, two letters with a modifier and eight special keys make 11. The letter pressed with
    // Control arrives as a plain "a", and Return as character 13.
    EXPECT_EQ(keysHeard.size(), 11);
    EXPECT_EQ(keysHeard[1], QStringLiteral("a"));
    EXPECT_EQ(keysHeard[3], QString(QChar(13)));
}

TEST_F(SidebarListboxInput, TheSearchColumnFollowsTheSortedColumn)
{
    list.SearchOnKeydown = true;
    list.AddRow({QStringLiteral("zed"), QStringLiteral("apple")});
    list.AddRow({QStringLiteral("apple"), QStringLiteral("zed")});
    struct Case {
        int sorted;
        int defaultColumn;
        int expected;
    };
    // Sorted column 1; no sorted column with default 5 (held to column 1); default -1 (column 0).
    for (const Case& c : {Case{1, 0, 0}, Case{-1, 5, 0}, Case{-1, -1, 1}}) {
        list.SetSortedColumn(c.sorted);
        list.DefaultSearchColumn = c.defaultColumn;
        clock.AdvanceTicks(100);
        Type("ap", 5);
        EXPECT_EQ(list.ListIndex(), c.expected) << c.sorted << " " << c.defaultColumn;
    }
}

TEST_F(SidebarListboxInput, ClicksOnHeaderRowsAreSwallowedButRemembered)
{
    Fill({"Header", "row"}, {0});
    std::vector<int> clicked;
    QObject::connect(&list, &SidebarListbox::CellClick,
                     [&](int row, int, int, int, bool&) { clicked.push_back(row); });
    // An x of 200 lies beyond the first column's 150, hence column 1 below. The position is
    // remembered although CellClick is not raised.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowPoint(0, 200));
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(list.LastCellClickRow, 0);
    EXPECT_EQ(list.LastCellClickColumn, 1);
    EXPECT_EQ(list.ListIndex(), -1);  // the swallowed click selects nothing
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(SidebarListboxInput, AHeaderSelectedByCodeGoesBackToTheRowBefore)
{
    Fill({"Header", "one", "two"}, {0});
    list.SetListIndex(2);
    // Row 0 is a header, so the list returns to the row in LastListIndex, 2, and raises Change for
    // it a second time.
    list.SetListIndex(0);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2, 2}));  // the restored row is heard, not the header
    EXPECT_EQ(list.LastListIndex(), 2);
}

TEST_F(SidebarListboxInput, AHeaderSelectedWithNothingBeforeStaysSelectedUnheard)
{
    Fill({"Header", "one"}, {0});
    // LastListIndex is still -1, so there is no earlier row to return to.
    list.SetListIndex(0);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(list.LastListIndex(), -1);
}

TEST_F(SidebarListboxInput, InAMultipleSelectionOnlyALeadingHeaderIsTakenOut)
{
    list.SetSelectionType(1);
    Fill({"H1", "one", "H2", "two"}, {0, 2});
    list.SetSelected(1, true);
    // What counts is the topmost selected row. Here that is row 1, an ordinary one, so the header
    // in row 2 is left selected.
    list.SetSelected(2, true);  // a header after the first selected row stays
    EXPECT_TRUE(list.Selected(2));
    // Now the first selected row is a header: every selected header goes, the others stay.
    list.SetSelected(0, true);
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(2));
}

TEST_F(SidebarListboxInput, OwnPressHandlingSelectsAndFollowsTheMouseSilently)
{
    list.HandleMouseDown = true;
    Fill({"r0", "r1", "Header", "r3", "r4", "r5", "r6"}, {2});
    list.SetListIndex(1);
    changes.clear();
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, RowPoint(3));
    EXPECT_EQ(list.ListIndex(), 3);
    // Built by hand so that the left button is held during the move. The move itself presses
    // nothing, hence NoButton for the button that caused it.
    QMouseEvent drag(QEvent::MouseMove, RowPoint(5), list.viewport()->mapToGlobal(RowPoint(5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drag);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, RowPoint(5));
    EXPECT_EQ(list.ListIndex(), 5);
    // The press on row 3 is heard, the move to row 5 is not. LastListIndex stays at 3 with it,
    // although ListIndex is already 5.
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_EQ(list.LastListIndex(), 3);
    EXPECT_EQ(doubleClicks, 0);

    // Dragging across a header leaves the selection on the last ordinary row passed.
    changes.clear();
    clock.AdvanceTicks(10);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, RowPoint(3));
    QMouseEvent up(QEvent::MouseMove, RowPoint(2), list.viewport()->mapToGlobal(RowPoint(2)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
    // Row 2 is a header, so the drag onto it leaves row 3 selected, and the release there does not
    // change that either.
    QApplication::sendEvent(list.viewport(), &up);
    EXPECT_EQ(list.ListIndex(), 3);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(list.ListIndex(), 3);
}

TEST_F(SidebarListboxInput, ALongOwnPressActsAsADoubleClick)
{
    list.HandleMouseDown = true;
    Fill({"r0", "r1"});
    struct Case {
        int held;
        int doubleClicks;
    };
    int expected = 0;
    // A press has to last more than 60 ticks to count: 61 does, 60 does not. The signal counter
    // runs through the whole test, so it is compared with a running total of 1, 1, 2, 2.
    for (const Case& c : {Case{61, 1}, Case{60, 0}, Case{200, 1}, Case{10, 0}}) {
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, RowPoint(0));
        clock.AdvanceTicks(c.held);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, RowPoint(0));
        expected += c.doubleClicks;
        EXPECT_EQ(doubleClicks, expected) << c.held;
        clock.AdvanceTicks(100);
    }
}

TEST_F(SidebarListboxInput, AReleaseAfterAPressTheWindowTookIsNoLongPress)
{
    list.HandleMouseDown = true;
    Fill({"r0"});
    bool take = true;
    QObject::connect(&list, &SidebarListbox::MouseDown,
                     [&](int, int, int, int, int, bool& handled) { handled = take; });
    int ups = 0;
    QObject::connect(&list, &SidebarListbox::MouseUp, [&](int, int) { ++ups; });
    // The clock stands far beyond the last own press (none yet, time 0).
    clock.AdvanceTicks(5000);
    // The window takes the press, so the list records no time for it. Measured from 0, the release
    // at tick 6000 would look like a very long press, but it raises MouseUp and no double click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowPoint(0));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(doubleClicks, 0);
}

TEST_F(SidebarListboxInput, AContextualClickIsLeftToTheList)
{
    list.HandleMouseDown = true;
    Fill({"r0", "r1"});
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, RowPoint(1));
    QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, RowPoint(1));
    // The clock stands at 1000, so a right press handled as an own press would have left 1000
    // here.
    EXPECT_EQ(list.LastDownAtTicks, 0);
    EXPECT_EQ(list.ListIndex(), 1);  // the base list selected the row itself
}

TEST_F(SidebarListboxInput, MouseDownTellsTheWindowWhereThePressIsWithinItsColumn)
{
    Fill({"r0", "r1"});
    std::vector<int> seen;
    QObject::connect(&list, &SidebarListbox::MouseDown,
                     [&](int x, int y, int xInColumn, int row, int column, bool& handled) {
                         seen = {x, y, xInColumn, row, column};
                         handled = true;
                     });
    // Column 1 starts at 150, so x = 160 is 10 pixels into it, and y = 30 falls in the second row
    // of 20.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(160, 30));
    EXPECT_EQ(seen, (std::vector<int>{160, 30, 10, 1, 1}));
    EXPECT_EQ(list.ListIndex(), -1);  // the window took the press
    EXPECT_EQ(list.LastClickedRow, 1);
    EXPECT_EQ(list.LastClickedColumn, 1);
    // At 20 pixels a row, y = 190 would be row 9. The list has two rows, so the click is recorded
    // as -1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 190));
    EXPECT_EQ(list.LastClickedRow, -1);
}

TEST_F(SidebarListboxInput, ReorderingStaysInsideTheSelectionsSection)
{
    Fill({"H1", "a", "b", "c", "H2", "d"}, {0, 4});
    EXPECT_TRUE(list.Event_DragReorderRows(1, -1));  // no selection: refused
    list.SetListIndex(2);
    std::vector<int> asked;
    QObject::connect(&list, &SidebarListbox::DragReorderRows, [&](int position, int, bool& handled) {
        asked.push_back(position);
        handled = false;
    });
    // The selected row 2 lies between the headers at 0 and 4, so its section is rows 1 to 3. A
    // return of true refuses the drop, and for these positions the window is not even asked.
    for (int position : {0, 4, 5})
        EXPECT_TRUE(list.Event_DragReorderRows(position, -1)) << position;
    // Inside the section the window decides, and its false comes back as the result.
    for (int position : {1, 3})
        EXPECT_FALSE(list.Event_DragReorderRows(position, -1)) << position;
    EXPECT_EQ(asked, (std::vector<int>{1, 3}));
}

TEST_F(SidebarListboxInput, DraggedRowsCarryTheirCellsAsText)
{
    list.SetSelectionType(1);
    list.SetHasHeading(true);
    list.SetHeading(0, QStringLiteral("Name"));
    list.SetHeading(1, QStringLiteral("Score"));
    list.AddRow({QStringLiteral("ann"), QStringLiteral("10")});
    list.AddRow({QStringLiteral("bo"), QStringLiteral("20")});
    list.SetSelected(0, true);
    list.SetSelected(1, true);

    DragItem drag;
    EXPECT_FALSE(list.Event_DragRow(drag, 0));  // dragging is off
    list.EnableDrag = true;
    EXPECT_TRUE(list.Event_DragRow(drag, 1));
    // The text is built from the selected rows, with tabs between cells and line breaks between
    // rows. With two rows selected the headings go first.
    EXPECT_EQ(drag.Text, QStringLiteral("Name\tScore\nann\t10\nbo\t20"));
    list.SetSelected(0, false);
    EXPECT_TRUE(list.Event_DragRow(drag, 1));
    // A single row goes without the headings, although the list still has them. The same DragItem
    // is used again: its text is replaced, not extended.
    EXPECT_EQ(drag.Text, QStringLiteral("bo\t20"));
}

TEST_F(SidebarListboxInput, NumericTextsCompareByNumber)
{
    struct Case {
        const char* a;
        const char* b;
        bool numeric;
        int result;
    };
    // One text with a number at its start is enough for a numeric comparison: "12abc" counts as
    // 12, and "abc" comes before 12. When neither has a number, as with "abc" and "abd", the
    // handler returns false and leaves the order to its caller.
    const std::vector<Case> cases{{"000000120", "000000090", true, 1},
                                  {"000000090", "000000120", true, -1},
                                  {"abc", "12", true, -1},
                                  {"12abc", "12", true, 0},
                                  {"-5", "3", true, -1},
                                  {"7", "7.0", true, 0},
                                  {"abc", "abd", false, 0}};
    for (const Case& c : cases) {
        list.DeleteAllRows();
        list.AddRow({QString(), QString::fromLatin1(c.a)});
        list.AddRow({QString(), QString::fromLatin1(c.b)});
        int result = 99;
        EXPECT_EQ(list.Event_CompareRows(0, 1, 1, result), c.numeric) << c.a << " " << c.b;
        if (c.numeric) {
            EXPECT_EQ(result, c.result) << c.a << " " << c.b;
        }
    }
    int result = 0;
    // Without a valid column there is nothing to compare, so the handler declines.
    EXPECT_FALSE(list.Event_CompareRows(0, 1, -1, result));
}

TEST_F(SidebarListboxInput, CellTagsCanBeTheSortKeys)
{
    list.CompareRowsCellTag = true;
    list.AddRowWithCellTagsZRQ(QStringLiteral("slow"), {QVariant(), 2});
    list.AddRowWithCellTagsZRQ(QStringLiteral("fast"), {QVariant(), QStringLiteral("10")});
    list.AddRowWithCellTagsZRQ(QStringLiteral("none"), {QVariant(), QStringLiteral("x")});
    int result = 0;
    EXPECT_TRUE(list.Event_CompareRows(0, 1, 1, result));
    // The tag 2 is a number and the tag "10" a text, yet they compare as numbers. As texts "2"
    // would come after "10" and give 1.
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(list.Event_CompareRows(1, 2, 1, result));
    EXPECT_EQ(result, 1);
    // The window's own comparison comes first.
    QObject::connect(&list, &SidebarListbox::CompareRows, [](int, int, int, int& r, bool& handled) {
        r = 1;
        handled = true;
    });
    // The same rows gave -1 before the window was connected, so the 1 can come from its handler
    // alone.
    EXPECT_TRUE(list.Event_CompareRows(0, 1, 1, result));
    EXPECT_EQ(result, 1);
}

TEST_F(SidebarListboxInput, ColumnsUnderAPoint)
{
    EXPECT_EQ(list.ColumnFromXY(0, 5, false), 0);
    EXPECT_EQ(list.ColumnFromXY(150, 5, false), 0);  // the boundary belongs to the left column
    EXPECT_EQ(list.ColumnFromXY(151, 5, false), 1);
    // The last argument moves the boundary pixel: with true, x = 150 belongs to the right column.
    EXPECT_EQ(list.ColumnFromXY(150, 5, true), 1);
    // The second column takes what room is left, so the right edge is read from the actual widths
    // and not assumed to be 300.
    const int total = list.ColumnWidthActual(0) + list.ColumnWidthActual(1);
    EXPECT_EQ(list.ColumnFromXY(total + 5, 5, false), -1);
    EXPECT_EQ(list.ColumnFromXY(-1, 5, false), -1);
}

TEST_F(SidebarListboxInput, SelectingByTag)
{
    list.AddRowWithRowTagAndCellTagsZRQ(QStringLiteral("a"), QStringLiteral("one"));
    list.AddRowWithRowTagAndCellTagsZRQ(QStringLiteral("b"), 2);
    list.AddRowWithRowTagAndCellTagsZRQ(QStringLiteral("c"), 2);
    // The arguments are tried in turn: the tag, a second tag, then a row index. Tag 7 is missing,
    // so "ONE" finds "one" in row 0 with case aside. When 8 is missing too, index 2 is used, and
    // -1 clears the selection.
    list.SetListboxSelection(2, QStringLiteral("one"), -1);
    EXPECT_EQ(list.ListIndex(), 1);  // the upper of two rows with the tag
    list.SetListboxSelection(7, QStringLiteral("ONE"), -1);
    EXPECT_EQ(list.ListIndex(), 0);
    list.SetListboxSelection(7, 8, 2);
    EXPECT_EQ(list.ListIndex(), 2);
    list.SetListboxSelection(7, 8, -1);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(SidebarListboxInput, FocusAndPointerAreRecorded)
{
    // A window manager gives the list the focus with its window; without one it has none yet.
    EXPECT_EQ(list.HasFocus, list.hasFocus());
    ASSERT_TRUE(Focus(list));
    EXPECT_TRUE(list.HasFocus);
    list.clearFocus();
    // The window system may take the focus away a little later, so the test waits up to 5000
    // milliseconds before it reads the list's own flag.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.hasFocus(); }, 5000));
    EXPECT_FALSE(list.HasFocus);
    // Sent straight to the list, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&list, &enter);
    EXPECT_TRUE(list.MouseWithinBounds);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
    EXPECT_FALSE(list.MouseWithinBounds);
}

}  // namespace
