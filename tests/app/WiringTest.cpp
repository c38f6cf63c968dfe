/*
 * Checks how the layers of the program are joined through service structs that are shared by the
 * whole process. Wiring fills the structs, and code in the lower layers reads them through
 * Installed() instead of naming the application or its windows. The tests follow that path from
 * both ends: they look at what is installed, then call a maker, a message function or a menu
 * action and see where it arrives. As the structs outlive a test, the fixture resets them before
 * and after each one. A test that needs the window makers or the speech engine has to install them
 * itself.
 */
#include "app/App.h"
#include "app/AppServices.h"
#include "app/Wiring.h"
#include "bugreport/ReportServices.h"
#include "common/CommonServices.h"
#include "common/GlobalMethods.h"
#include "controls/ControlServices.h"
#include "controls/Speech.h"
#include "dialogs/WindowServices.h"
#include "dialogs/wndMsgBox.h"
#include "files/FileServices.h"
#include "game/GameServices.h"
#include "gl/GlServices.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/MenuItem.h"
#include "platform/PlatformServices.h"
#include "platform/RunningApplication.h"
#include "platform/WindowList.h"
#include "sprites/SpriteServices.h"
#include "support/ChangeServices.h"
#include "support/LogCapture.h"
#include "windowing/WindowingServices.h"
#include "windows/wndGame.h"
#include "windows/wndNewHighScore.h"

#include <QAction>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every test starts and ends with the services a test program starts with.
class ProgramWiring : public ::testing::Test {
protected:
    // The reset here covers whatever an earlier test in the same process left behind, and the one
    // in TearDown spares the tests that follow.
    void SetUp() override { Wiring::ResetForTests(); }
    void TearDown() override { Wiring::ResetForTests(); }

    // What the speech engine handed to the wiring heard.
    QStringList spoken;
    // The function returned holds the address of this fixture, so it must not be called once the
    // fixture is destroyed. TearDown runs before that, and its reset leaves ControlServices
    // without a Speak function, as the reset test below checks.
    Wiring::SpeechEngine Engine()
    {
        return [this](const QString& text, bool) { spoken.append(text); };
    }
};

// The windows' members are installed; everything the system answers itself is left empty.
TEST_F(ProgramWiring, TheProgramsWiringGivesEveryLayerItsServices)
{
    Wiring::Install(*App(), Engine());
    // This is a copy taken after Install. Taken earlier, it would still show the services from
    // before the call.
    const PlatformServices platform = PlatformServices::Installed();
    EXPECT_EQ(platform.Application, App());
    EXPECT_EQ(RunningApplication::Current(), App());
    EXPECT_TRUE(platform.MenuCommand);
    EXPECT_EQ(platform.ProgramClock, nullptr);
    EXPECT_EQ(platform.Messages, nullptr);
    EXPECT_FALSE(platform.OpenUrl);
    EXPECT_FALSE(platform.LogSink);
    EXPECT_TRUE(platform.LogToStandardError);
    EXPECT_FALSE(platform.PlaySound);
    EXPECT_EQ(GlServices::Installed().Gl, nullptr);
    const CommonServices common = CommonServices::Installed();
    EXPECT_TRUE(common.ShowMessage);
    EXPECT_TRUE(common.PrepareQuit);
    EXPECT_FALSE(common.SystemVersion);
    EXPECT_FALSE(WindowingServices::Installed().Screens.has_value());
    EXPECT_EQ(FileServices::Installed().Panels, nullptr);
    EXPECT_FALSE(SpriteServices::Installed().MouseDown);
    EXPECT_TRUE(GameServices::Installed().MakeHighScoreEntry);
    const WindowServices windows = WindowServices::Installed();
    EXPECT_TRUE(windows.MakePreferencesWindow);
    EXPECT_TRUE(windows.StartUpdateCheck);
    const ReportServices reports = ReportServices::Installed();
    EXPECT_TRUE(reports.ShowReport);
    EXPECT_NE(reports.FormActions, nullptr);
    EXPECT_TRUE(reports.MakeProfile);
    EXPECT_FALSE(reports.NetworkCheck);
    EXPECT_FALSE(reports.ReportsFolder.has_value());
    EXPECT_TRUE(AppServices::Installed().MakeGameWindow);
    EXPECT_FALSE(AppServices::Installed().BootVolume);

    // A filled service alone would not prove that speech arrives, so this sends one text through
    // the public call. The list must then hold exactly that text, which also rules out a second
    // delivery.
    Speech::Speak(QStringLiteral("Level 2"), false);
    EXPECT_EQ(spoken, QStringList{QStringLiteral("Level 2")}) << "speech goes to the engine main hands over";
}

// The makers the wiring installs make the program's own windows, built and still hidden.
TEST_F(ProgramWiring, TheInstalledMakersMakeTheProgramsWindows)
{
    // Only the window makers are added here. The application's own services are already in place
    // from the reset in SetUp.
    Wiring::InstallWindowServices();
    std::unique_ptr<HighScoreEntry> entry(GameServices::Installed().MakeHighScoreEntry());
    ASSERT_NE(entry, nullptr);
    // The maker hands out the type that the game layer knows, so only the cast shows which window
    // stands behind it. A null result stops the test before the pointer is used.
    auto* dialog = dynamic_cast<wndNewHighScore*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    std::unique_ptr<GameDocumentWindow> document(AppServices::Installed().MakeGameWindow());
    ASSERT_NE(document, nullptr);
    auto* game = dynamic_cast<wndGame*>(document.get());
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isVisible());
}

