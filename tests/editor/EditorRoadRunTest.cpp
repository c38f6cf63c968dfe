// The real program on a display of its own, driven as a person would: File > Level Editor
// from the title window's menu bar, cells changed with plain and Control-clicks, the set saved
// through the save panel, the editor closed with File > Close, and the saved set loaded in the
// game with File > Load Alternative Levels, where its level shows and plays to its end.
#include "windows/ProgramOnDisplay.h"

#include "game/LevelSetFile.h"
#include "platform/FolderItem.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kCell = 50;
const QString kNewEditorTitle = QStringLiteral("Level Editor (My Level, Level 1/1): Line 1/8");
const QString kEditedTitle = QStringLiteral("Level Editor (My Level, Level 1/1): Line 7/8");

QImage Resource(const char* name)
{
    return QImage(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/") + QLatin1String(name))
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows the picture with its top-left corner at the point: at least nine in
// ten of the sampled pixels inside it within a small distance of the picture's own (the game
// draws through OpenGL, which may round a colour).
bool Shows(const QImage& screen, QPoint at, const QImage& picture)
{
    int samples = 0;
    int matching = 0;
    for (int y = 6; y < kCell - 6; y += 4)
        for (int x = 6; x < kCell - 6; x += 4) {
            ++samples;
            const QColor a = screen.pixelColor(at.x() + x, at.y() + y);
            const QColor b = picture.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 24)
                ++matching;
        }
    return matching * 10 >= samples * 9;
}

// The window's place on the screen: its content's top-left corner.
QPoint WindowPlace(const PrivateDisplay& display, const QString& window)
{
    const QStringList lines =
        display.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
            .split('\n');
    QPoint place;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("X=")))
            place.setX(line.mid(2).toInt());
        if (line.startsWith(QStringLiteral("Y=")))
            place.setY(line.mid(2).toInt());
    }
    return place;
}

// The top of the grid whose first column's right edge is at left + 49, or -1. That line runs
// down the whole grid of a new level (eight rows): grey, and in the selected first row the
// selection's colour; nothing else in the window has such a line.
int GridTopAt(const QImage& screen, int left, int windowTop)
{
    const int x = left + kCell - 1;
    const auto onLine = [&](int y) {
        const QColor c = screen.pixelColor(x, y);
        const bool grey = std::abs(c.red() - 0xC8) < 12 && std::abs(c.green() - 0xC8) < 12 && std::abs(c.blue() - 0xC8) < 12;
        const bool selection = c.blue() - c.red() > 50;
        return grey || selection;
    };
    for (int top = std::max(0, windowTop - 100); top < windowTop + 300; ++top) {
        int y = top;
        while (y < top + 8 * kCell && onLine(y))
            ++y;
        if (y == top + 8 * kCell)
            return top;
    }
    return -1;
}

// The grid's top-left corner in the editor at that place. The window manager's answer for the
// place may count its frame in, so the search reaches around it.
QPoint GridOrigin(const QImage& screen, QPoint window)
{
    for (int left = std::max(0, window.x() - 20); left <= window.x() + 20; ++left)
        if (const int top = GridTopAt(screen, left, window.y()); top >= 0)
            return QPoint(left, top);
    return {};
}

// The visible windows of exactly that title (the display's search takes a pattern, in which
// the editor's brackets and full stops would stand for something else).
QStringList WindowsTitled(const PrivateDisplay& display, const QString& title)
{
    QString pattern;
    for (const QChar c : title) {
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return display.WindowsNamed(pattern);
}

QPoint CellCentre(QPoint grid, int row, int column)
{
    return grid + QPoint(column * kCell + kCell / 2, row * kCell + kCell / 2);
}

class EditorRoadRun : public ProgramOnDisplayTest {
protected:
    void ClickCell(QPoint grid, int row, int column, int times, bool control = false)
    {
        const QPoint at = CellCentre(grid, row, column);
        display.Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        QStringList click;
        if (control)
            click << QStringLiteral("keydown") << QStringLiteral("ctrl");
        click << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(times)
              << QStringLiteral("--delay") << QStringLiteral("120") << QStringLiteral("1");
        if (control)
            click << QStringLiteral("keyup") << QStringLiteral("ctrl");
        display.Run(QStringLiteral("xdotool"), click);
    }
    // Types a full path into the file panel of that title and confirms it.
    bool AnswerPanel(const QString& title, const QString& path)
    {
        if (!WaitUntil([&] { return !display.WindowsNamed(title).isEmpty(); }, 15000))
            return false;
        // The panel has drawn itself and listed its folder.
        display.SettledGrab();
        display.KeyInWindow(display.WindowsNamed(title).value(0), QStringLiteral("ctrl+a"));
        display.Type(path);
        display.Key(QStringLiteral("Return"));
        return WaitUntil([&] { return display.WindowsNamed(title).isEmpty(); }, 15000);
    }
};

}  // namespace

TEST_F(EditorRoadRun, ALevelMadeInTheEditorIsSavedAndPlaysInTheGame)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();

    // File > Level Editor from the menu bar, by keyboard.
    QImage screen = display.SettledGrab();
    for (const char* key : {"alt+f", "Down", "Down"}) {
        display.Key(QLatin1String(key));
        screen = display.ChangedFrom(screen);
    }
    display.SettledScreenshot(QStringLiteral("editor-file-menu"));
    display.Key(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([&] { return !WindowsTitled(display, kNewEditorTitle).isEmpty(); }, 15000))
        << program.Errors().toStdString();
    const QString editorWindow = WindowsTitled(display, kNewEditorTitle).value(0);
    const QImage opened = display.SettledScreenshot(QStringLiteral("editor-opened"));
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
        EXPECT_TRUE(Shows(edited, grid + QPoint(column * kCell, 7 * kCell), road)) << "column " << column;
    EXPECT_TRUE(Shows(edited, grid + QPoint(0, 6 * kCell), Resource("picRoadFourWay.png")));
    EXPECT_TRUE(Shows(edited, grid + QPoint(kCell, 6 * kCell), Resource("picSnowField.png")));

    // Save Levels: the first toolbar button, just above the grid.
    display.Click(grid + QPoint(48, -45));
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
        cells.append({QPoint(column * kCell, 550), road});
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

    // And it plays: Return sends the sleigh, the map scrolls on, and with no house to serve the
    // level is passed when its top comes into view; it being the set's only level, the game
    // ends with the congratulations.
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
    EXPECT_TRUE(WaitUntil([&] { return !Shows(display.Grab(), stage + QPoint(0, 550), road); }, 10000))
        << "the town scrolls down past its first row";
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("editor-road-game-end"), 60000)) << program.Errors().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return TitleWindowShown(display.Screenshot(QStringLiteral("editor-road-after-game"))); },
                          10000));
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}
