// The real program started for the first time on a display of its own: the setup assistant
// comes before the title window, and the user walks it as a person would, with clicks.
#include "windows/ProgramOnDisplay.h"

#include "platform/PropertyListFile.h"
#include "setup/SetupBackdrop.h"
#include "support/CloseRequests.h"
#include "support/ProgramEnvironment.h"

#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kSetupTitle = QStringLiteral("Tolvane Setup");

// The assistant's content area on the screen, found by its bevel line: 420 points of the
// bevel colour at (180, 36) of the content. (The window manager's frame makes the window
// system's own answer unreliable.) Empty when the screen shows none.
QRect AssistantOnScreen(const QImage& screen)
{
    const QRgb bevel = QColor(0x868686).rgb();
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0;
        for (int x = 0; x < screen.width(); ++x) {
            run = (screen.pixel(x, y) | 0xFF000000) == bevel ? run + 1 : 0;
            if (run == 420)
                return QRect(x - 419 - 180, y - 36, 621, 418);
        }
    }
    return QRect();
}

bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

int DarkPixels(const QImage& screen, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (screen.rect().contains(x, y) && qGray(screen.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

class FirstStartRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Up()) << display.Problem().toStdString();
    }

    // The assistant's window once it shows, and where its content lies.
    bool WaitForAssistant()
    {
        if (!WaitUntil([&] { return program.Running() && !display.WindowsNamed(kSetupTitle).isEmpty(); }, kProgramStartLimitMs))
            return false;
        assistant = display.WindowsNamed(kSetupTitle).value(0);
        return WaitUntil([&] { return !(content = AssistantOnScreen(display.Grab())).isEmpty(); }, 10000);
    }

    QColor PixelAt(const QImage& screen, QPoint inContent) const
    {
        return QColor(screen.pixel(content.topLeft() + inContent));
    }

    // Presses Continue (Done on the last step) and photographs what follows.
    QImage PressForward(const QString& screenshot)
    {
        const QImage before = display.SettledGrab();
        display.Click(content.topLeft() + QPoint(552, 390));
        display.ChangedFrom(before);
        return display.SettledScreenshot(screenshot);
    }

    PrivateDisplay display;
    TempDir home;
    ProgramRun program{display, home, ProgramStart::First};
    QString assistant;
    QRect content;
};

}  // namespace

