// The editor's toolbar: its fifteen items, their enabling, and what each command keeps and
// drops of the levels and lines.
#include "EditorFixture.h"

#include "dialogs/ToolButton.h"
#include "dialogs/Toolbar.h"
#include "editor/LevelGridList.h"
#include "editor/wndLevelEditor.h"

#include <QAction>

namespace {

// Each test opens an editor, presses toolbar buttons and reads the outcome from the level list,
// the selected row, the window title and the buttons' enabling. A clicked cell changes the grid,
// and the commands either carry that edit into the level list or drop it, so several tests click
// first and look for the changed letter afterwards. Where a new editor's eight snow rows do not
// suit, the levels are replaced with small sets. A command whose button is disabled is run by
// calling the toolbar's handler directly.
const QString kSnow = QStringLiteral("SSSSSSSSSSSSSSSS");

// Builds rows that can be told apart, counting from 1: "H" and 3 give H1, H2, H3. They are far
// shorter than the grid's sixteen columns, which also shows what an edit beyond a row's end does.
QStringList Numbered(const char* prefix, int count)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QString::fromLatin1(prefix) + QString::number(i));
    return rows;
}

}  // namespace

class EditorToolbar : public EditorFixture {
protected:
    // Which of the four buttons that change their state are enabled.
    void ExpectEnabled(bool deleteLine, bool deleteLevel, bool previous, bool next)
    {
        // Delete Line needs a selected row, Delete Level a second level, and the other two a level
        // before or after the one on show. All four are checked together because one command can
        // change several.
        EXPECT_EQ(Button("btnDeleteLine")->Enabled(), deleteLine);
        EXPECT_EQ(Button("btnDeleteLevel")->Enabled(), deleteLevel);
        EXPECT_EQ(Button("btnPrevLevel")->Enabled(), previous);
        EXPECT_EQ(Button("btnNextLevel")->Enabled(), next);
    }
    QStringList Notes() const
    {
        QStringList notes;
        for (const DravelLevel& level : editor->xLevels)
            notes.append(level.Note);
        return notes;
    }
};

TEST_F(EditorToolbar, FifteenItemsInOrderAndTheirEnablingInANewEditor)
{
    ASSERT_NE(OpenEditor(), nullptr);
    struct Item {
        const char* name;
        const char* caption;
        bool separator;
    };
    // Separators have empty names and captions, which the loop compares too. Positions count from
    // 0, so the separator after Details is item 9.
    const Item items[] = {
        {"btnSave", "Save Levels", false},     {"btnLoad", "Load Levels", false}, {"", "", true},
        {"btnClearLevel", "Clear Level", false}, {"btnDeleteLine", "Delete Line", false}, {"", "", true},
        {"btnAddLine", "Add Line", false},     {"", "", true},                    {"btnDetails", "Details", false},
        {"", "", true},                        {"btnDeleteLevel", "Delete Level", false}, {"", "", true},
        {"btnPrevLevel", "Previous Level", false}, {"btnAddLevel", "Add Level", false},
        {"btnNextLevel", "Next Level", false},
    };
    Toolbar* toolbar = editor->xToolbar();
    ASSERT_EQ(toolbar->Count(), 15);
    for (int i = 0; i < 15; ++i) {
        auto* button = qobject_cast<ToolButton*>(toolbar->Item(i));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->Name(), QString::fromLatin1(items[i].name)) << i;
        EXPECT_EQ(button->Caption(), QString::fromLatin1(items[i].caption)) << i;
        // Having no icon must coincide with being a separator, so this catches both a button
        // without a picture and a separator with one.
        EXPECT_EQ(button->Icon() == nullptr, items[i].separator) << i;
        if (!items[i].separator) {
            EXPECT_EQ(button->Style(), ToolButton::PlainStyle) << i;
        }
    }
    // The loop leaves the separators' styles unchecked; this one, between Details and Delete
    // Level, must be the stretching kind.
    EXPECT_EQ(qobject_cast<ToolButton*>(toolbar->Item(9))->Style(), ToolButton::FlexibleSpaceStyle);
    EXPECT_EQ(Button("btnDeleteLine")->Icon(), Button("btnDeleteLevel")->Icon()) << "one picture for both deletes";
    // There is one level with a selected row, so only Delete Line has something to work on.
    ExpectEnabled(true, false, false, false);
    for (const char* name : {"btnSave", "btnLoad", "btnClearLevel", "btnAddLine", "btnDetails", "btnAddLevel"})
        EXPECT_TRUE(Button(name)->Enabled()) << name;
}

