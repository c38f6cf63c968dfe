// The level details sheet: what it shows of the level on show, the plus and minus buttons, the
// speed menu, and that only Done writes the name and the planes back.
#include "EditorFixture.h"

#include "controls/SidebarListbox.h"
#include "controls/TextFieldUndo.h"
#include "editor/LevelGridList.h"
#include "editor/wndDetails.h"
#include "editor/wndLevelEditor.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class DetailsSheet : public EditorFixture {
protected:
    wndDetails* OpenSheet()
    {
        Press("btnDetails");
        const QList<wndDetails*> sheets = OpenSheets();
        EXPECT_EQ(sheets.size(), 1);
        sheet = sheets.isEmpty() ? nullptr : sheets.first();
        if (sheet) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        }
        return sheet;
    }
    // Each row's label and speed.
    QStringList Rows() const
    {
        QStringList rows;
        SidebarListbox* list = sheet->lstEnemies();
        for (int row = 0; row < list->ListCount(); ++row)
            rows.append(list->Cell(row, 0) + "=" + QString::number(list->CellTag(row, 1).toInt()));
        return rows;
    }
    // Clicks a row's speed and picks the entry of that text from the menu that opens (an empty
    // text dismisses it); the entries' texts and which one was marked.
    QStringList PickSpeed(int row, const QString& entry)
    {
        QStringList seen;
        QTimer::singleShot(200, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                seen.append(action->text() + (action->isChecked() ? "*" : ""));
                if (action->text() == entry)
                    chosen = action;
            }
            if (chosen)
                menu->setActiveAction(chosen);
            QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
        });
        SidebarListbox* list = sheet->lstEnemies();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(150, row * 20 + 10));
        return seen;
    }

    wndDetails* sheet = nullptr;
};

TEST_F(DetailsSheet, ABlankLevelShowsItsNameAndFourPlanes)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ASSERT_NE(OpenSheet(), nullptr);
    EXPECT_EQ(sheet->windowTitle(), "Level Details");
    EXPECT_EQ(sheet->size(), QSize(278, 300));
    EXPECT_EQ(sheet->parentWidget(), editor) << "a sheet of the editor";
    EXPECT_EQ(sheet->txtLevelName()->text(), "My Level");
    EXPECT_EQ(sheet->txtLevelName()->cursorPosition(), 8);
    EXPECT_FALSE(sheet->txtLevelName()->hasSelectedText());
    EXPECT_EQ(Rows(), (QStringList{"Enemy 1=1", "Enemy 2=2", "Enemy 3=1", "Enemy 4=3"}));
    EXPECT_EQ(sheet->lblSmallInfo(0)->text(), "Level Name");
    EXPECT_EQ(sheet->lblSmallInfo(1)->text(), "Enemies");
    EXPECT_EQ(sheet->btnClose()->text(), "Cancel");
    EXPECT_EQ(sheet->btnDone()->text(), "Done");
}

TEST_F(DetailsSheet, PlusAddsANormalPlaneAndMinusRenumbersTheRest)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Empty", {}, {})});
    ASSERT_NE(OpenSheet(), nullptr);
    sheet->btnAdd_Action();
    EXPECT_EQ(Rows(), QStringList{"Enemy 1=3"});
    GiveLevels({Level("Four", {}, {1, 2, 4, 3})});
    sheet->close();
    ASSERT_NE(OpenSheet(), nullptr);
    sheet->lstEnemies()->SetListIndex(1);
    sheet->btnAdd_Action();
    EXPECT_EQ(Rows(), (QStringList{"Enemy 1=1", "Enemy 2=2", "Enemy 3=4", "Enemy 4=3", "Enemy 5=3"}));
    EXPECT_EQ(sheet->lstEnemies()->ListIndex(), 1) << "adding leaves the selection";
    sheet->btnRemove_Action();
    EXPECT_EQ(Rows(), (QStringList{"Enemy 1=1", "Enemy 2=4", "Enemy 3=3", "Enemy 4=3"}));
}

TEST_F(DetailsSheet, TheSpeedMenuMarksTheSpeedAndAPickChangesIt)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Fast", {}, {4, 12})});
    ASSERT_NE(OpenSheet(), nullptr);
    const QStringList entries = PickSpeed(0, "Jet");
    EXPECT_EQ(entries, (QStringList{"Still", "Slowest", "Slow", "Normal", "Fast*", "Faster", "Speeding", "Jet",
                                    "Extreme", "Lightspeed"}));
    EXPECT_EQ(Rows(), (QStringList{"Enemy 1=7", "Enemy 2=12"}));
    EXPECT_EQ(sheet->lstEnemies()->ListIndex(), 0) << "the click selects the row as well";
    // A speed without a name marks no entry; dismissing the menu keeps it.
    const QStringList unnamed = PickSpeed(1, QString());
    EXPECT_EQ(unnamed.filter("*"), QStringList());
    EXPECT_EQ(unnamed.size(), 10);
    EXPECT_EQ(Rows(), (QStringList{"Enemy 1=7", "Enemy 2=12"}));
    sheet->btnDone()->click();
    EXPECT_EQ(editor->xLevels.first().Enemies, (QList<std::int32_t>{7, 12}));
}

TEST_F(DetailsSheet, DoneWritesNameAndPlanesAfterTheGridsEdits)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ClickCell(1, 1);
    ASSERT_NE(OpenSheet(), nullptr);
    sheet->txtLevelName()->setText(QStringLiteral(" Snowy Hill "));
    for (int i = 0; i < 4; ++i) {
        sheet->lstEnemies()->SetListIndex(0);
        sheet->btnRemove_Action();
    }
    EXPECT_TRUE(Rows().isEmpty());
    QTest::mouseClick(sheet->btnDone(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(OpenSheets().isEmpty());
    const DravelLevel& level = editor->xLevels.first();
    EXPECT_EQ(level.Note, " Snowy Hill ") << "the name as typed";
    EXPECT_TRUE(level.Enemies.isEmpty());
    EXPECT_EQ(level.Lines.at(1), "STSSSSSSSSSSSSSS") << "the grid's edit went into the level first";
    EXPECT_EQ(editor->windowTitle(), "Level Editor ( Snowy Hill , Level 1/1): Line 2/8");
}

TEST_F(DetailsSheet, CancelLeavesTheLevelAsItWas)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ClickCell(0, 0);
    ASSERT_NE(OpenSheet(), nullptr);
    sheet->txtLevelName()->setText(QStringLiteral("Renamed"));
    sheet->btnAdd_Action();
    PickSpeed(0, "Lightspeed");
    QTest::mouseClick(sheet->btnClose(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(OpenSheets().isEmpty());
    const DravelLevel& level = editor->xLevels.first();
    EXPECT_EQ(level.Note, "My Level");
    EXPECT_EQ(level.Enemies, (QList<std::int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(level.Lines.first(), "SSSSSSSSSSSSSSSS") << "the grid is not applied by the sheet";
    EXPECT_EQ(GridRows().first(), "TSSSSSSSSSSSSSSS");
}
