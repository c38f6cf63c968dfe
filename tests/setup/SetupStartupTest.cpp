/*
 * Runs start-up with the setup assistant on the screen and checks how it ends when the user
 * finishes, gives up at the agreement sheet or closes the assistant. WindowWatcher objects play
 * the user: their timers fire in the event loops that run while the start-up call waits, so a test
 * creates them before that call. The expectations then read what the watchers gathered.
 */
#include "WindowWatcher.h"

#include "app/App.h"
#include "app/StartupEnvironment.h"
#include "app/Startup.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/SystemLog.h"
#include "setup/wndAgreementConfirm.h"
#include "setup/wndInitialSetup.h"
#include "app/AppServices.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A start-up of the program whose first-run assistant is the real window, on the screen.
class FirstStart : public ::testing::Test {
protected:
    // env is a member, so it is built before this body clears the hook; the death test keeps the
    // same order by hand.
    FirstStart() { ChangeServices<AppServices>([&](auto& services) { services.ShowSetupAssistant = {}; }); }

    StartupEnvironment env;
};

void Press(QMessageBox& box, const QString& caption)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == caption)
            button->click();
}

// The user walks the assistant: Continue on every step, the given answer on the agreement sheet.
struct SetupUser {
    explicit SetupUser(std::function<void(wndAgreementConfirm&)> onSheet)
        : assistants([this](wndInitialSetup& w) { Walk(w); }), sheets(std::move(onSheet))
    {
    }

    void Walk(wndInitialSetup& w)
    {
        stepsSeen.append(w.CurrentIndex());
        titles.append(w.windowTitle());
        visible = w.isVisible() && w.isModal();
        // With Agree, the clicks on 0, 1 and 2 each move on; the click on 2 returns after the
        // sheet is answered, so the index reads 3 and the loop ends. With Disagree and Quit,
        // bClosedForSure stops the walk at 2.
        while (!w.bClosedForSure && w.CurrentIndex() < 3 && stepsSeen.size() < 10) {
            const int before = w.CurrentIndex();
            w.btnForward()->click();
            // An unchanged index adds no entry to stepsSeen, so the limit of 10 alone would not
            // end the loop.
            if (w.bClosedForSure || w.CurrentIndex() == before)
                return;
            stepsSeen.append(w.CurrentIndex());
        }
        if (!w.bClosedForSure)
            w.btnForward()->click();
    }

    QList<int> stepsSeen;
    QStringList titles;
    bool visible = false;
    // Declared after the fields that Walk writes, so those exist before the timers start and
    // outlast the watchers.
    WindowWatcher<wndInitialSetup> assistants;
    WindowWatcher<wndAgreementConfirm> sheets;
};

}  // namespace

TEST_F(FirstStart, AWalkThroughEveryStepToDoneCompletesSetupAndStartUpGoesOn)
{
    SetupUser user([](wndAgreementConfirm& sheet) { sheet.btnAgree()->click(); });
    ASSERT_TRUE(Startup::StandardInitialize());
    EXPECT_EQ(user.assistants.shown, 1);
    EXPECT_EQ(user.sheets.shown, 1);
    EXPECT_EQ(user.stepsSeen, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(user.titles, QStringList{QStringLiteral("Tolvane Setup")});
    EXPECT_TRUE(user.visible);
    EXPECT_TRUE(Prefs::CompletedInitialSetup.Read());
    EXPECT_TRUE(Startup::ApplicationStartupHandled());
    EXPECT_TRUE(env.Messages().isEmpty());

    // The next start shows no assistant.
    Startup::Reset();
    CorePreferences::Unload();
    ASSERT_TRUE(Startup::StandardInitialize());
    // The count runs on across both starts, so a second assistant would make it 2.
    EXPECT_EQ(user.assistants.shown, 1);
}

TEST_F(FirstStart, DisagreeThenQuitEndsStartUpWithoutAMessage)
{
    SetupUser user([](wndAgreementConfirm& sheet) { sheet.btnDisagree()->click(); });
    int questions = 0;
    WindowWatcher<QMessageBox> quit([&questions](QMessageBox& box) {
        ++questions;
        Press(box, QStringLiteral("Quit"));
    });
    EXPECT_FALSE(Startup::StandardInitialize());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(user.stepsSeen, (QList<int>{0, 1, 2}));
    EXPECT_FALSE(Prefs::CompletedInitialSetup.Read());
    EXPECT_FALSE(Startup::ApplicationStartupHandled());
    EXPECT_TRUE(env.Messages().isEmpty());
}

// The whole program's start: the assistant given up ends it with the failure code and says
// nothing, neither in a message nor in the log.
TEST(FirstStartDeathTest, GivingSetupUpEndsTheProgramWithoutAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern matches empty error output only. The log is sent there too, so a log line fails
    // the test, and if Event_Open returned, the printed line and exit code 0 would both fail it.
    EXPECT_EXIT(
        {
            ChangeServices<PlatformServices>([&](auto& services) { services.LogToStandardError = true; });
            StartupEnvironment env;
            ChangeServices<AppServices>([&](auto& services) { services.ShowSetupAssistant = {}; });
            WindowWatcher<wndInitialSetup> assistants([](wndInitialSetup& w) { w.close(); });
            WindowWatcher<QMessageBox> quit([](QMessageBox& box) { Press(box, QStringLiteral("Quit")); });
            App()->Event_Open();
            std::fprintf(stderr, "start-up went on\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "^$");
}
