/*
 * Checks how a list fits its columns to their contents and keeps its sorted column in step with
 * its headings. The fitting tests call AdjustColumnWidths and read the result back through
 * ColumnWidths as text. Where real text is measured, the expected number is computed from the
 * list's own font, so it holds whichever font the machine supplies. The other tests cover reported
 * widths, the column count and a heading press.
 */
#include "controls/CellGraphics.h"
#include "controls/SidebarListbox.h"

#include "platform/RuntimeException.h"

#include <QFontMetricsF>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

double TextWidth(const SidebarListbox& list, const QString& text, bool bold = false)
{
    return QFontMetricsF(CellGraphics::FontFor(list.TextFont(), list.TextSize(), bold)).horizontalAdvance(text);
}

// Rounds once, after the parts are added, because rounding each part separately could come out a
// pixel different.
int Whole(double value)
{
    return static_cast<int>(std::lround(value));
}

class SidebarListboxColumns : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(400, 200);
        list.SetTextFont(QStringLiteral("SmallSystem"));
        list.SetBackgroundStyle(1);
    }
    SidebarListbox list;
};

TEST_F(SidebarListboxColumns, AnEmptyListLeavesTheWidthsToTheList)
{
    list.SetColumnWidths(QStringLiteral("100,*"));
    list.SetColumnCount(2);
    // With no rows there is nothing to measure, so the widths set above are dropped and the text
    // becomes empty.
    list.AdjustColumnWidths();
    EXPECT_EQ(list.ColumnWidths(), QString());
}

TEST_F(SidebarListboxColumns, FittingMeasuresTextIndentAndHeading)
{
    list.SetColumnCount(2);
    list.AddRow({QStringLiteral("Margaret"), QStringLiteral("9")});
    list.AddRow({QStringLiteral("Al"), QStringLiteral("12345")});
    list.SetHeading(1, QStringLiteral("Score"));
    list.AdjustColumnWidths();
    // Cells: indent 4 + text + 4; heading: text + 12; then 4 more.
    const int first = Whole(std::max(4 + TextWidth(list, QStringLiteral("Margaret")) + 4, 12.0) + 4);
    const double cell = 4 + TextWidth(list, QStringLiteral("12345")) + 4;
    // A heading text of 30 and a cell text of 40 would give the larger of 42 and 48, plus 4: 52.
    const int second = Whole(std::max(TextWidth(list, QStringLiteral("Score")) + 12, cell) + 4);
    EXPECT_EQ(list.ColumnWidths(), QStringLiteral("%1,%2").arg(first).arg(second));
    EXPECT_EQ(list.ColumnWidthActual(0), first);
}

TEST_F(SidebarListboxColumns, CheckBoxCellsAndBoldCellsAreWider)
{
    list.AddRow({QStringLiteral("option")});
    list.AdjustColumnWidths();
    const int plain = list.ColumnWidths().toInt();
    list.SetCellType(0, 0, 2);
    list.AdjustColumnWidths();
    EXPECT_EQ(list.ColumnWidths().toInt(), plain + 16);
    // The cell goes back to type 0 before the bold check, so that the 16 of the check box is not
    // counted in it.
    list.SetCellType(0, 0, 0);
    list.SetCellBold(0, 0, true);
    list.AdjustColumnWidths();
    EXPECT_EQ(list.ColumnWidths().toInt(),
              Whole(4 + TextWidth(list, QStringLiteral("option"), true) + 4 + 4));
}

TEST_F(SidebarListboxColumns, TheWindowMayMeasureCellsItself)
{
    list.AddRow({QStringLiteral("x")});
    list.AddRow({QStringLiteral("y")});
    std::vector<std::pair<int, int>> asked;
    QObject::connect(&list, &SidebarListbox::GetCustomCellWidth, [&](int row, int column, int& width, bool& handled) {
        asked.emplace_back(row, column);
        EXPECT_EQ(width, 0);
        // Row 0 is left unhandled, so the list measures its "x" itself. Row 1 answers 100, the
        // wider of the two, and the closing 4 makes 104.
        if (row == 1) {
            width = 100;
            handled = true;
        }
    });
    list.AdjustColumnWidths();
    EXPECT_EQ(list.ColumnWidths(), QStringLiteral("104"));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
}

