// The real program on a display of its own, played to each end that the rules of the game
// bring: a level failed, the lives run out, the last level passed. Each time the closing
// message is answered with its OK button, the name dialog follows for the score, the name goes
// into the list, and after Exit the score is in the preference file. Each game comes by
// another road: a file named on the command line, File > Load Alternative Levels, and
// File > New Game.
#include "ProgramOnDisplay.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class GameEndingRun : public ProgramOnDisplayTest {
protected:
    // The game's first level shows its title over the stage, which the map fills.
    void ExpectThePlayingGame(const QString& screenshotName)
    {
        ASSERT_TRUE(WaitForBanner(display)) << "the game's first level title on the stage; "
                                            << program.Errors().toStdString();
        const QImage shown = display.Screenshot(screenshotName);
        EXPECT_FALSE(TitleWindowShown(shown));
    }

    // The end of a game: its closing message answered, the name entered and listed, then
    // Exit and the score in the preference file.
    void FinishWithTheName(const QString& prefix, const QString& name, qint64 minimumScore)
    {
        ASSERT_TRUE(AnswerMessage(display, prefix + QStringLiteral("-closing-message"))) << program.Errors().toStdString();
        ASSERT_TRUE(program.Running()) << "the program lives on after the closing message; "
                                       << program.Errors().toStdString();
        EXPECT_EQ(FullScreenWindows(display).size(), 1) << "only the title window is left";
        ASSERT_TRUE(EnterHighScoreName(display, name, prefix)) << program.Errors().toStdString();
        ClickExit(display);
        ASSERT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
        EXPECT_FALSE(program.Errors().contains(QStringLiteral("ERROR: AddressSanitizer"))) << program.Errors().toStdString();
        const QList<ProgramRun::StoredScore> table = program.StoredHighScores();
        ASSERT_EQ(table.size(), 1);
        EXPECT_EQ(table.first().name, name);
        EXPECT_GE(table.first().score, minimumScore);
    }
};

}  // namespace

// The first level skipped with R (1000 points), the second ends below the goal 50 frames after
// its title has gone.
TEST_F(GameEndingRun, ALevelFailedInAGameOpenedFromTheCommandLine)
{
    ASSERT_TRUE(StartProgram(program, display, {LevelFixture("quick-fail.dvx")})) << program.Errors().toStdString();
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("level-failed-announcement"))) << program.Errors().toStdString();
    ASSERT_NO_FATAL_FAILURE(ExpectThePlayingGame(QStringLiteral("level-failed-first-level")));
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("r"), true)) << "the second level's title";
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
    ASSERT_NO_FATAL_FAILURE(FinishWithTheName(QStringLiteral("level-failed"), QStringLiteral("Failer"), 1000));
}

// A map of houses under a sky of planes: a present delivered at once (10 points), then every
// sleigh sent out again until none is left.
TEST_F(GameEndingRun, TheLivesRunOutInAGameLoadedFromTheFileMenu)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    display.Key(QStringLiteral("ctrl+o"));
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("Load Levels")).isEmpty(); }, 15000));
    // The panel has drawn itself and listed its folder.
    display.SettledGrab();
    display.KeyInWindow(display.WindowsNamed(QStringLiteral("Load Levels")).value(0), QStringLiteral("ctrl+a"));
    display.Type(LevelFixture("plane-storm.dvx"));
    display.Key(QStringLiteral("Return"));
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("out-of-lives-announcement"))) << program.Errors().toStdString();
    ASSERT_NO_FATAL_FAILURE(ExpectThePlayingGame(QStringLiteral("out-of-lives-first-level")));
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
    display.Hold(QStringLiteral("space"), 150);
    // Each crash shows its banner until Return sends the next sleigh; after the last one the
    // closing message comes.
    const bool ended = WaitUntil([&] {
        if (!MessageBoxes(display).isEmpty())
            return true;
        if (BannerShown(display.Grab(), StageOrigin(), kCrashFill))
            display.Hold(QStringLiteral("Return"), 200);
        return !program.Running();
    }, 90000);
    ASSERT_TRUE(ended && program.Running()) << program.Errors().toStdString();
    ASSERT_NO_FATAL_FAILURE(FinishWithTheName(QStringLiteral("out-of-lives"), QStringLiteral("Crasher"), 10));
}

// The shipped levels, each one skipped with R: the last one ends the game with the
// congratulations (11 levels' bonus).
TEST_F(GameEndingRun, TheLastLevelPassedInAGameStartedFromTheFileMenu)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    display.Key(QStringLiteral("ctrl+n"));
    ASSERT_NO_FATAL_FAILURE(ExpectThePlayingGame(QStringLiteral("last-level-first-level")));
    for (int level = 1; level <= 12; ++level) {
        ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false)) << "level " << level;
        if (level == 12)
            break;
        ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("r"), true)) << "the title of level " << level + 1;
    }
    // R on the last level: the closing message comes.
    ASSERT_TRUE(WaitUntil([&] {
        if (!MessageBoxes(display).isEmpty())
            return true;
        display.Hold(QStringLiteral("r"), 200);
        return !program.Running();
    }, 15000));
    ASSERT_NO_FATAL_FAILURE(FinishWithTheName(QStringLiteral("last-level"), QStringLiteral("Winner"), 11000));
}
