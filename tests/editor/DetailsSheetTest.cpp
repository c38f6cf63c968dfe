// The level details sheet: what it shows of the level on show, the plus and minus buttons, the
// speed menu, and that only Done writes the name and the planes back.
#include "EditorFixture.h"

#include "controls/SidebarListbox.h"
#include "controls/TextFieldUndo.h"
#include "controls/UtilityButtonBar.h"
#include "editor/LevelGridList.h"
#include "editor/wndDetails.h"
#include "editor/wndLevelEditor.h"

#include <QApplication>
#include <QGuiApplication>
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
        // The menu runs its own loop; look for it until it is up (a loaded display is slow).
        QTimer poll;
        int tries = 0;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                if (++tries > 250)
                    poll.stop();
                return;
            }
            poll.stop();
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
        poll.start();
        SidebarListbox* list = sheet->lstEnemies();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(150, row * 20 + 10));
        return seen;
    }

    // Makes the sheet the window with the keyboard focus. Qt counts a sheet as active while its
    // editor has the focus, and a request made while the sheet is still being mapped can be
    // lost: the request is made again until the sheet itself has the focus.
    bool GiveSheetTheFocus()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            sheet->activateWindow();
            if (QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == sheet->windowHandle(); }, 1000))
                return true;
        }
        return false;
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
    // The strip under the list: plus, minus (until a row is selected) and the bare rest.
    EXPECT_EQ(sheet->btnAdd()->geometry(), QRect(20, 223, 33, 23));
    EXPECT_EQ(sheet->btnRemove()->geometry(), QRect(53, 223, 32, 23));
    EXPECT_EQ(sheet->btnBar()->geometry(), QRect(85, 223, 173, 23));
    EXPECT_TRUE(sheet->btnAdd()->isEnabled());
    EXPECT_FALSE(sheet->btnRemove()->isEnabled());
    EXPECT_FALSE(sheet->btnBar()->isEnabled());
    QTest::mouseClick(sheet->lstEnemies()->viewport(), Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_EQ(sheet->lstEnemies()->ListIndex(), 1);
    EXPECT_TRUE(sheet->btnRemove()->isEnabled());
    sheet->lstEnemies()->SetListIndex(-1);
    EXPECT_FALSE(sheet->btnRemove()->isEnabled());
}

TEST_F(DetailsSheet, TheStripShowsThePlusAndMinusGlyphs)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ASSERT_NE(OpenSheet(), nullptr);
    // In an inactive window an enabled button is as grey as a disabled one.
    ASSERT_TRUE(GiveSheetTheFocus());
    const QImage plus = sheet->btnAdd()->grab().toImage();
    const QImage minus = sheet->btnRemove()->grab().toImage();
    const QImage bare = sheet->btnBar()->grab().toImage();
    // The glyphs are darker than the strip behind them (the disabled minus in a lighter copy);
    // the bare segment shows the strip alone.
    int strip = 255;
    for (int y = 2; y < bare.height() - 2; ++y)
        for (int x = 2; x < bare.width() - 2; ++x)
            strip = std::min(strip, qGray(bare.pixel(x, y)));
    const auto inked = [strip](const QImage& image) {
        int count = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (qGray(image.pixel(x, y)) < strip - 15)
                    ++count;
        return count;
    };
    EXPECT_GT(inked(plus), 6);
    EXPECT_GT(inked(minus), 2);
    EXPECT_GT(inked(plus), inked(minus)) << "a plus has more ink than a minus";
    sheet->lstEnemies()->SetListIndex(0);
    ASSERT_TRUE(sheet->isActiveWindow());
    const QImage enabledMinus = sheet->btnRemove()->grab().toImage();
    EXPECT_NE(enabledMinus, minus) << "the enabled minus looks different";
}

TEST_F(DetailsSheet, PlusAddsANormalPlaneAndMinusRenumbersTheRest)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Empty", {}, {})});
    ASSERT_NE(OpenSheet(), nullptr);
    QTest::mouseClick(sheet->btnAdd(), Qt::LeftButton);
    EXPECT_EQ(Rows(), QStringList{"Enemy 1=3"});
    GiveLevels({Level("Four", {}, {1, 2, 4, 3})});
    sheet->close();
    ASSERT_NE(OpenSheet(), nullptr);
    sheet->lstEnemies()->SetListIndex(1);
    QTest::mouseClick(sheet->btnAdd(), Qt::LeftButton);
    EXPECT_EQ(Rows(), (QStringList{"Enemy 1=1", "Enemy 2=2", "Enemy 3=4", "Enemy 4=3", "Enemy 5=3"}));
    EXPECT_EQ(sheet->lstEnemies()->ListIndex(), 1) << "adding leaves the selection";
    QTest::mouseClick(sheet->btnRemove(), Qt::LeftButton);
    EXPECT_EQ(Rows(), (QStringList{"Enemy 1=1", "Enemy 2=4", "Enemy 3=3", "Enemy 4=3"}));
}

TEST_F(DetailsSheet, TheSpeedMenuMarksTheSpeedAndAPickChangesIt)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Fast", {}, {4, 12})});
    ASSERT_NE(OpenSheet(), nullptr);
    const QImage before = sheet->lstEnemies()->viewport()->grab().toImage();
    const QStringList entries = PickSpeed(0, "Jet");
    sheet->lstEnemies()->SetListIndex(-1);
    const QImage after = sheet->lstEnemies()->viewport()->grab().toImage();
    EXPECT_NE(before.copy(100, 0, 130, 20), after.copy(100, 0, 130, 20)) << "the row's popup shows the new speed";
    EXPECT_EQ(before.copy(100, 20, 130, 20), after.copy(100, 20, 130, 20)) << "the other row's is unchanged";
    sheet->lstEnemies()->SetListIndex(0);
    EXPECT_EQ(entries, (QStringList{"Still", "Slowest", "Slow", "Normal", "Fast*", "Faster", "Speeding", "Jet",
                                    "Extreme", "Lightspeed"}));
    EXPECT_EQ(Rows(), (QStringList{"Enemy 1=7", "Enemy 2=12"}));
    EXPECT_EQ(sheet->lstEnemies()->ListIndex(), 0) << "the click selects the row as well";
    EXPECT_TRUE(sheet->btnRemove()->isEnabled());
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
        QTest::mouseClick(sheet->btnRemove(), Qt::LeftButton);
    }
    EXPECT_FALSE(sheet->btnRemove()->isEnabled()) << "no row is left to remove";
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
    QTest::mouseClick(sheet->btnAdd(), Qt::LeftButton);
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