TEST_F(EditorToolbar, AddLevelInsertsABlankLevelAfterTheOneOnShow)
{
    ASSERT_NE(OpenEditor(), nullptr);
    Press("btnAddLevel");
    ASSERT_EQ(editor->xLevels.size(), 2);
    EXPECT_EQ(editor->iCurrentLevel, 1);
    const DravelLevel& added = editor->xLevels.at(1);
    EXPECT_EQ(added.Note, "My Level");
    EXPECT_EQ(added.Lines, QStringList(8, kSnow));
    EXPECT_EQ(added.Enemies, (QList<std::int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(editor->lstLines()->ListIndex(), 0);
    EXPECT_EQ(editor->windowTitle(), "Level Editor (My Level, Level 2/2): Line 1/8");
    ExpectEnabled(true, true, true, false);

    // The level at index 1 is on show, so the blank one goes to index 2 and Three moves to 3. That
    // leaves a level on either side, and both arrows are enabled.
    GiveLevels({Level("One", {}), Level("Two", {}), Level("Three", {})}, 1);
    Press("btnAddLevel");
    EXPECT_EQ(Notes(), (QStringList{"One", "Two", "My Level", "Three"}));
    EXPECT_EQ(editor->iCurrentLevel, 2);
    ExpectEnabled(true, true, true, true);
}

TEST_F(EditorToolbar, LeavingALevelKeepsItsChangedCells)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // The three edits lie on different rows, so each can be traced to its click. An edit shows
    // again only after a return to its level, so each check concerns the button that left that
    // level, not the one just pressed.
    ClickCell(0, 0);
    Press("btnAddLevel");
    ClickCell(1, 1);
    Press("btnPrevLevel");
    EXPECT_EQ(editor->iCurrentLevel, 0);
    EXPECT_EQ(GridRows().at(0), "TSSSSSSSSSSSSSSS") << "Add Level kept the first level's edit";
    ClickCell(2, 2);
    Press("btnNextLevel");
    EXPECT_EQ(GridRows().at(1), "STSSSSSSSSSSSSSS") << "Previous Level kept the second level's edit";
    Press("btnPrevLevel");
    EXPECT_EQ(GridRows().at(2), "SSTSSSSSSSSSSSSS") << "Next Level kept the first level's edit";
    ExpectEnabled(true, true, false, true);
}

TEST_F(EditorToolbar, DeleteLevelShowsTheFollowingOrTheNewLastLevelWithNoRowSelected)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // The last two arguments pick the level and the row: index 2, the last level, with row 0
    // selected. Once it is deleted that index is past the end, so index 1 must be shown.
    GiveLevels({Level("One", {kSnow}), Level("Two", {kSnow}), Level("Three", {kSnow})}, 2, 0);
    Press("btnDeleteLevel");
    EXPECT_EQ(Notes(), (QStringList{"One", "Two"}));
    EXPECT_EQ(editor->iCurrentLevel, 1);
    EXPECT_EQ(editor->lstLines()->ListIndex(), -1);
    ExpectEnabled(false, true, true, false);

    GiveLevels({Level("One", {kSnow}), Level("Two", {kSnow}), Level("Three", {kSnow})}, 0, 0);
    // This edit belongs to the level about to go. If the grid were written back after the removal,
    // its T would land in Two, which takes over index 0.
    ClickCell(0, 0);
    Press("btnDeleteLevel");
    EXPECT_EQ(Notes(), (QStringList{"Two", "Three"}));
    EXPECT_EQ(editor->iCurrentLevel, 0);
    EXPECT_EQ(GridRows(), QStringList{kSnow}) << "the former second level, untouched";
    ExpectEnabled(false, true, false, true);

    // The last level left is emptied, not deleted (the command only runs by code then).
    GiveLevels({Level("Alone", {kSnow, kSnow}, {4})}, 0, 0);
    editor->xToolbar_Action(Button("btnDeleteLevel"));
    ASSERT_EQ(editor->xLevels.size(), 1);
    EXPECT_TRUE(editor->xLevels.first().Lines.isEmpty());
    EXPECT_EQ(editor->xLevels.first().Note, "Alone");
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Alone, Level 1/1): 0 Lines");
}

