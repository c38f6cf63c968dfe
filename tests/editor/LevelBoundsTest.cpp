// The editor keeps to the bounds of the level that the game plays: Add Line stops at the most
// rows, the details sheet's plus at the most planes, and Save writes no set that the game's
// reader would refuse, each with a message at the bound.
#include "EditorFixture.h"

#include "controls/SidebarListbox.h"
#include "controls/UtilityButtonBar.h"
#include "editor/LevelGridList.h"
#include "editor/wndDetails.h"
#include "editor/wndLevelEditor.h"
#include "game/LevelSetFile.h"
#include "platform/FolderItem.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// The tests bring a level to just below, exactly at or just past a bound and check what the editor
// does there. In the grid and in the details sheet, the press that reaches the bound must succeed
// silently, and the next must change nothing and give one message. Saving runs through a table of
// sets, and the accepted one is read back with the game's reader. The bounds come from
// LevelSetFile but the expected messages spell them out in figures, so the two must be kept in
// step.
const QString kSnow = QStringLiteral("SSSSSSSSSSSSSSSS");
// The bounds are held as int so that they compare directly with the list counts.
const int kMaxRows = static_cast<int>(LevelSetFile::kMaxRows);
const int kMaxPlanes = static_cast<int>(LevelSetFile::kMaxPlanes);

}  // namespace

class LevelBounds : public EditorFixture {
protected:
    FolderItem Place(const char* name) const { return FolderItem(files.Path() / name); }
    QStringList MessageDescriptions() const
    {
        QStringList descriptions;
        for (const MessageRecorder::Message& message : messages->Messages())
            descriptions.append(message.Description);
        return descriptions;
    }
};

TEST_F(LevelBounds, AddLineStopsAtTheMostRowsALevelMayHave)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // Starting one row short lets two presses cover both sides of the bound without adding
    // thousands of rows.
    GiveLevels({Level("Long", QStringList(kMaxRows - 1, kSnow))});
    Press("btnAddLine");
    EXPECT_EQ(editor->lstLines()->ListCount(), kMaxRows) << "up to the bound";
    EXPECT_TRUE(MessageHeaders().isEmpty());

    Press("btnAddLine");
    EXPECT_EQ(editor->lstLines()->ListCount(), kMaxRows) << "and no further";
    EXPECT_EQ(MessageHeaders(), QStringList{"This level has as many rows as a level may have."});
    EXPECT_EQ(MessageDescriptions(),
              QStringList{"The game plays no larger level: a level may have at most 10,000 rows and 1,000 planes."});
    // The counts above concern the grid's list; after this call the level's own data must hold the
    // same number of rows.
    editor->ApplyCurrentLevel();
    EXPECT_EQ(editor->xLevels.first().Lines.size(), kMaxRows);
}

TEST_F(LevelBounds, ThePlusOfTheDetailsSheetStopsAtTheMostPlanes)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Crowded", {kSnow}, QList<std::int32_t>(kMaxPlanes - 1, 4))});
    Press("btnDetails");
    ASSERT_EQ(OpenSheets().size(), 1);
    wndDetails* sheet = OpenSheets().first();
    // The sheet must be on the screen before the mouse clicks are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QTest::mouseClick(sheet->btnAdd(), Qt::LeftButton);
    EXPECT_EQ(sheet->lstEnemies()->ListCount(), kMaxPlanes);
    EXPECT_TRUE(MessageHeaders().isEmpty());
    QTest::mouseClick(sheet->btnAdd(), Qt::LeftButton);
    EXPECT_EQ(sheet->lstEnemies()->ListCount(), kMaxPlanes);
    EXPECT_EQ(MessageHeaders(), QStringList{"This level has as many planes as a level may have."});
    EXPECT_EQ(MessageDescriptions(),
              QStringList{"The game plays no larger level: a level may have at most 10,000 rows and 1,000 planes."});
    // So far only the sheet's list has been counted. Done hands the planes over, and pending
    // events are run before the level is read.
    sheet->btnDone()->click();
    QApplication::processEvents();
    EXPECT_EQ(editor->xLevels.first().Enemies.size(), kMaxPlanes);
}

TEST_F(LevelBounds, SaveWritesNoSetThatTheGameWouldRefuse)
{
    // Each bound is passed by exactly one. The second case puts a level within the bounds first,
    // so a check of the first level alone would miss the crowded one. The last case holds the most
    // of both, which must still be saved.
    const struct {
        const char* what;
        QList<DravelLevel> levels;
        qsizetype tooLarge;  // the level named in the message, from 1; 0: none
    } cases[] = {
        {"one row too many on the first level", {Level("Long", QStringList(kMaxRows + 1, kSnow))}, 1},
        {"one plane too many on the second level",
         {Level("Fine", {kSnow}, {1}), Level("Crowded", {kSnow}, QList<std::int32_t>(kMaxPlanes + 1, 2))},
         2},
        {"both at their bounds",
         {Level("Full", QStringList(kMaxRows, kSnow), QList<std::int32_t>(kMaxPlanes, 3))},
         0},
    };
    int fileNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenEditor(), nullptr);
        GiveLevels(c.levels);
        // A new name for each case, set1.dvx and so on, keeps the check for the file's existence
        // from seeing another case's file.
        const FolderItem file = Place(QStringLiteral("set%1.dvx").arg(++fileNumber).toUtf8().constData());
        // The answer to the save panel must be ready before the press, and is given only where a
        // panel is expected.
        if (c.tooLarge == 0)
            panels->ChooseToSave(file);
        // Panels and messages of earlier cases may still be on record, so only the growth since
        // this point is judged.
        const int panelsBefore = panels->SavePanels().size();
        const int toldBefore = MessageHeaders().size();
        Press("btnSave");
        if (c.tooLarge > 0) {
            EXPECT_FALSE(file.Exists());
            EXPECT_EQ(panels->SavePanels().size(), panelsBefore) << "no file is asked for";
            ASSERT_EQ(MessageHeaders().size(), toldBefore + 1);
            EXPECT_EQ(MessageHeaders().last(), "The levels could not be saved.");
            EXPECT_EQ(MessageDescriptions().last(),
                      QStringLiteral("Level %1 is too large to play: a level may have at most 10,000 rows and 1,000 "
                                     "planes. Remove rows or planes from it, then save again.")
                          .arg(c.tooLarge));
            EXPECT_TRUE(editor->ContentsChanged()) << "nothing was saved";
        } else {
            EXPECT_EQ(MessageHeaders().size(), toldBefore);
            QList<DravelLevel> read;
            // A failed read stops the test here, before first() is called on a list that may be
            // empty.
            ASSERT_TRUE(LevelSetFile::Load(file, read)) << "the game's reader takes it";
            EXPECT_EQ(read.first().Lines.size(), kMaxRows);
            EXPECT_EQ(read.first().Enemies.size(), kMaxPlanes);
        }
        // A refused save leaves the contents marked as changed, and closing would then bring up
        // the question about unsaved edits. Clearing the mark lets this editor close before the
        // next case opens its own.
        editor->SetContentsChanged(false);
        editor->close();
        QApplication::processEvents();
    }
}
