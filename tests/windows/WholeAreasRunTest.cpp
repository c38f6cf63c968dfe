// The real program on a display of its own with a window manager: its windows show every area
// whole. The level editor ends with its grid, not with a cut scroll bar; the preferences window
// keeps the frame of a window of fixed size after it glides to the Debug page and back; the
// update window's release-notes box says so when a version comes without notes; the about box
// keeps the maker's name on one line; the setup assistant's step names are one size.
// Screenshots go to the build tree's "screenshots" folder.
#include "windows/ProgramOnDisplay.h"

#include "common/GlobalMethods.h"
#include "net/LocalHttpServer.h"
#include "support/ProgramEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The new editor's title, as a pattern of the window search.
const QString kEditorTitle = QRegularExpression::escape(QStringLiteral("Level Editor (My Level, Level 1/1): Line 1/8"));

// The program's preferences before it starts: set up, with the keys and values (XML) given.
void WritePreferences(const TempDir& home, const QByteArray& entries)
{
    home.WriteFile("config/Pelmar Software/Tolvane/com.pelmar.tolvane.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                   "<key>CompletedInitialSetup</key><true/>\n" + entries + "</dict>\n</plist>\n");
}

bool StartAndWait(ProgramRun& program, const PrivateDisplay& display, const QString& title)
{
    return program.Start() &&
           WaitUntil([&] { return program.Running() && !display.WindowsNamed(title).isEmpty(); }, kProgramStartLimitMs);
}

// A number that xwininfo tells under the label.
int InfoValue(const QString& info, const QString& label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(info).captured(1).toInt();
}

QRect InfoArea(const QString& info)
{
    return QRect(InfoValue(info, QStringLiteral("Absolute upper-left X")),
                 InfoValue(info, QStringLiteral("Absolute upper-left Y")), InfoValue(info, QStringLiteral("Width")),
                 InfoValue(info, QStringLiteral("Height")));
}

// A window's content on the screen, and the window manager's frame around it.
struct Framed {
    QRect content;
    QRect frame;
    // The rows of the frame below the content: its border, and a resize handle when it has one.
    int Below() const { return frame.bottom() - content.bottom(); }
};

Framed FramedWindow(const PrivateDisplay& display, const QString& window)
{
    const QString tree = display.Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window, QStringLiteral("-tree")});
    const QString parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(tree).captured(1);
    return {InfoArea(display.Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})),
            InfoArea(display.Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), parent}))};
}

int DarkPixels(const QImage& picture, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 110 ? 1 : 0;
    return dark;
}

// The lines of text of a picture from the top: each the columns its ink spans.
QList<QPair<int, int>> TextLines(const QImage& picture, int fromRow)
{
    QList<QPair<int, int>> lines;
    bool inLine = false;
    for (int y = fromRow; y < picture.height(); ++y) {
        int left = picture.width();
        int right = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 110) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine)
            lines.append({left, right});
        lines.last() = {std::min(lines.last().first, left), std::max(lines.last().second, right)};
        inLine = true;
    }
    return lines;
}

// Waits until the window has the size, then until the screen is still.
bool SettlesAt(const PrivateDisplay& display, const QString& title, int height)
{
    const bool sized = WaitUntil([&] {
        const QString window = display.WindowsNamed(title).value(0);
        return !window.isEmpty() && display.WindowSize(window).height() == height;
    }, 15000);
    display.SettledGrab();
    return sized;
}

class WholeAreasRun : public ProgramOnDisplayTest {};

}  // namespace