// A message goes to the program's own message window, and a chosen menu item to the
// application's handler of its name.
TEST_F(ProgramWiring, TheApplicationsServicesReachItsWindowsAndItsMenuHandlers)
{
    // No Install is needed first, because the reset keeps the application's message service. The
    // call returns while its window is still open, which is what lets the next line find it.
    GlobalMethods::MsgBoxZRQ(QStringLiteral("Saved\n\nThe level set was saved."), false, false);
    // A QPointer turns null if the window is destroyed while the wait below processes events, so
    // the delete cannot hit a dead object. The delete itself matters to the last test of this
    // fixture, which expects that no message window is open.
    QPointer<wndMsgBox> box = WindowList::FirstOpenOf<wndMsgBox>();
    ASSERT_NE(box, nullptr) << "a message window is open";
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box.data()));
    delete box.data();

    int handled = 0;
    // The handler counts its calls and reports the command as handled. With one trigger the count
    // must be exactly 1, so a command delivered twice fails as well as one that is lost.
    App()->AddMenuHandler(QStringLiteral("WiringProbe"), [&handled](int) { return ++handled > 0; });
    MenuItem item;
    item.Name = QStringLiteral("WiringProbe");
    item.SetEnabled(true);
    item.Action()->trigger();
    EXPECT_EQ(handled, 1);
    // The handler's count goes with this test.
    App()->AddMenuHandler(QStringLiteral("WiringProbe"), [](int) { return false; });
}

// What a test puts in place goes again at the one reset; the application's own services stay.
TEST_F(ProgramWiring, TheResetForTestsKeepsOnlyTheApplicationsServices)
{
    // The full installation comes first so that the reset has window makers, a report window and a
    // speech engine to take away.
    Wiring::Install(*App(), Engine());
    ManualClock clock;
    // The values set from here on differ from those expected after the reset: logging false
    // against true, a menu bar height of 22 against 0, a time limit of 5 against 0. A field the
    // reset missed would therefore show.
    ChangeServices<PlatformServices>([&](auto& services) {
        services.ProgramClock = &clock;
        services.LogToStandardError = false;
        services.OpenUrl = [](const QString&) { return true; };
    });
    ChangeServices<WindowingServices>([](auto& services) { services.MenuBarHeight = 22; });
    ChangeServices<SpriteServices>([](auto& services) { services.MouseDown = [] { return true; }; });
    ChangeServices<ReportServices>([](auto& services) { services.SubmissionTimeLimit = 5; });
    // The reset has to run inside the test, not just in TearDown: the installed clock is a local
    // object and is gone by then.
    Wiring::ResetForTests();

    const PlatformServices platform = PlatformServices::Installed();
    EXPECT_EQ(platform.Application, App());
    EXPECT_TRUE(platform.MenuCommand);
    // Current() returns a reference, so there is no null to look for. Comparing addresses, both as
    // Clock pointers, shows that the local clock is no longer the one in use.
    EXPECT_NE(&Clock::Current(), static_cast<Clock*>(&clock));
    EXPECT_TRUE(platform.LogToStandardError);
    EXPECT_FALSE(platform.OpenUrl);
    EXPECT_TRUE(CommonServices::Installed().ShowMessage);
    EXPECT_EQ(WindowingServices::Installed().MenuBarHeight, 0);
    EXPECT_FALSE(SpriteServices::Installed().MouseDown);
    EXPECT_EQ(ReportServices::Installed().SubmissionTimeLimit, 0);
    EXPECT_FALSE(ReportServices::Installed().ShowReport);
    EXPECT_FALSE(GameServices::Installed().MakeHighScoreEntry);
    EXPECT_FALSE(WindowServices::Installed().MakePreferencesWindow);
    EXPECT_FALSE(AppServices::Installed().MakeGameWindow);
    EXPECT_FALSE(ControlServices::Installed().Speak);
}

// Once the application object has begun to go, the layers below neither reach it nor open
// message windows: a message is logged.
TEST_F(ProgramWiring, WhenTheApplicationGoesNothingBelowReachesIt)
{
    Wiring::RemoveApplication();
    EXPECT_EQ(RunningApplication::Current(), nullptr);
    // The capture must exist before the message is sent, since the log is the only place where its
    // text is expected.
    LogCapture log;
    GlobalMethods::MsgBoxZRQ(QStringLiteral("Gone\n\nNobody shows this."), false, false);
    EXPECT_EQ(WindowList::FirstOpenOf<wndMsgBox>(), nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("Nobody shows this.")));
    // Puts the application back within the same process and shows that its removal can be undone.
    Wiring::InstallApplicationServices(*App());
    EXPECT_EQ(RunningApplication::Current(), App());
}

}  // namespace
