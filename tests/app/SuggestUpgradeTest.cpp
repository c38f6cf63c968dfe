/*
 * Tests the warning for an old system version through whole start-ups and on the window by itself.
 * The version comes from a replaced SystemVersion service, and a WarningWatcher made before the
 * start answers the window while StandardInitialize is still running. The tests then compare how
 * often it came with the stored ShowUnsupportedWarning setting, which a second start must follow.
 * The last test lets the Quit button end a child process.
 */
#include "StartupEnvironment.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "app/Startup.h"
#include "app/wndSuggestUpgrade.h"
#include "common/CommonServices.h"
#include "common/GlobalMethods.h"
#include "controls/ApplicationIconCanvas.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Still brings the warning, while 0x1060 in the table below does not.
constexpr std::int32_t kLeopard = 0x1058;

// Acts on the warning as soon as it is up; counts how often it came.
class WarningWatcher {
public:
    explicit WarningWatcher(std::function<void(wndSuggestUpgrade&)> act) : act_(std::move(act))
    {
        // The window is answered from inside the running start-up, where the test has no turn, so
        // a timer looks for it every 10 ms whenever events are processed.
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* warning = qobject_cast<wndSuggestUpgrade*>(window);
                if (warning && warning->isVisible() && warning != seen_) {
                    // Remembered before act_ runs, so that a later tick, or one during the answer,
                    // does not count the same window again.
                    seen_ = warning;
                    ++shown;
                    act_(*warning);
                }
            }
        });
        timer_.start();
    }
    int shown = 0;

private:
    std::function<void(wndSuggestUpgrade&)> act_;
    QTimer timer_;
    // Becomes null when the window is deleted, so the warning of the next start is not taken for
    // one already seen, even at the same address.
    QPointer<wndSuggestUpgrade> seen_;
};

// One start of the program up to the end of the main start-up step.
bool StartAgain()
{
    Startup::Reset();
    // Drops the settings in memory, so the next start has to read what the last one stored.
    CorePreferences::Unload();
    return Startup::StandardInitialize();
}

}  // namespace

TEST(SuggestUpgrade, ContinueWithTheBoxLeftUncheckedTurnsTheWarningOff)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = [] { return kLeopard; }; });
    // This is the button labelled "Continue..."; the box is left as it comes up, unchecked.
    WarningWatcher watcher([](wndSuggestUpgrade& w) { w.btnSubmitReport()->click(); });
    ASSERT_TRUE(Startup::StandardInitialize());
    EXPECT_EQ(watcher.shown, 1);
    EXPECT_FALSE(Prefs::ShowUnsupportedWarning.Read());
    EXPECT_TRUE(Startup::ApplicationStartupHandled());
    ASSERT_TRUE(StartAgain());
    // The count stays at 1: the second start found the setting off.
    EXPECT_EQ(watcher.shown, 1);
}

TEST(SuggestUpgrade, ContinueWithTheBoxCheckedKeepsTheWarning)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = [] { return kLeopard; }; });
    WarningWatcher watcher([](wndSuggestUpgrade& w) {
        w.chkTigerWarning()->setChecked(true);
        w.btnSubmitReport()->click();
    });
    ASSERT_TRUE(Startup::StandardInitialize());
    EXPECT_TRUE(Prefs::ShowUnsupportedWarning.Read());
    ASSERT_TRUE(StartAgain());
    EXPECT_EQ(watcher.shown, 2);
}

TEST(SuggestUpgrade, ClosingFromTheFileMenuStoresTheBoxToo)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = [] { return kLeopard; }; });
    WarningWatcher watcher([](wndSuggestUpgrade& w) { w.FileClose_Action(); });
    // Closing the window this way lets start-up go on, as the Continue button does.
    ASSERT_TRUE(Startup::StandardInitialize());
    EXPECT_EQ(watcher.shown, 1);
    EXPECT_FALSE(Prefs::ShowUnsupportedWarning.Read());
}