TEST_F(WholeAreasRun, TheLevelEditorEndsWithItsGridAndTheWindowManagersHandle)
{
    ASSERT_TRUE(StartAndWait(program, display, QStringLiteral("Tolvane"))) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    QImage screen = display.SettledGrab();
    for (const char* key : {"alt+f", "Down", "Down"}) {
        display.Key(QLatin1String(key));
        screen = display.ChangedFrom(screen);
    }
    display.Key(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(kEditorTitle).isEmpty(); }, 15000))
        << program.Errors().toStdString();
    const QString editor = display.WindowsNamed(kEditorTitle).first();
    display.SettledScreenshot(QStringLiteral("whole-areas-editor"));
    const QImage picture = WindowPicture(display, editor, QStringLiteral("whole-areas-editor-window"));
    ASSERT_EQ(picture.size(), QSize(815, 550));
    // The 16 columns fit the window's width: the grid shows no horizontal scroll bar, and the
    // window's last rows are the grid's plain background, whole to its bottom edge.
    const QRgb background = picture.pixel(400, picture.height() - 1);
    int other = 0;
    for (int y = picture.height() - 20; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            other += picture.pixel(x, y) != background ? 1 : 0;
    EXPECT_EQ(other, 0) << "the bottom of the editor's own content";
    // The strip under it is the window manager's resize handle of a window that can be resized.
    const Framed framed = FramedWindow(display, editor);
    EXPECT_EQ(framed.content.size(), QSize(815, 550));
    EXPECT_GT(framed.Below(), 1) << "a frame of a resizable window: border and handle";
}

TEST_F(WholeAreasRun, ThePreferencesKeepTheFrameOfAWindowOfFixedSizeAfterGliding)
{
    WritePreferences(home, "<key>ShowDebugMenu</key><true/>\n<key>CheckUpdatesAtStartup</key><false/>\n");
    ASSERT_TRUE(StartAndWait(program, display, QStringLiteral("Tolvane"))) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    display.Key(QStringLiteral("ctrl+comma"));
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("General")).isEmpty(); }, 15000))
        << program.Errors().toStdString();
    const QString window = display.WindowsNamed(QStringLiteral("General")).first();
    const int generalHeight = display.WindowSize(window).height();
    display.SettledScreenshot(QStringLiteral("whole-areas-preferences-general"));
    const Framed opened = FramedWindow(display, window);

    // The Debug button, third in the toolbar.
    display.Click(opened.content.topLeft() + QPoint(214, 31));
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("Debug")).isEmpty(); }, 15000));
    ASSERT_TRUE(SettlesAt(display, QStringLiteral("Debug"), 506));
    display.Screenshot(QStringLiteral("whole-areas-preferences-debug"));
    const Framed debug = FramedWindow(display, window);
    EXPECT_EQ(debug.content.height(), 506);
    EXPECT_EQ(debug.Below(), opened.Below()) << "no resize handle under the Debug page";

    display.Click(debug.content.topLeft() + QPoint(35, 31));
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("General")).isEmpty(); }, 15000));
    ASSERT_TRUE(SettlesAt(display, QStringLiteral("General"), generalHeight));
    display.Screenshot(QStringLiteral("whole-areas-preferences-general-again"));
    EXPECT_EQ(FramedWindow(display, window).Below(), opened.Below()) << "none after the way back either";
}

TEST_F(WholeAreasRun, TheUpdateWindowSaysWhenAVersionComesWithoutReleaseNotes)
{
    LocalHttpServer server;
    server.SetHandler([](const LocalHttpServer::Request& request) {
        if (request.PathAndQuery().startsWith("/versions.php?"))
            return LocalHttpServer::Page("<versions><tolvane><version>9.0.0</version>"
                                         "<macpath>https://example.org/Tolvane-9.tar.gz</macpath></tolvane></versions>");
        return LocalHttpServer::Page("<notices/>");
    });
    program.SetEnvironment(QStringLiteral("TOLVANE_SERVER_URL"), server.BaseUrl());
    // The check at launch finds the newer version.
    ASSERT_TRUE(StartAndWait(program, display, QStringLiteral("Update Available"))) << program.Errors().toStdString();
    const QString window = display.WindowsNamed(QStringLiteral("Update Available")).first();
    display.SettledScreenshot(QStringLiteral("whole-areas-update"));
    QImage picture;
    const QRect notes(104, 170, 426, 215);
    EXPECT_TRUE(WaitUntil([&] {
        picture = WindowPicture(display, window, QStringLiteral("whole-areas-update-window"));
        return DarkPixels(picture, notes) > 30;
    }, 10000)) << "a line of text in the release-notes box";
}

