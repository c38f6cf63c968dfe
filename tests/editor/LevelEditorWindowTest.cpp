// The level editor window: how it opens, its grid (pictures, the selection outline, the click
// cycle both ways), its titles, and the window record it keeps.
#include "EditorFixture.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/ProjectPictures.h"
#include "dialogs/ToolButton.h"
#include "dialogs/Toolbar.h"
#include "editor/LevelCells.h"
#include "editor/LevelGridList.h"
#include "editor/wndDetails.h"
#include "editor/wndLevelEditor.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "platform/RunningApplication.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

namespace {

// One full row of snow, a code for each of the grid's 16 columns.
const QString kSnow = QStringLiteral("SSSSSSSSSSSSSSSS");

}  // namespace

TEST_F(EditorFixture, ANewEditorShowsOneBlankLevelWithItsFirstRowSelected)
{
    // The tests reach the window through the fixture's editor member after this call, so a failed
    // opening has to end the test here.
    ASSERT_NE(OpenEditor(), nullptr);
    ASSERT_EQ(editor->xLevels.size(), 1);
    EXPECT_EQ(editor->iCurrentLevel, 0);
    const DravelLevel& level = editor->xLevels.first();
    EXPECT_EQ(level.Note, "My Level");
    EXPECT_EQ(level.Lines, QStringList(8, kSnow));
    EXPECT_EQ(level.Enemies, (QList<std::int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(GridRows(), QStringList(8, kSnow));
    EXPECT_EQ(editor->lstLines()->ListIndex(), 0);
    EXPECT_EQ(editor->windowTitle(), "Level Editor (My Level, Level 1/1): Line 1/8");
    EXPECT_EQ(editor->width(), 815);
    EXPECT_EQ(editor->minimumWidth(), 815);
    // Minimum and maximum are both 815, so the user can't change the width.
    EXPECT_EQ(editor->maximumWidth(), 815);
    // A document window carries the program's menu bar.
    EXPECT_NE(editor->findChild<QMenuBar*>(), nullptr);
}

TEST_F(EditorFixture, ChoosingLevelEditorAgainBringsTheSameWindowForward)
{
    wndLevelEditor* first = OpenEditor();
    ASSERT_NE(first, nullptr);
    // Writes the cell directly as a marker. If the second opening filled the grid again from the
    // level, this "H" would be snow once more.
    editor->lstLines()->SetCellTag(0, 0, QStringLiteral("H"));
    EXPECT_EQ(OpenEditor(), first);
    EXPECT_EQ(OpenEditors().size(), 1);
    EXPECT_EQ(editor->lstLines()->CellTag(0, 0).toString(), "H") << "the open editor is not set up again";
}

TEST_F(EditorFixture, TheGridDrawsEachCellsPictureAndOutlinesTheSelectedRow)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // Shows level 0 with row 1 selected. The first row has 14 codes, one of each kind, which
    // leaves columns 14 and 15 to be drawn as snow.
    GiveLevels({Level("Town", {"THVX|-^$%3197S", "ttxx", "SSSSSSSSSSSSSSSS"})}, 0, 1);
    const QImage grid = GridPicture();
    using namespace ProjectPictures;
    // In the order of the codes in row 0, with two more snow pictures for the columns past its
    // end.
    const ProjectPictures::Accessor row0[] = {picTree1,  picHouse1, picRoadDLR, picRoadFourWay, picRoadVert,
                                              picRoadHoriz, picRoadULR, picRoadUDL, picRoadUDR,   picRoadDL,
                                              picRoadDR, picRoadUL, picRoadUR, picSnowField, picSnowField, picSnowField};
    for (int column = 0; column < 16; ++column)
        EXPECT_TRUE(CellShows(grid, 0, column, row0[column]()->Image())) << "column " << column;
    // Lower-case codes show as their upper-case twins; a short row is snow beyond its end.
    EXPECT_TRUE(CellShows(grid, 1, 0, picTree1()->Image()));
    EXPECT_TRUE(CellShows(grid, 1, 2, picRoadFourWay()->Image()));
    EXPECT_TRUE(CellShows(grid, 1, 9, picSnowField()->Image()));
    // The selected row (1) has an outline along the top of each cell; the others have none.
    const QRgb outline = GlobalMethods::DarkHighlightColor().rgb();
    // The first, a middle and the last column, so an outline drawn around only part of the row is
    // noticed.
    for (int column : {0, 7, 15}) {
        // Cells are 50 pixels square, so y = 50 is the top line of row 1. The 20 keeps the point
        // away from the left edge: column 7 is read at x = 370.
        EXPECT_EQ(grid.pixel(column * 50 + 20, 50), outline) << "column " << column;
        // y = 70 lies 20 pixels down in row 1, clear of the top line, so this reads the left edge
        // alone.
        EXPECT_EQ(grid.pixel(column * 50, 70), outline) << "left edge, column " << column;
        EXPECT_NE(grid.pixel(column * 50 + 20, 0), outline) << "row 0, column " << column;
    }
}

TEST_F(EditorFixture, ClicksStepACellForwardAndControlClicksBackward)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ClickCell(2, 3);
    EXPECT_EQ(editor->lstLines()->CellTag(2, 3).toString(), "T");
    EXPECT_TRUE(CellShows(GridPicture(), 2, 3, ProjectPictures::picTree1()->Image())) << "the tree shows at once";
    EXPECT_EQ(editor->lstLines()->ListIndex(), 2) << "the click selects its row";
    EXPECT_EQ(editor->windowTitle(), "Level Editor (My Level, Level 1/1): Line 3/8");

    // From snow the backward step wraps to the end of the cycle: "S" to "X", and with the next
    // click "X" to "7".
    ClickCell(4, 0, Qt::ControlModifier);
    EXPECT_EQ(editor->lstLines()->CellTag(4, 0).toString(), "X");
    EXPECT_TRUE(CellShows(GridPicture(), 4, 0, ProjectPictures::picRoadFourWay()->Image()));
    ClickCell(4, 0, Qt::ControlModifier);
    EXPECT_EQ(editor->lstLines()->CellTag(4, 0).toString(), "7");

    // A full round of the 14 codes, which also shows that repeated quick clicks on one cell each
    // count.
    for (int i = 0; i < 14; ++i)
        ClickCell(5, 5);
    EXPECT_EQ(editor->lstLines()->CellTag(5, 5).toString(), "S") << "fourteen clicks come back to snow";
    // Clicks change only the grid; the level follows when it is applied.
    EXPECT_EQ(editor->xLevels.first().Lines.at(2), kSnow);
    // Reads the grid back into the current level. Until then the level still has its old rows, as
    // the check above shows.
    editor->ApplyCurrentLevel();
    EXPECT_EQ(editor->xLevels.first().Lines.at(2), "SSSTSSSSSSSSSSSS");
    EXPECT_EQ(editor->xLevels.first().Lines.at(4), "7SSSSSSSSSSSSSSS");
}

