/*
 * Drives the editor of the running program from outside, through window titles, places, keys and
 * screen pixels. OpenEditorFromMenu gives the editor's window, GridOrigin finds the grid's corner
 * near that window's place, and cell clicks and tree checks are measured from that corner. The
 * waiting helpers poll the display and report a timeout as false or an empty text, so a test
 * checks each result before the next step. MessageWindowPicture draws in the test process instead,
 * for comparison with what the program shows.
 */
#include "EditorOnDisplay.h"

#include "dialogs/wndMsgBoxModal.h"

#include <QColor>
#include <QThread>
#include <algorithm>
#include <cstdlib>

namespace {

// OpenEditorFromMenu knows the new window by this title alone, so it counts on a new level having
// eight rows with the first selected.
const QString kNewEditorTitle = QStringLiteral("Level Editor (My Level, Level 1/1): Line 1/8");

// The top of the grid whose first column's right edge is at left + 49, or -1. That line runs
// down the whole grid of a new level (eight rows): grey, and in the selected first row the
// selection's colour; nothing else in the window has such a line.
int GridTopAt(const QImage& screen, int left, int windowTop)
{
    const int x = left + kCellSize - 1;
    const auto onLine = [&](int y) {
        const QColor c = screen.pixelColor(x, y);
        // Each channel must lie between 189 and 211, as 0xC8 is 200 and the difference must stay
        // below 12.
        const bool grey = std::abs(c.red() - 0xC8) < 12 && std::abs(c.green() - 0xC8) < 12 && std::abs(c.blue() - 0xC8) < 12;
        const bool selection = c.blue() - c.red() > 50;
        return grey || selection;
    };
    for (int top = std::max(0, windowTop - 100); top < windowTop + 300; ++top) {
        int y = top;
        // The line must run unbroken for 8 * 50 = 400 pixels; a single pixel of another colour
        // rules this top out and the search goes on one row lower.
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
    // Samples fall at 6, 10, up to 42 both ways, 100 in all, so 90 must match. A pixel off by 8 in
    // each channel differs by 24 and still counts; off by 9 in each, 27, it does not.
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
    // Stays at 0, 0 when the output holds no X= or Y= line, so a failed query looks like a window
    // in the screen's corner.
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
    // With the window at x = 100, lefts from 80 to 120 are tried, and the first with a full line
    // wins.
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
        // "(My Level, Level 1/1)" becomes "\(My Level, Level 1/1\)"; the comma and slash need no
        // backslash.
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return display.WindowsNamed(pattern);
}

QPoint CellCentre(QPoint grid, int row, int column)
{
    // With the grid at (100, 200), cell 1, 1 has its centre at (175, 275).
    return grid + QPoint(column * kCellSize + kCellSize / 2, row * kCellSize + kCellSize / 2);
}

int InkIn(const QImage& screen, const QRect& area)
{
    int ink = 0;
    // Keeps the reads on the picture when a window hangs over the screen's edge; an area wholly
    // outside gives 0.
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(screen.pixel(x, y)) < 90)
                ++ink;
    return ink;
}

QImage MessageWindowPicture(const QString& header, const QString& description)
{
    wndMsgBoxModal window;
    window.Constructor();
    window.Fill(header, description);
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int TextDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int ga = qGray(a.pixel(x, y));
            const int gb = qGray(b.pixel(x, y));
            // Greys of 100 and 150 count as differing; 100 and 130 are too close, and 140 and 250
            // are both too light to be text.
            if ((ga < 128 || gb < 128) && std::abs(ga - gb) > 40)
                ++differing;
        }
    return differing;
}

bool Modal(const PrivateDisplay& display, const QString& window)
{
    return display.Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")})
        .contains(QStringLiteral("_NET_WM_STATE_MODAL"));
}

bool EditorOnDisplayTest::TreeShowsAt(QPoint grid, int row, int column) const
{
    // Each call takes a fresh picture of the screen, so it can be polled inside WaitUntil.
    return Shows(display.Grab(), grid + QPoint(column * kCellSize, row * kCellSize), Resource("picTree1.png"));
}

QRect EditorOnDisplayTest::WindowArea(const QString& window) const
{
    return QRect(WindowPlace(display, window), display.WindowSize(window));
}

QString EditorOnDisplayTest::WaitForMessageBox(const QString& screenshotName)
{
    QString box;
    const bool drawn = WaitUntil(
        [&] {
            const QStringList boxes = MessageBoxes(display);
            if (boxes.isEmpty())
                return false;
            box = boxes.first();
            // A box can be listed before it has drawn anything, so its area must hold over 400
            // dark pixels. One that stays blank for the whole wait is reported as none.
            return InkIn(display.Grab(), WindowArea(box)) > 400;
        },
        15000);
    if (!drawn)
        return {};
    display.Screenshot(screenshotName);
    return box;
}

bool EditorOnDisplayTest::Answer(const QString& box, const QString& keys)
{
    display.KeyInWindow(box, keys);
    // Waits for no box at all, so a second message that follows the first makes this false.
    return WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 10000);
}

QString EditorOnDisplayTest::OpenEditorFromMenu(const QString& screenshotName)
{
    // Each key is followed until the screen shows that it was taken.
    QImage screen = display.SettledGrab();
    // Counts on Level Editor being the item that two Down presses reach once the File menu is
    // open.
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
    // The key press, the clicks and the release go in one xdotool run, so Control is held for
    // exactly these clicks. Nothing here waits for the editor to react; the caller does.
    click << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(times) << QStringLiteral("--delay")
          << QStringLiteral("120") << QStringLiteral("1");
    if (control)
        click << QStringLiteral("keyup") << QStringLiteral("ctrl");
    display.Run(QStringLiteral("xdotool"), click);
}

bool EditorOnDisplayTest::AnswerPanel(const QString& title, const QString& path, bool replacing)
{
    if (!WaitUntil([&] { return !display.WindowsNamed(title).isEmpty(); }, 15000))
        return false;
    display.SettledGrab();
    const QString panel = display.WindowsNamed(title).value(0);
    // Selects what the name field holds, so the typed path replaces it instead of being added to
    // it.
    display.KeyInWindow(panel, QStringLiteral("ctrl+a"));
    display.Type(path);
    display.Key(QStringLiteral("Return"));
    if (replacing) {
        // The panel asks before it names an existing file, in a box of the panel's own title.
        QString question;
        const auto asked = [&] {
            const QStringList windows = display.WindowsNamed(title);
            // Panel and question share the title and may be listed in either order, so the entry
            // that is not the panel is taken. While the panel is alone, value(1) is empty and the
            // wait goes on.
            question = windows.value(windows.indexOf(panel) == 0 ? 1 : 0);
            return !question.isEmpty() && question != panel;
        };
        if (!WaitUntil(asked, 15000))
            return false;
        display.SettledGrab();
        display.KeyInWindow(question, QStringLiteral("y"));
    }
    return WaitUntil([&] { return display.WindowsNamed(title).isEmpty(); }, 15000);
}
