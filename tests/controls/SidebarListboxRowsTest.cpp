/*
 * Checks the record kept for each row, which holds such things as its header flag, type, tag and
 * count box, and how adding, opening, removing and setting affect it. The record is stored in the
 * base Listbox's row tag and the user's own tag lives inside it, so RowTag gives different results
 * on the two classes. Most tests work on a list that is never shown; opening, scrolling and
 * repainting need a visible window.
 */
#include "controls/SidebarListbox.h"

#include "platform/RuntimeException.h"

#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SidebarListboxRows, EveryWayOfAddingARowGivesItsRecord)
{
    SidebarListbox list;
    list.AddRow({QStringLiteral("plain"), QStringLiteral("cell 1")});
    list.AddFolder(QStringLiteral("folder"));
    list.AddRowSmartZRQ(QStringLiteral("header"), true, QStringLiteral("t"), nullptr, 12);
    list.AddFolderSmartZRQ(QStringLiteral("smart folder"), false, 7, nullptr, 3);
    // The three inserts go to 0, 1 and 2 in turn, each pushing the added rows down, so "plain"
    // ends up as row 3 and "smart folder" as row 6.
    list.InsertRow(0, QStringLiteral("first"), 8);
    list.InsertRowSmartZRQ(1, QStringLiteral("second"), false, 5, nullptr, 2);
    list.InsertFolder(2, QStringLiteral("third"), true, 6, nullptr, 1);

    // Type is 1 for folders and 0 for other rows, whether or not they are headers. An empty
    // QVariant stands for a row added without a tag.
    struct Expected {
        const char* text;
        bool header;
        int type;
        QVariant tag;
        int offset;
    };
    const std::vector<Expected> rows{
        {"first", false, 0, QVariant(), 8},    {"second", false, 0, 5, 2},
        {"third", true, 1, 6, 1},              {"plain", false, 0, QVariant(), 0},
        {"folder", false, 1, QVariant(), 0},   {"header", true, 0, QStringLiteral("t"), 12},
        {"smart folder", false, 1, 7, 3}};
    // Must stop the test on a mismatch, because the loop uses the list's count to index the
    // expected rows.
    ASSERT_EQ(list.ListCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < list.ListCount(); ++i) {
        SCOPED_TRACE(rows[i].text);
        EXPECT_EQ(list.Cell(i, 0), QString::fromLatin1(rows[i].text));
        EXPECT_EQ(list.RowIsHeader(i), rows[i].header);
        EXPECT_EQ(list.RowTypeForIndex(i), rows[i].type);
        EXPECT_EQ(list.RowTag(i), rows[i].tag);
        EXPECT_EQ(list.CellAlignmentOffset(i, 0), rows[i].offset);
        EXPECT_EQ(list.Model().RowDepth(i), 0);  // the indent is not the list's own indentation
        EXPECT_FALSE(list.RowShowCount(i));
        EXPECT_EQ(list.RowCountBoxValue(i), 0);
        EXPECT_EQ(list.RowTextColor(i), QColor(Qt::black));
        EXPECT_FALSE(list.UseAltRowTextColor(i));
        EXPECT_EQ(list.RowPictureRetina(i), nullptr);
    }
    // The second value of AddRow goes to column 1 and moves along with its row.
    EXPECT_EQ(list.Cell(3, 1), QStringLiteral("cell 1"));
}

TEST(SidebarListboxRows, TheUsersTagLivesInTheRecordUnderTheListsOwnTag)
{
    SidebarListbox list;
    // Cell tags are given in column order: 1 belongs to column 0 and 2.5 to column 1.
    list.AddRowWithRowTagAndCellTagsZRQ(QStringLiteral("row"), QStringLiteral("mine"), {1, 2.5});
    list.AddRowWithCellTagsZRQ(QStringLiteral("no tags"));
    list.AddRowWithRowTagAndCellTagsZRQ(QStringLiteral("tag only"), 42);
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.RowTag(0), QVariant(QStringLiteral("mine")));
    EXPECT_EQ(list.CellTag(0, 0), QVariant(1));
    EXPECT_EQ(list.CellTag(0, 1), QVariant(2.5));
    EXPECT_EQ(list.RowTag(2), QVariant(42));
    EXPECT_FALSE(list.CellTag(1, 0).isValid());
    // The list's own tag underneath still holds the record.
    EXPECT_TRUE(list.Listbox::RowTag(0).canConvert<std::shared_ptr<SidebarListboxData>>());
    list.SetRowTag(1, 3.5);
    EXPECT_EQ(list.RowTag(1), QVariant(3.5));
    // Setting the user's tag must change the record and not replace it. value() gives a null
    // pointer if the base tag holds another type, so this check covers that case too.
    EXPECT_NE(list.Listbox::RowTag(1).value<std::shared_ptr<SidebarListboxData>>(), nullptr);
}

TEST(SidebarListboxRows, ColumnsOfOneCallFillOneRowUpToColumn64)
{
    SidebarListbox list;
    list.SetColumnCount(3);
    QStringList values;
    // Of the 70 values, those for columns 0 to 64 are kept, which is 65 of them, and the rest are
    // dropped. The column count of 3 does not limit what is stored.
    for (int i = 0; i < 70; ++i)
        values << QStringLiteral("v%1").arg(i);
    list.AddRowWithColumnsZRQ(values);
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("v0"));
    EXPECT_EQ(list.Cell(0, 64), QStringLiteral("v64"));
    EXPECT_EQ(list.Cell(0, 65), QString());
    // A call without values adds no row at all, not an empty one.
    list.AddRowWithColumnsZRQ({});
    EXPECT_EQ(list.ListCount(), 1);
}