TEST_F(EditorFixture, ShortAndLongRowsShowSixteenCellsAndApplyAsTheGridHoldsThem)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // Rows of 12, 20 and 3 codes: one to click beyond its end, one longer than the grid, and one
    // in lower case that must come back untouched.
    GiveLevels({Level("Rows", {"TTTTTTTTTTTT", "HHHHHHHHHHHHHHHHXXXX", "t-x"})});
    // A cell past the end of a row has an empty tag although it is drawn as snow. That is how
    // applying can tell a short row from one with snow at its end.
    EXPECT_EQ(editor->lstLines()->CellTag(0, 12).toString(), "");
    // Leaves column 12 empty between the row's end and the clicked cell, so that applying has a
    // gap to fill.
    ClickCell(0, 13);
    EXPECT_EQ(editor->lstLines()->CellTag(0, 13).toString(), "T") << "an empty cell beyond a short row becomes a tree";
    editor->ApplyCurrentLevel();
    // The gap at column 12 becomes "S", which keeps the new "T" in column 13. The empty cells
    // after it add nothing, so the row ends at 14 codes.
    EXPECT_EQ(editor->xLevels.first().Lines,
              (QStringList{"TTTTTTTTTTTTST", "HHHHHHHHHHHHHHHH", "t-x"}))
        << "a long row keeps its first 16 codes, codes keep their case, a short row stays short and its clicked cell stays in its column";
}

TEST_F(EditorFixture, TitlesFollowTheLevelTheSelectionAndTheRowCount)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Town", QStringList(8, kSnow)), Level("Single", {kSnow}), Level("Empty", {})});
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Town, Level 1/3): 8 Lines");
    // Selecting a row is enough to change the title; the level is not displayed again.
    editor->lstLines()->SetListIndex(2);
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Town, Level 1/3): Line 3/8");
    editor->DisplayLevel(1, -1);
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Single, Level 2/3): 1 Line");
    // Index 7 is past the three levels, so it is brought down to the last valid index, 2.
    editor->DisplayLevel(7, -1);
    EXPECT_EQ(editor->iCurrentLevel, 2) << "a level beyond the set shows the last one";
    EXPECT_EQ(editor->windowTitle(), "Level Editor (Empty, Level 3/3): 0 Lines");
    editor->DisplayLevel(2, 0);
    EXPECT_EQ(editor->lstLines()->ListIndex(), -1) << "a level without rows has no row to select";
}

