// The real program from the build tree, with the shipped resources, on a display of its own
// with a window manager: the title window, a game started with the Start button and played
// by keys (the level title dismissed, steering, drops, a level skipped), ended with Escape, a
// name entered for the high-score table and seen in the list, the Exit button, and the score
// in the preference file. Screenshots of the title window, the game and the list are kept in
// the build tree's "screenshots" folder.
#include "ProgramOnDisplay.h"

#include "windows/StageGeometry.h"

#include <QThread>
#include <gtest/gtest.h>

using StageGeometry::TitleButton;

using GameRun = ProgramOnDisplayTest;

TEST_F(GameRun, StartPlayEndEnterANameSeeItListedQuitAndFindItStored)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();

    // The title window, full screen, with the title picture under the centred stage.
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    const QPoint stage = StageOrigin();
    const QImage title = display.Screenshot(QStringLiteral("title-window"));
    EXPECT_EQ(QColor(title.pixel(stage.x() / 2, kTestScreen.height() / 2)), QColor(Qt::black));

    // The empty high-score list, for comparison; then closed again.
    display.Click(StageGeometry::TitleButtonRectInWindow(TitleButton::HighScores, kTestScreen).center());
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("High Scores")).isEmpty(); }, 10000));
    const QImage emptyList = display.SettledScreenshot(QStringLiteral("high-scores-empty"));
    display.Key(QStringLiteral("ctrl+w"));
    ASSERT_TRUE(WaitUntil([&] { return display.WindowsNamed(QStringLiteral("High Scores")).isEmpty(); }, 10000));

    // Start: the game window covers the title window.
    display.Click(StageGeometry::TitleButtonRectInWindow(TitleButton::StartGame, kTestScreen).center());
    ASSERT_TRUE(WaitUntil([&] { return FullScreenWindows(display).size() == 2; }, 15000))
        << program.Errors().toStdString();
    const QRect stageArea(stage, StageGeometry::kStageSize);
    // The game reads its keys once a frame: every key is held for a few frames, and the keys
    // that change what is shown are pressed again until the screen shows it (a busy machine may
    // let a frame or the window's focus come late).
    ASSERT_TRUE(WaitForBanner(display)) << "the first level's title";
    display.Screenshot(QStringLiteral("game-level-title"));
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false)) << "the level's title goes";
    display.Hold(QStringLiteral("Left"), 500);
    display.Hold(QStringLiteral("space"), 150);
    display.Hold(QStringLiteral("Up"), 300);
    display.Hold(QStringLiteral("Right"), 700);
    display.Hold(QStringLiteral("space"), 150);
    QImage playing;
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(playing = display.Grab(), title, stageArea) > 0.5; }, 5000))
        << "the map covers the stage";
    display.Screenshot(QStringLiteral("game-in-play"));
    // R: the level counts as done, and the next one shows its title.
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("r"), true)) << "the next level's title";
    display.Screenshot(QStringLiteral("game-next-level"));
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false)) << "the next level's title goes";
    display.Hold(QStringLiteral("Down"), 300);
    display.Hold(QStringLiteral("Left"), 300);
    ASSERT_TRUE(program.Running()) << program.Errors().toStdString();

    // Escape ends the game without a message; the name dialog follows.
    display.Hold(QStringLiteral("Escape"), 200);
    int waited = 0;
    const bool offered = WaitUntil([&] {
        if (!display.WindowsNamed(QStringLiteral("New High Score!")).isEmpty())
            return true;
        // Still in the game a second later: Escape again.
        if (++waited % 10 == 0 && FullScreenWindows(display).size() == 2)
            display.Hold(QStringLiteral("Escape"), 200);
        return false;
    }, 20000);
    if (!offered)
        display.Screenshot(QStringLiteral("no-name-dialog"));
    ASSERT_TRUE(offered) << program.Errors().toStdString();
    EXPECT_EQ(FullScreenWindows(display).size(), 1) << "the game window has closed";
    ASSERT_TRUE(EnterHighScoreName(display, QStringLiteral("Tester"), QStringLiteral("escape")));
    // The list window opens where it did before: what is new on the screen is the first row's
    // ink, the name and the score.
    const QImage list = display.Screenshot(QStringLiteral("high-scores"));
    EXPECT_GT(NewInk(list, emptyList), 60) << "a row in the list";

    // Exit quits, saving the table.
    ClickExit(display);
    ASSERT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
    EXPECT_FALSE(program.Errors().contains(QStringLiteral("Exception Type"))) << program.Errors().toStdString();
    const QList<ProgramRun::StoredScore> table = program.StoredHighScores();
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.first().name, QStringLiteral("Tester"));
    EXPECT_GE(table.first().score, 900) << "the skipped level's bonus, less a few misses";
}
