/*
 * Drives a bare ListboxModel, with no widget around it, through selection, batched changes, index
 * checks, sorting and folders. Lambdas hung on the model's callbacks record what they hear, so the
 * tests check when a report comes and how often as well as the state left behind. Callbacks run
 * inside the call that causes them, which is why the expectations can follow straight after a
 * change and the recorders are emptied between stages.
 */
#include "controls/ListboxModel.h"

#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

QStringList Column0(const ListboxModel& model)
{
    QStringList texts;
    for (int i = 0; i < model.ListCount(); ++i)
        texts << model.Cell(i, 0);
    return texts;
}

TEST(ListboxModel, SelectionChangesAreReportedAtOnceAndOnlyWhenTheyChangeSomething)
{
    ListboxModel model;
    for (const char* text : {"a", "b", "c"})
        model.AddRow({QString::fromLatin1(text)});
    std::vector<int> seen;
    model.SelectionChanged = [&] { seen.push_back(model.ListIndex()); };

    model.SetListIndex(1);
    model.SetListIndex(1);
    model.SetSelected(2, true);  // one row at a time: the other goes
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(model.SelCount(), 1);

    // A handler that changes the selection again is heard in turn, inside the first change.
    seen.clear();
    // Setting row 0 calls the handler, which sets row 2 before the first call has returned. The
    // nested report finds ListIndex 2, so the nesting ends there and seen holds 0, then 2.
    model.SelectionChanged = [&] {
        seen.push_back(model.ListIndex());
        if (model.ListIndex() == 0)
            model.SetListIndex(2);
    };
    model.SetListIndex(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));

    seen.clear();
    // Removing the selected row clears the selection and reports it once with -1. Setting -1 after
    // that changes nothing, so seen still has one entry.
    model.RemoveRow(2);
    EXPECT_EQ(seen, (std::vector<int>{-1}));
    model.SetListIndex(-1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(ListboxModel, ABatchReportsItsChangesOnceAtTheEndOfTheOutermostOne)
{
    ListboxModel model;
    int reports = 0;
    model.ContentsChanged = [&] { ++reports; };
    model.AddRow({QStringLiteral("a")});
    EXPECT_EQ(reports, 1) << "a change outside a batch is reported at once";

    reports = 0;
    {
        // The braces matter: a batch ends with its scope. The two changes under the inner batch
        // are still held back when the outer one adds the removal, and all three give one report.
        const ListboxModel::ChangeBatch outer(model);
        {
            const ListboxModel::ChangeBatch inner(model);
            model.AddRow({QStringLiteral("b")});
            model.SetCell(1, 1, QStringLiteral("x"));
        }
        EXPECT_EQ(reports, 0) << "an inner batch leaves the report to the outer one";
        model.RemoveRow(0);
        EXPECT_EQ(reports, 0);
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Column0(model), QStringList{QStringLiteral("b")});

    reports = 0;
    { const ListboxModel::ChangeBatch idle(model); }
    EXPECT_EQ(reports, 0) << "a batch without a change reports nothing";

    // A batch left by an exception still reports, and changes after it are reported at once.
    try {
        const ListboxModel::ChangeBatch failing(model);
        model.AddRow({QStringLiteral("c")});
        // Row 9 does not exist, so this raises while the batch is open. Unwinding destroys the
        // batch, which reports the row added just before.
        model.Cell(9, 0);
    } catch (const OutOfBoundsException&) {
    }
    EXPECT_EQ(reports, 1);
    model.DeleteAllRows();
    EXPECT_EQ(reports, 2);
}

TEST(ListboxModel, MultipleSelectionKeepsSeveralRows)
{
    ListboxModel model;
    model.SelectionType = 1;
    for (const char* text : {"a", "b", "c"})
        model.AddRow({QString::fromLatin1(text)});
    model.SetSelected(0, true);
    model.SetSelected(2, true);
    EXPECT_EQ(model.SelCount(), 2);
    EXPECT_EQ(model.ListIndex(), 0);
    // SetListIndex selects one row alone even in a multiple selection: rows 0 and 2 go, and
    // SelCount falls from 2 to 1.
    model.SetListIndex(1);
    EXPECT_EQ(model.SelCount(), 1);
}

TEST(ListboxModel, IndexesOutsideTheListRaise)
{
    ListboxModel model;
    model.AddRow({QStringLiteral("a")});
    EXPECT_THROW(model.Cell(1, 0), OutOfBoundsException);
    EXPECT_THROW(model.Cell(-1, 0), OutOfBoundsException);
    EXPECT_THROW(model.SetCell(0, -1, QStringLiteral("x")), OutOfBoundsException);
    EXPECT_THROW(model.RemoveRow(3), OutOfBoundsException);
    EXPECT_THROW(model.SetListIndex(5), OutOfBoundsException);
    EXPECT_THROW(model.InsertRow(2, QStringLiteral("x")), OutOfBoundsException);
    EXPECT_THROW(model.SetColumnCount(0), OutOfBoundsException);
    // Cells beyond the shown columns still hold their values.
    model.SetCell(0, 64, QStringLiteral("far"));
    EXPECT_EQ(model.Cell(0, 64), QStringLiteral("far"));
    EXPECT_EQ(model.Cell(0, 63), QString());
}

TEST(ListboxModel, SortsByTheHookThenByTextKeepingEqualRowsInOrder)
{
    ListboxModel model;
    model.SetColumnCount(2);
    const QStringList names{"d", "B", "a", "c", "b"};
    for (const QString& name : names) {
        model.AddRow({name, QString::number(name.size())});
    }
    model.SetListIndex(0);  // "d"
    model.SetSortedColumn(0);
    model.Sort();
    EXPECT_EQ(Column0(model), (QStringList{"a", "B", "b", "c", "d"}));
    EXPECT_EQ(model.ListIndex(), 4);  // the selection moves with its row

    model.SetColumnSortDirection(0, -1);
    model.Sort();
    // Descending is not the ascending order reversed: B and b are equal with case aside, and B,
    // added first, stays ahead of b in both directions.
    EXPECT_EQ(Column0(model), (QStringList{"d", "c", "B", "b", "a"}));

    // The hook decides where it answers: here "c" goes first, all else equal.
    model.SetColumnSortDirection(0, 1);
    // A result of 0 with a return of true settles the pair as equal and the text is not consulted,
    // so d, B, b and a keep the order of the sort before.
    model.Sort([&](int row1, int row2, int column, int& result) {
        const bool c1 = model.Cell(row1, column) == QLatin1String("c");
        const bool c2 = model.Cell(row2, column) == QLatin1String("c");
        result = c1 == c2 ? 0 : (c1 ? -1 : 1);
        return true;
    });
    EXPECT_EQ(Column0(model), (QStringList{"c", "d", "B", "b", "a"}));

    model.SetSortedColumn(-1);
    model.Sort();
    EXPECT_EQ(Column0(model).first(), QStringLiteral("c"));
}

TEST(ListboxModel, FoldersTakeTheRowsAddedWhileTheyOpenAndLoseThemWhenTheyClose)
{
    ListboxModel model;
    model.Hierarchical = true;
    model.AddFolder(QStringLiteral("fruit"));
    model.AddRow({QStringLiteral("last")});
    std::vector<int> collapsed;
    // Rows added from inside this handler land under the folder at depth 1, ahead of "last".
    // Outside it the same AddRow call appends at the end, as "after" does below.
    model.ExpandRow = [&](int row) {
        model.AddRow({QStringLiteral("apple")});
        model.AddRow({QStringLiteral("pear")});
        EXPECT_EQ(row, 0);
    };
    model.CollapseRow = [&](int row) { collapsed.push_back(row); };

    model.SetExpanded(0, true);
    EXPECT_EQ(Column0(model), (QStringList{"fruit", "apple", "pear", "last"}));
    EXPECT_EQ(model.RowDepth(1), 1);
    // LastIndex follows the row added last, "pear" at 2, and not the end of the list, which is row
    // 3.
    EXPECT_EQ(model.LastIndex(), 2);
    model.AddRow({QStringLiteral("after")});
    EXPECT_EQ(model.LastIndex(), 4);

    model.SetExpanded(0, false);
    EXPECT_EQ(Column0(model), (QStringList{"fruit", "last", "after"}));
    EXPECT_EQ(collapsed, (std::vector<int>{0}));
    // Ordinary rows do not open.
    model.SetExpanded(1, true);
    EXPECT_FALSE(model.Expanded(1));
}

}  // namespace