TEST_F(SidebarListboxColumns, LimitsAndTheFolderTriangle)
{
    QObject::connect(&list, &SidebarListbox::GetCustomCellWidth, [](int, int, int& width, bool& handled) {
        width = 116;  // measures 120 with the heading step
        handled = true;
    });
    list.AddRow({QStringLiteral("x")});
    struct Case {
        int minimum;
        int maximum;
        bool hierarchical;
        int expected;
    };
    // A limit of -1 means none. The minimum wins over a smaller maximum, and the 13 for the folder
    // triangle comes on top of the limited width: 80 + 13 = 93, above the maximum, and 120 + 13 =
    // 133.
    for (const Case& c : {Case{-1, -1, false, 120}, Case{-1, 80, false, 80}, Case{90, 80, false, 90},
                          Case{-1, 80, true, 93}, Case{-1, -1, true, 133}}) {
        list.SetColumnMinWidthActual(0, c.minimum);
        list.SetColumnMaxWidthActual(0, c.maximum);
        list.SetHierarchical(c.hierarchical);
        list.AdjustColumnWidths();
        EXPECT_EQ(list.ColumnWidths().toInt(), c.expected) << c.minimum << " " << c.maximum;
    }
}

TEST_F(SidebarListboxColumns, ActualWidthsAreReportedWithAMinimum)
{
    list.SetColumnCount(2);
    list.SetColumnWidths(QStringLiteral("190,30"));
    EXPECT_EQ(list.GetActualColumnWidths(0), QStringLiteral("190,30"));
    // The minimum lifts 30 to 50 and leaves 190, already above it, alone.
    EXPECT_EQ(list.GetActualColumnWidths(50), QStringLiteral("190,50"));
}

TEST_F(SidebarListboxColumns, FewerColumnsClearASortBeyondThem)
{
    EXPECT_THROW(list.SetColumnCount(0), OutOfBoundsException);
    EXPECT_THROW(list.SetColumnCount(-1), OutOfBoundsException);
    EXPECT_EQ(list.ColumnCount(), 1);

    struct Case {
        int sorted;
        int from;
        int to;
        int expected;
    };
    for (const Case& c : {Case{2, 3, 2, -1}, Case{1, 3, 2, 1}, Case{2, 3, 5, 2}}) {
        // The count is set before the sorted column, since the case before may have left 2 columns
        // and column 2 has to exist again.
        list.SetColumnCount(c.from);
        list.SetSortedColumn(c.sorted);
        list.SetColumnCount(c.to);
        EXPECT_EQ(list.ColumnCount(), c.to);
        EXPECT_EQ(list.SortedColumn(), c.expected);
        EXPECT_EQ(list.HeadingIndex(), c.expected);
    }
}

TEST_F(SidebarListboxColumns, TheSortedColumnAndThePressedHeadingMoveTogether)
{
    list.SetColumnCount(3);
    list.SetHeadingIndex(1);
    EXPECT_EQ(list.SortedColumn(), 1);
    list.SetSortedColumn(-1);
    EXPECT_EQ(list.HeadingIndex(), -1);
    list.SetSortedColumn(2);
    EXPECT_EQ(list.HeadingIndex(), 2);
}

TEST_F(SidebarListboxColumns, PressingAHeadingSortsOnce)
{
    list.SetColumnCount(2);
    list.AddRow({QStringLiteral("b"), QStringLiteral("2")});
    list.AddRow({QStringLiteral("a"), QStringLiteral("10")});
    int sorts = 0;
    // The handler leaves its flag alone, so the list goes on to sort by itself. Heading and sorted
    // column set each other, and the count would catch a press that sorted once for each.
    QObject::connect(&list, &SidebarListbox::SortColumn, [&](int column, bool&) {
        ++sorts;
        EXPECT_EQ(column, 1);
    });
    list.PressHeader(1);
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(list.SortedColumn(), 1);
    EXPECT_EQ(list.HeadingIndex(), 1);
    // Numbers sort as numbers, in the direction the heading press left.
    const int direction = list.ColumnSortDirection(1);
    // As text "10" comes before "2", so in either direction the first row tells a sort by number
    // from a sort by text.
    EXPECT_EQ(list.Cell(0, 1), direction > 0 ? QStringLiteral("2") : QStringLiteral("10"));
}

}  // namespace