TEST_F(EditorFixture, ClosingStoresTheWindowRecordAndClosesItsDetailsSheets)
{
    ASSERT_NE(OpenEditor(), nullptr);
    Press(QStringLiteral("btnDetails"));
    ASSERT_EQ(OpenSheets().size(), 1);
    editor->close();
    // Lets the work that closing leaves in the event queue finish before the windows are counted.
    QApplication::processEvents();
    EXPECT_TRUE(OpenEditors().isEmpty());
    EXPECT_TRUE(OpenSheets().isEmpty()) << "the editor's sheet closes with it";
    // Read from the stored preferences, not from the window, so this proves that closing wrote the
    // record.
    const WindowPrefs record = Prefs::WindowEditor.Read();
    EXPECT_TRUE(record.ToolbarVisible);
    EXPECT_EQ(record.ToolbarViewMode, 1);
    EXPECT_EQ(record.ToolbarViewSize, 1);
    EXPECT_FALSE(record.Width.isEmpty());
    EXPECT_EQ(record.LastPanel, 0);
}

TEST_F(EditorFixture, ViewHideToolbarHidesItAndAReopenedEditorKeepsItHidden)
{
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_TRUE(editor->xToolbar()->isVisible()) << "with no stored record the toolbar shows";
    EXPECT_EQ(editor->xToolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "icons and labels";
    // The menu item's text and state are brought up to date by this pass, so it has to run before
    // they are read and again after the toolbar changes.
    RunEnablingPass();
    EXPECT_EQ(ViewHideShowToolbar()->Text(), "Hide Toolbar");
    EXPECT_TRUE(ViewHideShowToolbar()->Enabled());
    ViewHideShowToolbar()->Action()->trigger();
    EXPECT_FALSE(editor->xToolbar()->isVisible());
    RunEnablingPass();
    EXPECT_EQ(ViewHideShowToolbar()->Text(), "Show Toolbar");
    editor->close();
    QApplication::processEvents();

    // Another editor, opened after the first one closed, so the hidden state can only come from
    // the stored record.
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_FALSE(editor->xToolbar()->isVisible()) << "the record keeps it hidden";
    RunEnablingPass();
    ViewHideShowToolbar()->Action()->trigger();
    EXPECT_TRUE(editor->xToolbar()->isVisible());
}

TEST_F(EditorFixture, TheMenuBarsWindowItemsWorkFromTheEditor)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // Without this pass the items would still show the state from before the editor opened.
    RunEnablingPass();
    EXPECT_TRUE(FileClose()->Enabled());
    EXPECT_TRUE(WindowMinimize()->Enabled());
    EXPECT_FALSE(WindowZoom()->Enabled()) << "the editor has no zoom box";
    FileClose()->Action()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(OpenEditors().isEmpty()) << "File > Close closes the editor";
}

TEST_F(EditorFixture, TheEditMenuOffersNothingThatTheGridCannotDo)
{
    ASSERT_NE(OpenEditor(), nullptr);
    editor->activateWindow();
    // Key presses and the edit items depend on the active window, and activation may arrive late,
    // so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    // Gives the grid an edit that an undo could take back: row 1, column 1 turns from snow into a
    // tree.
    ClickCell(1, 1);
    RunEnablingPass();
    for (MenuItem* item : {EditUndo(), EditCut(), EditCopy(), EditPaste(), EditClear(), EditSelectAll()})
        EXPECT_FALSE(item->Enabled()) << item->Name.toStdString();
    EXPECT_FALSE(RunningApplication::Current()->CurrentMenuBar()->FindItem(QStringLiteral("EditSpeech"))->Enabled())
        << "nothing to speak";
    EXPECT_TRUE(EditPreferences()->Enabled());
    // The undo key in the grid undoes nothing, as the menu says.
    QTest::keyClick(editor->lstLines(), Qt::Key_Z, Qt::ControlModifier);
    // The tree from the click is still there, so the key press changed nothing.
    EXPECT_EQ(GridRows().at(1), "STSSSSSSSSSSSSSS");
}

TEST_F(EditorFixture, TheStoredRecordGivesTheToolbarsDisplayAndSizeModes)
{
    // Stored before the editor opens, because the toolbar takes its modes from the record at that
    // point. Both modes are 2, unlike the 1 that is written when no record exists.
    CorePreferences::SetPrefsDictionaryValue(
        Prefs::WindowEditor.Key(),
        QVariantMap{{"ToolbarVisible", true}, {"ToolbarViewMode", 2}, {"ToolbarViewSize", 2}, {"Width", "815"}});
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_TRUE(editor->xToolbar()->isVisible());
    EXPECT_EQ(editor->xToolbar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Size mode 2 gives icons of 24 by 24 pixels.
    EXPECT_EQ(editor->xToolbar()->iconSize(), QSize(24, 24));
    editor->close();
    QApplication::processEvents();
    // Closing writes the record anew, so the modes must survive the way from record to toolbar and
    // back.
    const WindowPrefs record = Prefs::WindowEditor.Read();
    EXPECT_EQ(record.ToolbarViewMode, 2) << "written back as the toolbar shows it";
    EXPECT_EQ(record.ToolbarViewSize, 2);
}