TEST_F(FirstStartRun, TheAssistantComesFirstAndItsDoneLeadsToTheTitleWindow)
{
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitForAssistant()) << program.Errors().toStdString();
    const QImage introduction = display.Screenshot(QStringLiteral("setup-1-introduction"));
    EXPECT_FALSE(TitleWindowShown(introduction));
    EXPECT_TRUE(FullScreenWindows(display).isEmpty());
    // The painted face, the panel and its bevel, and the faded icon on the left.
    EXPECT_TRUE(Near(PixelAt(introduction, {5, 5}), SetupBackdrop::kFaceColor));
    EXPECT_TRUE(Near(PixelAt(introduction, {590, 40}), SetupBackdrop::kPanelColor));
    EXPECT_TRUE(Near(PixelAt(introduction, {180, 200}), QColor(0x868686)));
    int watermark = 0;
    for (int y = 200; y < 380; y += 3)
        for (int x = 0; x < 20; x += 3)
            watermark += !Near(PixelAt(introduction, {x, y}), SetupBackdrop::kFaceColor);
    EXPECT_GT(watermark, 100);

    const QImage releaseNotes = PressForward(QStringLiteral("setup-2-release-notes"));
    const QImage agreement = PressForward(QStringLiteral("setup-3-license-agreement"));
    // The release notes lie over the panel with their own page colour; the agreement is white.
    EXPECT_TRUE(Near(PixelAt(releaseNotes, {560, 45}), QColor(0xf2, 0xf5, 0xfa)));
    EXPECT_TRUE(Near(PixelAt(agreement, {560, 45}), Qt::white));
    // The step icons follow: the row of the step shown changes.
    EXPECT_NE(PixelAt(introduction, {28, 93}), PixelAt(releaseNotes, {28, 93}));
    EXPECT_NE(PixelAt(releaseNotes, {28, 118}), PixelAt(agreement, {28, 118}));

    // Continue asks for consent on a sheet over the assistant.
    display.Click(content.topLeft() + QPoint(552, 390));
    QStringList sheets;
    ASSERT_TRUE(WaitUntil([&] { return !(sheets = MessageBoxes(display)).isEmpty(); }, 15000));
    display.SettledGrab();
    // The sheet stands in the middle of the assistant.
    ASSERT_EQ(display.WindowSize(sheets.first()), QSize(505, 178));
    QRect sheet(QPoint(), QSize(505, 178));
    sheet.moveCenter(content.center());
    const QImage asked = display.Screenshot(QStringLiteral("setup-4-agreement-sheet"));
    EXPECT_TRUE(content.contains(sheet.center()));
    display.Click(sheet.topLeft() + QPoint(437, 148));  // Agree
    ASSERT_TRUE(WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 10000));
    const QImage additional = display.SettledScreenshot(QStringLiteral("setup-5-additional"));
    EXPECT_NE(PixelAt(agreement, {28, 143}), PixelAt(additional, {28, 143}));

    PressForward(QStringLiteral("setup-6-done"));
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    EXPECT_TRUE(display.WindowsNamed(kSetupTitle).isEmpty());
    display.Screenshot(QStringLiteral("setup-7-title-window"));
    ClickExit(display);
    ASSERT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
    const PropertyListFile::ReadResult stored = PropertyListFile::Read(
        QString::fromStdString((home.Path() / "config/Pelmar Software/Tolvane/com.pelmar.tolvane.plist").string()));
    ASSERT_EQ(stored.status, PropertyListFile::ReadResult::Status::Read);
    EXPECT_TRUE(stored.parsed.value.ValueFor(QStringLiteral("CompletedInitialSetup")).XML().contains("true"));
}

TEST_F(FirstStartRun, ClosingTheAssistantAndQuittingEndsTheProgramWithoutATitleWindow)
{
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitForAssistant()) << program.Errors().toStdString();
    // File > Close.
    display.KeyInWindow(assistant, QStringLiteral("ctrl+w"));
    QStringList questions;
    ASSERT_TRUE(WaitUntil([&] { return !(questions = MessageBoxes(display)).isEmpty(); }, 15000));
    display.SettledScreenshot(QStringLiteral("setup-quit-question"));
    // Escape answers with the question's cancel button, Quit.
    display.Key(QStringLiteral("Escape"));
    // Start-up fails without a message of its own: the program ends with the failure code.
    EXPECT_FALSE(program.EndsCleanly(20000));
    EXPECT_FALSE(program.Running());
    EXPECT_FALSE(TitleWindowShown(display.Grab()));
    EXPECT_FALSE(program.Errors().contains(QStringLiteral("SHOWN"))) << program.Errors().toStdString();
}