TEST(SidebarListboxRows, BoundsTests)
{
    SidebarListbox list;
    list.SetColumnCount(2);
    list.AddRow({QStringLiteral("a")});
    list.AddRow({QStringLiteral("b")});
    EXPECT_TRUE(list.RowInBounds(0));
    EXPECT_TRUE(list.RowInBounds(1));
    EXPECT_FALSE(list.RowInBounds(2));
    EXPECT_FALSE(list.RowInBounds(-1));
    EXPECT_TRUE(list.ColumnInBounds(1));
    EXPECT_FALSE(list.ColumnInBounds(2));
    EXPECT_FALSE(list.ColumnInBounds(-1));
    EXPECT_TRUE(list.CellInBounds(1, 1));
    EXPECT_FALSE(list.CellInBounds(2, 0));
    EXPECT_FALSE(list.CellInBounds(-1, 0));
    // Nothing has been selected yet, and -1 stands for that.
    EXPECT_EQ(list.LastListIndex(), -1);
}

TEST(SidebarListboxRows, OpeningGivesEveryPresentRowADefaultRecord)
{
    SidebarListbox list;
    int opened = 0;
    QObject::connect(&list, &SidebarListbox::Open, [&] {
        ++opened;
        EXPECT_FALSE(list.RowIsHeader(0));  // the records are in place before Open is raised
    });
    // Given a header flag, a tag and an offset before the list is shown, so that the reset on
    // opening can be seen. Whoever needs such settings to last must make them in Open or later.
    list.AddRowSmartZRQ(QStringLiteral("before"), true, 9, nullptr, 4);
    list.SetHighlightRow(0);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(list.RowIsHeader(0));
    EXPECT_FALSE(list.RowTag(0).isValid());
    EXPECT_EQ(list.GetHighlightRow(), -1);
    list.AddRowSmartZRQ(QStringLiteral("after"), true, 9, nullptr, 4);
    list.hide();
    list.show();
    // Hiding and showing again neither raises Open nor resets records, so the row added after
    // opening keeps its header flag and tag.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(list.RowIsHeader(1));
    EXPECT_EQ(list.RowTag(1), QVariant(9));
}

TEST(SidebarListboxRows, RemovingAndEmptyingKeepTheScrollPositionInsideTheList)
{
    SidebarListbox list;
    // Room for about five of the 30 rows, so the list can really scroll to 25.
    list.resize(200, 100);
    list.SetDefaultRowHeight(20);
    for (int i = 0; i < 30; ++i)
        list.AddRow({QString::number(i)});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.SetScrollPosition(25);
    EXPECT_EQ(list.ScrollPosition(), 25);
    // Takes rows off the end until 20 are left. The old position 25 would then lie past the list,
    // so it has to be pulled back.
    for (int i = 0; i < 10; ++i)
        list.RemoveRow(list.ListCount() - 1);
    EXPECT_LE(list.ScrollPosition(), list.ListCount());
    list.DeleteAllRows();
    EXPECT_EQ(list.ScrollPosition(), 0);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(SidebarListboxRows, CountBoxValuesWaitUntilTheBoxIsShown)
{
    SidebarListbox list;
    list.AddRow({QStringLiteral("inbox")});
    // The value is stored although the box is hidden, and storing it does not show the box.
    list.SetRowCountBoxValue(0, 1234);
    EXPECT_EQ(list.RowCountBoxValue(0), 1234);
    EXPECT_FALSE(list.RowShowCount(0));
    list.SetRowShowCount(0, true);
    EXPECT_TRUE(list.RowShowCount(0));
    list.SetRowTextColor(0, QColor(0x112233));
    list.SetUseAltRowTextColor(0, true);
    EXPECT_EQ(list.RowTextColor(0), QColor(0x112233));
    EXPECT_TRUE(list.UseAltRowTextColor(0));
    list.SetRowIsHeader(0, true);
    EXPECT_TRUE(list.RowIsHeader(0));
}

// Counts the paints the list's surface receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the viewport still paints as usual while it is
        // being counted.
        return false;
    }
};

TEST(SidebarListboxRows, LookSettingsRepaintEvenWhenUnchanged)
{
    SidebarListbox list;
    list.resize(100, 60);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    PaintCounter counter;
    list.viewport()->installEventFilter(&counter);
    // Each setter is given the value it already has, so a shortcut that skips unchanged values
    // would make the test fail.
    const std::vector<std::function<void()>> setters{
        [&] { list.SetSelectionStyle(list.SelectionStyle()); },
        [&] { list.SetBackgroundStyle(list.BackgroundStyle()); },
        [&] { list.SetHasRightBorder(list.HasRightBorder()); }};
    for (const auto& set : setters) {
        // Whatever was still to be painted is painted now, so only the setter's paint counts.
        list.viewport()->repaint();
        counter.paints = 0;
        set();
        // The paint may only be queued by the setter, so the event loop has to run before it
        // arrives. One paint or more will do, as Qt may merge or add some.
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 1; }, 5000));
    }
}

}  // namespace
