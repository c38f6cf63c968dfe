/*
 * Tells what the program shows by probing grabbed pictures and window lists from outside, and
 * plays it with keys and clicks. The first half compares pixels at stage coordinates; the second
 * half finds windows by class, title or size through xdotool and waits, up to a limit, for a
 * picture or window to appear. Steps follow the player's order: StartProgram, then
 * WaitForTitleWindow, which also gives the window the focus, then the clicks and keys. Failures
 * come back as false or an empty result, so the calling test decides what they mean.
 */
#include "ProgramOnDisplay.h"

#include "windows/StageGeometry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cstdlib>

namespace {

// Finds the title window, and in MessageBoxes also marks a window that may be a box.
const QString kProgramTitle = QStringLiteral("Tolvane");

}  // namespace

// --- what the screen shows -------------------------------------------------------------------

QPoint StageOrigin()
{
    return StageGeometry::CentredOrigin(kTestScreen, StageGeometry::kStageSize);
}

bool TitleWindowShown(const QImage& screen)
{
    // Read once for all calls, and converted so that its pixels compare exactly with the screen's.
    static const QImage title =
        QImage(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/picTitle.jpg")).convertToFormat(QImage::Format_RGB32);
    // Keeps the probes below inside the picture; a failed, null grab ends here too.
    if (screen.size() != kTestScreen)
        return false;
    const QPoint stage = StageOrigin();
    for (const QPoint at : {QPoint(400, 300), QPoint(100, 450), QPoint(700, 100)})
        if (screen.pixel(stage + at) != title.pixel(at))
            return false;
    return true;
}

bool BannerShown(const QImage& screen, QPoint stage, const QColor& fill)
{
    if (screen.size() != kTestScreen)
        return false;
    // Each channel may be off by 35: for the level title's 0, 150, 0 a green from 115 to 185
    // passes, while the white text fails on red and blue.
    auto near = [](int a, int b) { return std::abs(a - b) <= 35; };
    int filled = 0;
    // Seven rows, from 288 to 312 on the stage, are read across its whole width.
    for (int dy = -12; dy <= 12; dy += 4)
        for (int x = stage.x(); x < stage.x() + StageGeometry::kStageSize.width(); ++x) {
            const QColor c(screen.pixel(x, stage.y() + 300 + dy));
            if (near(c.red(), fill.red()) && near(c.green(), fill.green()) && near(c.blue(), fill.blue()))
                ++filled;
        }
    // Of 7 × 800 = 5600 pixels read, a little over a tenth must have the colour, which leaves room
    // for the text over it.
    return filled > 600;
}

// Reads every fourth pixel both ways. The area must not be empty and must lie inside both
// pictures.
double ChangedShare(const QImage& a, const QImage& b, const QRect& area)
{
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    // Rounds up as the loops do: a width of 10 is read at offsets 0, 4 and 8, and (10 + 3) / 4 is
    // 3.
    return double(changed) / (((area.width() + 3) / 4) * ((area.height() + 3) / 4));
}

// The greys from 110 to 200 count as neither dark nor light, so a slight change of shade is not
// ink. The earlier picture must be at least as large as the later one.
int NewInk(const QImage& now, const QImage& before)
{
    int ink = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (qGray(now.pixel(x, y)) < 110 && qGray(before.pixel(x, y)) > 200)
                ++ink;
    return ink;
}

// --- playing ---------------------------------------------------------------------------------

QString LevelFixture(const char* name)
{
    return QStringLiteral(TOLVANE_SOURCE_DIR "/tests/fixtures/levels/") + QLatin1String(name);
}

bool StartProgram(ProgramRun& program, const PrivateDisplay& display, const QStringList& arguments)
{
    // A program that fails to start is not waited for. Running also gathers standard error on each
    // look, so Errors can explain a failure.
    return program.Start(arguments) &&
           WaitUntil([&] { return program.Running() && !display.WindowsNamed(kProgramTitle).isEmpty(); }, kProgramStartLimitMs);
}

bool WaitForTitleWindow(const PrivateDisplay& display)
{
    if (!WaitUntil([&] { return TitleWindowShown(display.Grab()); }, kProgramStartLimitMs))
        return false;
    // With --sync xdotool returns once the window is active, so keys sent afterwards reach it.
    display.Run(QStringLiteral("xdotool"),
                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), display.WindowsNamed(kProgramTitle).value(0)});
    return true;
}