// The quit question asked by File > Quit: Resume Setup brings the user back to the step the
// question came from, each time, and the assistant answers its buttons again.
TEST_F(FirstStartRun, ResumeSetupAfterQuitFromTheMenuStaysOnTheStepEachTime)
{
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitForAssistant()) << program.Errors().toStdString();
    const QColor releaseNotesPage(0xf2, 0xf5, 0xfa);
    const auto pageShows = [&](const QColor& colour) {
        return WaitUntil([&] { return Near(PixelAt(display.Grab(), {560, 45}), colour); }, 10000);
    };
    display.Click(content.topLeft() + QPoint(552, 390));  // Continue
    ASSERT_TRUE(pageShows(releaseNotesPage));
    const QImage before = display.Grab();

    for (int quit = 1; quit <= 2; ++quit) {
        SCOPED_TRACE(quit);
        display.KeyInWindow(assistant, QStringLiteral("ctrl+q"));
        QStringList questions;
        ASSERT_TRUE(WaitUntil([&] { return !(questions = MessageBoxes(display)).isEmpty(); }, 15000));
        ASSERT_EQ(questions.size(), 1);
        display.Screenshot(QStringLiteral("setup-quit-from-menu-question-%1").arg(quit));
        // Return presses the question's default button, Resume Setup.
        display.KeyInWindow(questions.first(), QStringLiteral("Return"));
        ASSERT_TRUE(WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 10000));
        ASSERT_TRUE(program.Running()) << program.Errors().toStdString();
    }
    const QImage resumed = display.Screenshot(QStringLiteral("setup-quit-from-menu-resumed"));
    EXPECT_TRUE(Near(PixelAt(resumed, {560, 45}), releaseNotesPage));
    for (const int row : {93, 118, 143})
        EXPECT_EQ(PixelAt(resumed, {28, row}), PixelAt(before, {28, row})) << "the step icons, row at " << row;

    // Nothing stands between the user and the assistant: Continue goes on to the agreement.
    display.Click(content.topLeft() + QPoint(552, 390));
    EXPECT_TRUE(pageShows(Qt::white)) << "the License Agreement step";
    EXPECT_TRUE(MessageBoxes(display).isEmpty());
    EXPECT_TRUE(program.Running());
}

// The agreement sheet has no close box: the window manager's close button, Alt+F4 and a task
// bar's close request leave it where it is, and it goes by its own buttons.
TEST_F(FirstStartRun, TheAgreementSheetStaysThroughTheDesktopsCloseRequests)
{
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitForAssistant()) << program.Errors().toStdString();
    const auto pageShows = [&](const QColor& colour) {
        return WaitUntil([&] { return Near(PixelAt(display.Grab(), {560, 45}), colour); }, 10000);
    };
    display.Click(content.topLeft() + QPoint(552, 390));
    ASSERT_TRUE(pageShows(QColor(0xf2, 0xf5, 0xfa)));
    display.Click(content.topLeft() + QPoint(552, 390));
    ASSERT_TRUE(pageShows(Qt::white));
    const QImage agreement = display.Grab();
    display.Click(content.topLeft() + QPoint(552, 390));
    QStringList boxes;
    ASSERT_TRUE(WaitUntil([&] { return !(boxes = MessageBoxes(display)).isEmpty(); }, 15000));
    const QString sheet = boxes.first();
    ASSERT_EQ(display.WindowSize(sheet), QSize(505, 178));
    const QPoint origin = ContentOrigin(display, sheet);
    const QRect buttons(origin + QPoint(20, 138), QSize(465, 20));
    // Its bold first line is drawn.
    ASSERT_TRUE(WaitUntil([&] { return DarkPixels(display.Grab(), QRect(origin + QPoint(20, 22), QSize(465, 17))) > 100; },
                          10000));

    const struct {
        const char* road;
        std::function<void()> request;
    } roads[] = {
        {"title-bar", [&] { display.Click(origin + QPoint(505 - 11, -12)); }},
        {"alt-f4", [&] { display.KeyInWindow(sheet, QStringLiteral("alt+F4")); }},
        {"task-bar", [&] { EXPECT_TRUE(CloseRequests::AskWindowManager(display.Name(), sheet.toULong())); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        const QImage before = display.Grab();
        r.request();
        // Tab moves the focus to the next button: once that shows, the request came and went.
        display.KeyInWindow(sheet, QStringLiteral("Tab"));
        EXPECT_TRUE(WaitUntil([&] { return ChangedShare(display.Grab(), before, buttons) > 0.0; }, 10000));
        EXPECT_EQ(MessageBoxes(display), QStringList{sheet});
        EXPECT_EQ(display.WindowSize(sheet), QSize(505, 178));
    }
    display.Screenshot(QStringLiteral("setup-agreement-sheet-after-close-requests"));

    display.Click(origin + QPoint(437, 148));  // Agree
    ASSERT_TRUE(WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(display.Grab(), {28, 143}) != PixelAt(agreement, {28, 143}); }, 10000))
        << "the Additional step";
    EXPECT_TRUE(program.Running());
}