TEST(SuggestUpgrade, ShownOnlyOnAnOldSystemWithTheSettingOn)
{
    const struct {
        std::int32_t version;
        bool settingOn;
        // The warning needs both an old version and the setting: 0x1058 brings it once with the
        // setting on and not at all with it off, while 0x1060 brings none either way.
        int shown;
    } cases[] = {{0x1058, true, 1}, {0x1060, true, 0}, {0x1099, true, 0}, {0x1058, false, 0}, {0x1060, false, 0}};
    for (const auto& c : cases) {
        StartupEnvironment env;
        env.Prefs().WriteUserFile(PreferenceFolders::PlistWith(
            QByteArray("<key>CompletedInitialSetup</key><true/><key>ShowUnsupportedWarning</key>") +
            (c.settingOn ? "<true/>" : "<false/>")));
        ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = [&c] { return c.version; }; });
        WarningWatcher watcher([](wndSuggestUpgrade& w) { w.btnSubmitReport()->click(); });
        ASSERT_TRUE(Startup::StandardInitialize());
        EXPECT_EQ(watcher.shown, c.shown) << std::hex << c.version << " " << c.settingOn;
    }
}

TEST(SuggestUpgrade, ReturnAndEscapePressNeitherButton)
{
    StartupEnvironment env;
    CorePreferences::Load();
    wndSuggestUpgrade window;
    window.Constructor();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // With the focus on a button, Return or Enter would press it if it took them as a default
    // button does.
    window.btnSubmitReport()->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(&window, key);
    // Lets a close that was only queued take effect before the window is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.bClosedForSure);
}

TEST(SuggestUpgrade, TheWindowIsLaidOutAsDesigned)
{
    wndSuggestUpgrade window;
    window.Constructor();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Unsupported Operating System"));
    EXPECT_EQ(window.size(), QSize(458, 186));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.CloseBox);
    EXPECT_FALSE(window.Resizeable);
    EXPECT_EQ(window.Frame, WindowZRQ::MovableModalFrame);
    EXPECT_EQ(window.cvsAppIcon()->geometry(), QRect(20, 14, 64, 64));
    EXPECT_EQ(window.lblBigBoldInfo()->geometry(), QRect(96, 14, 346, 34));
    EXPECT_TRUE(window.lblBigBoldInfo()->font().bold());
    EXPECT_EQ(window.lblBigBoldInfo()->text(),
              QStringLiteral("This application is not supported on this version of your operating system."));
    EXPECT_EQ(window.lblSmallInfo()->geometry(), QRect(96, 54, 346, 42));
    EXPECT_EQ(window.lblSmallInfo()->text(),
              QStringLiteral("Please check the system requirements. Launch will continue; however, keep in mind, some "
                             "features may simply not work or cause the program to become unstable."));
    EXPECT_EQ(window.chkTigerWarning()->geometry(), QRect(96, 108, 346, 18));
    EXPECT_EQ(window.chkTigerWarning()->text(), QStringLiteral("Continue to show this warning"));
    EXPECT_FALSE(window.chkTigerWarning()->isChecked());
    EXPECT_EQ(window.btnQuit()->geometry(), QRect(96, 146, 69, 20));
    EXPECT_EQ(window.btnQuit()->text(), QStringLiteral("Quit"));
    EXPECT_EQ(window.btnSubmitReport()->geometry(), QRect(333, 146, 105, 20));
    EXPECT_EQ(window.btnSubmitReport()->text(), QStringLiteral("Continue..."));
    for (QPushButton* button : {window.btnQuit(), window.btnSubmitReport()}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST(SuggestUpgradeDeathTest, QuitEndsTheProcessWithCodeZeroAtOnce)
{
    // Runs the child as a new start of the test program rather than only a fork, which copies just
    // the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text must reach stderr, which is what gets matched, to prove that the warning came up
    // before the exit. If Quit returned, start-up would go on and end with code 3, which fails the
    // test.
    EXPECT_EXIT(
        {
            StartupEnvironment env;
            env.CompleteInitialSetup();
            ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = [] { return kLeopard; }; });
            WarningWatcher watcher([](wndSuggestUpgrade& w) {
                std::fprintf(stderr, "warning up\n");
                w.btnQuit()->click();
            });
            Startup::StandardInitialize();
            std::fprintf(stderr, "start-up went on\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "warning up");
}