QStringList ProgramWindows(const PrivateDisplay& display)
{
    const QString ids = display.Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                QStringLiteral("--class"), QStringLiteral("^tolvane$")});
    // Skipping empty parts drops the piece after the last line break and makes an empty answer an
    // empty list.
    return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList FullScreenWindows(const PrivateDisplay& display)
{
    QStringList windows;
    for (const QString& id : ProgramWindows(display))
        if (display.WindowSize(id) == kTestScreen)
            windows.append(id);
    return windows;
}

QImage WindowPicture(const PrivateDisplay& display, const QString& window, const QString& name)
{
    const QString folder = QStringLiteral(TOLVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // Without this, a failed import would hand back the picture of an earlier run instead of a
    // null image.
    QFile::remove(path);
    display.Run(QStringLiteral("import"), {QStringLiteral("-window"), window, path});
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QPoint ContentOrigin(const PrivateDisplay& display, const QString& window)
{
    const QString info = display.Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto value = [&](const char* key) {
        // The sign is optional because a window may start left of or above the screen. A line that
        // is not found reads as 0.
        const QRegularExpression line(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(key)));
        return line.match(info).captured(1).toInt();
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y")};
}

QStringList MessageBoxes(const PrivateDisplay& display)
{
    QStringList boxes;
    // A message box has no title of its own (the window manager shows the program's name).
    for (const QString& id : ProgramWindows(display)) {
        const QString name = display.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id});
        // Both an empty name and the program's own title pass, so the title window gets through
        // here and is dropped by its size below.
        if (!name.isEmpty() && name != kProgramTitle)
            continue;
        const QSize size = display.WindowSize(id);
        if (!size.isEmpty() && size.width() < StageGeometry::kStageSize.width() &&
            size.height() < StageGeometry::kStageSize.height())
            boxes.append(id);
    }
    return boxes;
}

bool AnswerMessage(const PrivateDisplay& display, const QString& screenshotName, int milliseconds)
{
    QStringList boxes;
    // The assignment keeps the very list that ended the wait.
    if (!WaitUntil([&] { return !(boxes = MessageBoxes(display)).isEmpty(); }, milliseconds))
        return false;
    // Drawn, then photographed, then answered.
    display.SettledScreenshot(screenshotName);
    const QString box = boxes.first();
    for (int attempt = 0; attempt < 4; ++attempt) {
        display.KeyInWindow(box, QStringLiteral("Return"));
        // Waits for this box alone to go, since the answer may bring up another one. Four tries of
        // 3 seconds each are made.
        if (WaitUntil([&] { return !MessageBoxes(display).contains(box); }, 3000))
            return true;
    }
    return false;
}

bool HoldUntilBanner(const PrivateDisplay& display, const QString& key, bool bannerWanted)
{
    const QPoint stage = StageOrigin();
    auto reached = [&] { return BannerShown(display.Grab(), stage) == bannerWanted; };
    // A key held for a few frames is seen by one of them; on a busy machine the frame that
    // shows the change may come late, or the key is missed and pressed again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The first round allows no waiting time, so the key is pressed at once if the banner is
        // not yet as wanted; later rounds give the last press 800 ms to show.
        if (WaitUntil(reached, attempt == 0 ? 0 : 800))
            return true;
        display.Hold(key, 150);
    }
    // The tenth press is followed by a look as well.
    return WaitUntil(reached, 800);
}

bool WaitForBanner(const PrivateDisplay& display, int milliseconds)
{
    const QPoint stage = StageOrigin();
    return WaitUntil([&] { return BannerShown(display.Grab(), stage); }, milliseconds);
}

bool EnterHighScoreName(const PrivateDisplay& display, const QString& name, const QString& screenshotPrefix)
{
    const QString dialogTitle = QStringLiteral("New High Score!");
    if (!WaitUntil([&] { return !display.WindowsNamed(dialogTitle).isEmpty(); }, 20000))
        return false;
    display.SettledScreenshot(screenshotPrefix + QStringLiteral("-name-dialog"));
    // The dialog must be active before typing, because the name and Return go to the window with
    // the focus.
    const QString dialog = display.WindowsNamed(dialogTitle).value(0);
    display.Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    display.Type(name);
    display.Key(QStringLiteral("Return"));
    if (!WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("High Scores")).isEmpty(); }, 15000))
        return false;
    display.SettledScreenshot(screenshotPrefix + QStringLiteral("-high-scores"));
    return true;
}

void ClickExit(const PrivateDisplay& display)
{
    // The title window fills the screen, so a point in the window is the same point on the screen.
    display.Click(StageGeometry::TitleButtonRectInWindow(StageGeometry::TitleButton::Exit, kTestScreen).center());
}