TEST_F(WholeAreasRun, TheAboutBoxKeepsTheMakersNameOnOneLine)
{
    WritePreferences(home, "<key>CheckUpdatesAtStartup</key><false/>\n");
    ASSERT_TRUE(StartAndWait(program, display, QStringLiteral("Tolvane"))) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    // Help > About Tolvane, the second item from the menu's end.
    QImage screen = display.SettledGrab();
    for (const char* key : {"alt+h", "Up", "Up"}) {
        display.Key(QLatin1String(key));
        screen = display.ChangedFrom(screen);
    }
    display.Key(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([&] { return !MessageBoxes(display).isEmpty(); }, 15000)) << program.Errors().toStdString();
    const QString about = MessageBoxes(display).first();
    display.SettledScreenshot(QStringLiteral("whole-areas-about"));
    const QImage picture = WindowPicture(display, about, QStringLiteral("whole-areas-about-window"));
    // Below the icon: the name, the version, the description and the notice's two lines; the
    // line with the years and the maker's name is wider than "All rights reserved.".
    const QList<QPair<int, int>> lines = TextLines(picture, 80);
    ASSERT_GE(lines.size(), 4);
    const auto width = [](const QPair<int, int>& line) { return line.second - line.first + 1; };
    EXPECT_GT(width(lines[lines.size() - 2]), width(lines.last()))
        << lines.size() << " lines; the last two " << width(lines[lines.size() - 2]) << " and " << width(lines.last())
        << " pixels wide";
}

TEST_F(WholeAreasRun, TheSetupAssistantsStepNamesAreOneSize)
{
    TempDir firstHome;
    ProgramRun first(display, firstHome, ProgramStart::First);
    ASSERT_TRUE(StartAndWait(first, display, QStringLiteral("Tolvane Setup"))) << first.Errors().toStdString();
    const QString window = display.WindowsNamed(QStringLiteral("Tolvane Setup")).first();
    display.SettledScreenshot(QStringLiteral("whole-areas-setup-introduction"));
    const QRect content = FramedWindow(display, window).content;
    ASSERT_EQ(content.size(), QSize(621, 418));

    // To the last step, where every step name is reached and shows in black: Continue twice,
    // Continue again and Agree on the sheet that asks.
    const QPoint forward = content.topLeft() + QPoint(552, 390);
    for (int step = 0; step < 2; ++step) {
        const QImage before = display.SettledGrab();
        display.Click(forward);
        display.ChangedFrom(before);
    }
    display.Click(forward);
    QStringList sheets;
    ASSERT_TRUE(WaitUntil([&] { return !(sheets = MessageBoxes(display)).isEmpty(); }, 15000));
    display.SettledGrab();
    QRect sheet(QPoint(), display.WindowSize(sheets.first()));
    sheet.moveCenter(content.center());
    display.Click(sheet.topLeft() + QPoint(437, 148));
    ASSERT_TRUE(WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 10000));
    display.SettledScreenshot(QStringLiteral("whole-areas-setup-additional"));
    const QImage picture = WindowPicture(display, window, QStringLiteral("whole-areas-setup-window"));
    ASSERT_EQ(picture.size(), QSize(621, 418));

    QFont font = GlobalMethods::SystemFont();
    font.setPixelSize(12);
    font.setBold(true);
    const struct {
        const char* name;
        int top;
    } steps[] = {{"Introduction", 60}, {"Release Notes", 85}, {"License Agreement", 110}, {"Additional", 135}};
    // Each name's ink spans what the name takes in the bold system font at 12 pixels.
    for (const auto& step : steps) {
        int left = picture.width();
        int right = -1;
        for (int y = step.top; y < step.top + 17; ++y)
            for (int x = 38; x < 181; ++x)
                if (qGray(picture.pixel(x, y)) < 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const int expected = QFontMetrics(font).boundingRect(QLatin1String(step.name)).width();
        EXPECT_NEAR(right - left + 1, expected, 3) << step.name;
    }
}
