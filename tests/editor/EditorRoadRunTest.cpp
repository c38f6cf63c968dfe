// The real program on a display of its own, driven as a person would: File > Level Editor
// from the title window's menu bar, cells changed with plain and Control-clicks, the set saved
// through the save panel, the editor closed with File > Close, and the saved set loaded in the
// game with File > Load Alternative Levels, where its level shows and plays to its end.
#include "EditorOnDisplay.h"

#include "game/LevelSetFile.h"
#include "platform/FolderItem.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kEditedTitle = QStringLiteral("Level Editor (My Level, Level 1/1): Line 7/8");

class EditorRoadRun : public EditorOnDisplayTest {};

}  // namespace

TEST_F(EditorRoadRun, ALevelMadeInTheEditorIsSavedAndPlaysInTheGame)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();

    // File > Level Editor from the menu bar, by keyboard.
    const QString editorWindow = OpenEditorFromMenu(QStringLiteral("editor-file-menu"));
    ASSERT_FALSE(editorWindow.isEmpty()) << program.Errors().toStdString();
    const QImage opened = display.Screenshot(QStringLiteral("editor-opened"));
    const QPoint grid = GridOrigin(opened, WindowPlace(display, editorWindow));
    ASSERT_FALSE(grid.isNull()) << "the editor's grid of snow shows";

    // The bottom row becomes a road across the town: four plain clicks from snow on each cell.
    for (int column = 0; column < 16; ++column)
        ClickCell(grid, 7, column, 4);
    // A crossing above its left end: one Control-click from snow.
    ClickCell(grid, 6, 0, 1, true);
    const bool titled = WaitUntil([&] { return !WindowsTitled(display, kEditedTitle).isEmpty(); }, 10000);
    const QImage edited = display.SettledScreenshot(QStringLiteral("editor-edited"));
    ASSERT_TRUE(titled) << "the title follows the clicked row";
    const QImage road = Resource("picRoadHoriz.png");
    for (int column = 0; column < 16; ++column)
        EXPECT_TRUE(Shows(edited, grid + QPoint(column * kCellSize, 7 * kCellSize), road)) << "column " << column;
    EXPECT_TRUE(Shows(edited, grid + QPoint(0, 6 * kCellSize), Resource("picRoadFourWay.png")));
    EXPECT_TRUE(Shows(edited, grid + QPoint(kCellSize, 6 * kCellSize), Resource("picSnowField.png")));

    // Save Levels: the first toolbar button, just above the grid.
    display.Click(grid + kSaveButton);
    const QString saved = QString::fromStdString((home.Path() / "road.dvx").string());
    ASSERT_TRUE(AnswerPanel(QStringLiteral("Save Level"), saved)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return FolderItem::FromQString(saved).Exists(); }, 10000));
    QList<DravelLevel> levels;
    ASSERT_TRUE(LevelSetFile::Load(FolderItem::FromQString(saved), levels));
    ASSERT_EQ(levels.size(), 1);
    QStringList rows(8, QStringLiteral("SSSSSSSSSSSSSSSS"));
    rows[6] = QStringLiteral("XSSSSSSSSSSSSSSS");
    rows[7] = QStringLiteral("----------------");
    EXPECT_EQ(levels.first().Lines, rows);
    EXPECT_EQ(levels.first().Note, "My Level");

    // File > Close from the editor's own menu bar shortcut.
    display.KeyInWindow(editorWindow, QStringLiteral("ctrl+w"));
    ASSERT_TRUE(WaitUntil([&] { return WindowsTitled(display, kEditedTitle).isEmpty(); }, 10000));
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();

    // The game loads the saved set and shows its level: the road along the bottom of the stage.
    display.Key(QStringLiteral("ctrl+o"));
    ASSERT_TRUE(AnswerPanel(QStringLiteral("Load Levels"), saved)) << program.Errors().toStdString();
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("editor-road-announcement"))) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForBanner(display)) << program.Errors().toStdString();
    display.Screenshot(QStringLiteral("editor-road-game"));
    const QPoint stage = StageOrigin();
    // The sleigh starts at the bottom in the middle, over the road. Planes stand still over the
    // town until the sleigh sets off, and one may cover any cell: a cell counts as covered when
    // it shows neither its own picture nor snow (a level read wrongly would show snow there).
    // Most cells show their own picture; none shows snow.
    const QImage snow = Resource("picSnowField.png");
    struct Cell {
        QPoint at;
        QImage picture;
    };
    QList<Cell> cells{{QPoint(0, 500), Resource("picRoadFourWay.png")}};
    for (int column : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15})
        cells.append({QPoint(column * kCellSize, 550), road});
    QString wrong;
    const auto townShows = [&] {
        const QImage screen = display.Grab();
        int right = 0;
        wrong.clear();
        for (const Cell& cell : cells) {
            if (Shows(screen, stage + cell.at, cell.picture))
                ++right;
            else if (Shows(screen, stage + cell.at, snow))
                wrong += QStringLiteral(" snow at %1,%2").arg(cell.at.x()).arg(cell.at.y());
        }
        if (right * 4 < cells.size() * 3)
            wrong += QStringLiteral(" only %1 of %2 cells show their picture").arg(right).arg(cells.size());
        return wrong.isEmpty();
    };
    EXPECT_TRUE(WaitUntil(townShows, 10000)) << wrong.toStdString();
    // Above the town's eight rows the stage shows snow, not the black of no map at all.
    const QImage above = display.Grab();
    int black = 0;
    int samples = 0;
    for (int y = 40; y < 190; y += 5)
        for (int x = 0; x < 800; x += 7, ++samples)
            black += qGray(above.pixel(stage + QPoint(x, y))) < 30;
    EXPECT_LT(black * 50, samples) << black << " of " << samples << " pixels above the town are black";

    // And it plays: Return sends the sleigh, the map scrolls on, and with no house to serve the
    // level is passed when its top comes into view; it being the set's only level, the game
    // ends with the congratulations.
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
    EXPECT_TRUE(WaitUntil([&] { return !Shows(display.Grab(), stage + QPoint(0, 550), road); }, 10000))
        << "the town scrolls down past its first row";
    // On the way a plane may crash the sleigh: Return sends the next one, as a player does.
    ASSERT_TRUE(WaitUntil([&] {
        if (!MessageBoxes(display).isEmpty())
            return true;
        if (BannerShown(display.Grab(), stage, kCrashFill))
            display.Hold(QStringLiteral("Return"), 200);
        return !program.Running();
    }, 90000));
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("editor-road-game-end"))) << program.Errors().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return TitleWindowShown(display.Screenshot(QStringLiteral("editor-road-after-game"))); },
                          10000));
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}
