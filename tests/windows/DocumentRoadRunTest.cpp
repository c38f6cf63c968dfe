// The real program on a display of its own, given level-set files from outside: a second
// launch with a file while it runs hands the file over, and the game of that file plays; files
// that give no levels (named on the command line or handed over by a second launch) are
// refused with a message, and the title window stays in front, with no game window left.
#include "ProgramOnDisplay.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class DocumentRoadRun : public ProgramOnDisplayTest {
protected:
    // Answers every message that comes, until none has come for a while; how many came.
    int AnswerEveryMessage(const QString& screenshotPrefix)
    {
        int answered = 0;
        while (AnswerMessage(display, screenshotPrefix + QString::number(answered + 1), answered == 0 ? 20000 : 3000))
            ++answered;
        return answered;
    }

    // The title window is what the screen shows, and only the title window is left.
    void ExpectTheTitleWindowAlone(const QString& screenshotName)
    {
        EXPECT_TRUE(WaitUntil([&] { return TitleWindowShown(display.Screenshot(screenshotName)); }, 10000))
            << "the title window in front; " << program.Errors().toStdString();
        EXPECT_EQ(FullScreenWindows(display).size(), 1) << "no game window is left";
        EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
    }
};

}  // namespace

TEST_F(DocumentRoadRun, ASecondLaunchWithAFileHandsItOverAndItsGamePlays)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    EXPECT_EQ(program.LaunchAgain({LevelFixture("quick-fail.dvx")}), 0) << program.Errors().toStdString();
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("second-launch-announcement"))) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForBanner(display)) << "the file's first level title on the stage; " << program.Errors().toStdString();
    display.Screenshot(QStringLiteral("second-launch-game"));
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
    // Escape ends the game without a word (nothing scored): the title window is back.
    EXPECT_TRUE(WaitUntil([&] {
        if (FullScreenWindows(display).size() == 1)
            return true;
        display.Hold(QStringLiteral("Escape"), 200);
        return false;
    }, 15000));
    ASSERT_NO_FATAL_FAILURE(ExpectTheTitleWindowAlone(QStringLiteral("second-launch-after-game")));
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}

TEST_F(DocumentRoadRun, FilesWithoutLevelsLeaveTheTitleWindowInFront)
{
    ASSERT_TRUE(StartProgram(program, display, {LevelFixture("empty.dvx")})) << program.Errors().toStdString();
    EXPECT_GE(AnswerEveryMessage(QStringLiteral("no-levels-command-line-")), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheTitleWindowAlone(QStringLiteral("no-levels-command-line-after")));

    EXPECT_EQ(program.LaunchAgain({LevelFixture("binary.dvx")}), 0) << program.Errors().toStdString();
    EXPECT_GE(AnswerEveryMessage(QStringLiteral("no-levels-second-launch-")), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheTitleWindowAlone(QStringLiteral("no-levels-second-launch-after")));
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}