TEST_F(EditorToolbar, DeleteLineTakesTheSelectedRowAndKeepsTheGridsEdits)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Rows", Numbered("H", 8))}, 0, 2);
    // The click also moves the selection to row 0, so row 2 has to be selected again before the
    // command runs.
    ClickCell(0, 5);
    editor->lstLines()->SetListIndex(2);
    Press("btnDeleteLine");
    // H1 has two cells and the click hit column 5, so snow fills columns 2 to 4 and the row
    // becomes H1SSST; the snow after the clicked cell is not written. H3, at index 2, is the row
    // deleted.
    EXPECT_EQ(editor->xLevels.first().Lines,
              (QStringList{"H1SSST", "H2", "H4", "H5", "H6", "H7", "H8"}));
    EXPECT_EQ(editor->lstLines()->ListIndex(), -1);
    EXPECT_FALSE(Button("btnDeleteLine")->Enabled());
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Rows, Level 1/1): 7 Lines");
    // With no row selected the command does nothing.
    editor->xToolbar_Action(Button("btnDeleteLine"));
    EXPECT_EQ(editor->xLevels.first().Lines.size(), 7);

    GiveLevels({Level("Single", {kSnow})}, 0, 0);
    Press("btnDeleteLine");
    EXPECT_TRUE(editor->xLevels.first().Lines.isEmpty());
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Single, Level 1/1): 0 Lines");
}

TEST_F(EditorToolbar, AddLineAppendsSnowAtTheBottomAndSelectsIt)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Rows", Numbered("T", 4))}, 0, 1);
    // Column 3 lies past the end of T2, so one snow cell fills column 2 and the row becomes T2ST.
    ClickCell(1, 3);
    Press("btnAddLine");
    EXPECT_EQ(editor->xLevels.first().Lines, (QStringList{"T1", "T2ST", "T3", "T4", kSnow}));
    // The selection leaves the clicked row for the new one. Its index is 4, while the title counts
    // from 1 and says 5.
    EXPECT_EQ(editor->lstLines()->ListIndex(), 4);
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Rows, Level 1/1): Line 5/5");
}

TEST_F(EditorToolbar, ClearLevelDropsTheRowsAndTheirEditsButKeepsNameAndPlanes)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // This edit must not come back after the clearing: the row added at the end of the test has to
    // be plain snow, without a T in its first cell.
    ClickCell(0, 0);
    Press("btnClearLevel");
    const DravelLevel& level = editor->xLevels.first();
    EXPECT_TRUE(level.Lines.isEmpty());
    EXPECT_EQ(level.Note, "My Level");
    EXPECT_EQ(level.Enemies, (QList<std::int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(editor->windowTitle(), "Level Editor (My Level, Level 1/1): 0 Lines");
    // With no row to select and no second level, all four are off.
    ExpectEnabled(false, false, false, false);
    Press("btnAddLine");
    EXPECT_EQ(editor->xLevels.first().Lines, QStringList{kSnow});
    EXPECT_EQ(editor->windowTitle(), "Level Editor (My Level, Level 1/1): Line 1/1");
}

TEST_F(EditorToolbar, PreviousOnTheFirstAndNextOnTheLastShowTheSameLevelAgain)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("One", {kSnow, kSnow}), Level("Two", {kSnow})});
    // The index must stay at 0 and not run below the list.
    editor->xToolbar_Action(Button("btnPrevLevel"));
    EXPECT_EQ(editor->iCurrentLevel, 0);
    EXPECT_EQ(editor->lstLines()->ListIndex(), 0);
    Press("btnNextLevel");
    EXPECT_EQ(editor->iCurrentLevel, 1);
    // Of two levels the last has index 1; going on to 2 would leave the list.
    editor->xToolbar_Action(Button("btnNextLevel"));
    EXPECT_EQ(editor->iCurrentLevel, 1);
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Two, Level 2/2): Line 1/1");
}
