#include "EditorOnDisplay.h"

#include <QColor>
#include <QThread>
#include <algorithm>
#include <cstdlib>

namespace {

const QString kNewEditorTitle = QStringLiteral("Level Editor (My Level, Level 1/1): Line 1/8");

// The top of the grid whose first column's right edge is at left + 49, or -1. That line runs
// down the whole grid of a new level (eight rows): grey, and in the selected first row the
// selection's colour; nothing else in the window has such a line.
int GridTopAt(const QImage& screen, int left, int windowTop)
{
    const int x = left + kCellSize - 1;
    const auto onLine = [&](int y) {
        const QColor c = screen.pixelColor(x, y);
        const bool grey = std::abs(c.red() - 0xC8) < 12 && std::abs(c.green() - 0xC8) < 12 && std::abs(c.blue() - 0xC8) < 12;
        const bool selection = c.blue() - c.red() > 50;
        return grey || selection;
    };
    for (int top = std::max(0, windowTop - 100); top < windowTop + 300; ++top) {
        int y = top;
        while (y < top + 8 * kCellSize && onLine(y))
            ++y;
        if (y == top + 8 * kCellSize)
            return top;
    }
    return -1;
}

}  // namespace

QImage Resource(const char* name)
{
    return QImage(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/") + QLatin1String(name))
        .convertToFormat(QImage::Format_RGB32);
}

bool Shows(const QImage& screen, QPoint at, const QImage& picture)
{
    int samples = 0;
    int matching = 0;
    for (int y = 6; y < kCellSize - 6; y += 4)
        for (int x = 6; x < kCellSize - 6; x += 4) {
            ++samples;
            const QColor a = screen.pixelColor(at.x() + x, at.y() + y);
            const QColor b = picture.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 24)
                ++matching;
        }
    return matching * 10 >= samples * 9;
}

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

// The window manager's answer for the place may count its frame in, so the search reaches
// around it.
QPoint GridOrigin(const QImage& screen, QPoint window)
{
    for (int left = std::max(0, window.x() - 20); left <= window.x() + 20; ++left)
        if (const int top = GridTopAt(screen, left, window.y()); top >= 0)
            return QPoint(left, top);
    return {};
}

// The display's search takes a pattern, in which the editor's brackets and full stops would
// stand for something else.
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
    return grid + QPoint(column * kCellSize + kCellSize / 2, row * kCellSize + kCellSize / 2);
}

QString EditorOnDisplayTest::OpenEditorFromMenu(const QString& screenshotName)
{
    // Each key is followed until the screen shows that it was taken.
    QImage screen = display.SettledGrab();
    for (const char* key : {"alt+f", "Down", "Down"}) {
        display.Key(QLatin1String(key));
        screen = display.ChangedFrom(screen);
    }
    display.SettledScreenshot(screenshotName);
    display.Key(QStringLiteral("Return"));
    if (!WaitUntil([&] { return !WindowsTitled(display, kNewEditorTitle).isEmpty(); }, 15000))
        return {};
    display.SettledGrab();
    return WindowsTitled(display, kNewEditorTitle).value(0);
}

void EditorOnDisplayTest::ClickCell(QPoint grid, int row, int column, int times, bool control)
{
    const QPoint at = CellCentre(grid, row, column);
    display.Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    QStringList click;
    if (control)
        click << QStringLiteral("keydown") << QStringLiteral("ctrl");
    click << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(times) << QStringLiteral("--delay")
          << QStringLiteral("120") << QStringLiteral("1");
    if (control)
        click << QStringLiteral("keyup") << QStringLiteral("ctrl");
    display.Run(QStringLiteral("xdotool"), click);
}

bool EditorOnDisplayTest::AnswerPanel(const QString& title, const QString& path)
{
    if (!WaitUntil([&] { return !display.WindowsNamed(title).isEmpty(); }, 15000))
        return false;
    display.SettledGrab();
    display.KeyInWindow(display.WindowsNamed(title).value(0), QStringLiteral("ctrl+a"));
    display.Type(path);
    display.Key(QStringLiteral("Return"));
    return WaitUntil([&] { return display.WindowsNamed(title).isEmpty(); }, 15000);
}
