// The real program on a display of its own, crashed for real: an installation whose sleigh
// picture is damaged fails as the first game starts. The crash window that follows has no close
// box: the window manager's close button, Alt+F4 and a task bar's close request leave it on the
// screen, and the program ends only by its buttons or by quitting, with exit code 1.
#include "support/CloseRequests.h"
#include "support/ProgramCopy.h"
#include "windows/ProgramOnDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

const QString kTitleWindow = QStringLiteral("Tolvane");
const QString kCrashWindow = QStringLiteral("Tolvane has crashed!");
// The report form's name field and its Quit Now button, in the window's content.
const QRect kNameField(96, 108, 407, 22);
const QPoint kQuitNow(140, 469);
// Openbox's own theme: its close button stands at the right end of the title bar, above the
// content's top-right corner.
const QPoint kCloseButtonFromTopRight(-11, -12);

// The program's bundle, in the test's folder: the build's executable and its resources, but for
// a sleigh picture that holds no picture.
std::filesystem::path MakeBundleWithBrokenSleigh(const TempDir& folder)
{
    namespace fs = std::filesystem;
    const fs::path bundle = folder.Path() / "Tolvane";
    const fs::path executable = PlaceProgramIn(bundle);
    fs::create_directories(bundle / "Resources");
    for (const fs::directory_entry& entry : fs::directory_iterator(TOLVANE_SOURCE_DIR "/resources"))
        if (entry.path().filename() != "picSanta.png")
            fs::create_symlink(entry.path(), bundle / "Resources" / entry.path().filename());
    folder.WriteFile("Tolvane/Resources/picSanta.png", "no picture here");
    return executable;
}

int DarkPixelsIn(const QImage& screen, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (screen.rect().contains(x, y) && qGray(screen.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

class CrashWindowRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Up()) << "no private X display could be started";
        program.UseExecutable(QString::fromStdString(MakeBundleWithBrokenSleigh(bundleFolder).string()));
        ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
        ASSERT_TRUE(WaitForTitleWindow(display));
        // File > New Game: the game cannot place its sleigh.
        display.KeyInWindow(display.WindowsNamed(kTitleWindow).value(0), QStringLiteral("ctrl+n"));
        ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(kCrashWindow).isEmpty(); }, 30000))
            << program.Errors().toStdString();
        crashWindow = display.WindowsNamed(kCrashWindow).value(0);
        origin = ContentOrigin(display, crashWindow);
        // The headline is drawn.
        ASSERT_TRUE(WaitUntil([&] { return DarkPixelsIn(display.Grab(), Area({96, 14, 407, 17})) > 100; }, 10000));
    }

    QRect Area(const QRect& inContent) const { return inContent.translated(origin); }
    int InkInNameField() const { return DarkPixelsIn(display.Grab(), Area(kNameField)); }

    // Sends a close request by a road, then types into the form: once the letter shows, the
    // program has dealt with the request, which came first.
    void Try(const char* road, const std::function<void()>& request)
    {
        SCOPED_TRACE(road);
        const int inkBefore = InkInNameField();
        request();
        display.KeyInWindow(crashWindow, QStringLiteral("W"));
        EXPECT_TRUE(WaitUntil([&] { return InkInNameField() > inkBefore; }, 10000)) << "the form took the letter";
        EXPECT_TRUE(program.Running());
        EXPECT_EQ(display.WindowsNamed(kCrashWindow), QStringList{crashWindow});
        EXPECT_GT(DarkPixelsIn(display.Screenshot(QStringLiteral("crash-window-after-%1").arg(QLatin1String(road))),
                               Area({96, 14, 407, 17})),
                  100)
            << "the crash window is still drawn";
    }

    // The program's end: exit code 1, as after every crash.
    void ExpectEndsWithCodeOne()
    {
        EXPECT_FALSE(program.EndsCleanly(20000)) << program.Errors().toStdString();
        EXPECT_FALSE(program.Running());
        EXPECT_EQ(program.ExitCode(), 1);
    }

    PrivateDisplay display;
    TempDir home;
    TempDir bundleFolder;
    ProgramRun program{display, home};
    QString crashWindow;
    QPoint origin;
};

}  // namespace

TEST_F(CrashWindowRun, TheDesktopsCloseRequestsLeaveItOpenAndQuitNowEndsTheProgram)
{
    Try("title-bar", [&] { display.Click(origin + QPoint(523, 0) + kCloseButtonFromTopRight); });
    Try("alt-f4", [&] { display.KeyInWindow(crashWindow, QStringLiteral("alt+F4")); });
    Try("task-bar", [&] { EXPECT_TRUE(CloseRequests::AskWindowManager(display.Name(), crashWindow.toULong())); });
    // The game window behind it takes nothing while the crash window is up.
    const QStringList behind = FullScreenWindows(display);
    ASSERT_FALSE(behind.isEmpty());
    Try("window-behind", [&] { EXPECT_TRUE(CloseRequests::AskWindowManager(display.Name(), behind.first().toULong())); });

    display.Click(origin + kQuitNow);
    ExpectEndsWithCodeOne();
}

TEST_F(CrashWindowRun, QuittingFromTheMenuEndsTheProgramWithCodeOne)
{
    display.KeyInWindow(crashWindow, QStringLiteral("ctrl+q"));
    ExpectEndsWithCodeOne();
}
