// The real program on a display of its own, played to a level that ends below the goal while
// the player is still at the keys: the drop key tapped or held through the level's end leaves
// the closing message ("Ooops! …") open and readable on the screen, and only a key pressed
// once it has settled answers it. Return held from that answer into the name dialog that
// follows adds no nameless entry; the typed name does go in.
#include "ProgramOnDisplay.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The window's place on the screen and its size, as the window manager reports them.
QRect WindowRect(const PrivateDisplay& display, const QString& window)
{
    QRect rect;
    const QStringList lines =
        display.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
            .split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QStringLiteral("X=")))
            rect.moveLeft(value.toInt());
        else if (line.startsWith(QStringLiteral("Y=")))
            rect.moveTop(value.toInt());
        else if (line.startsWith(QStringLiteral("WIDTH=")))
            rect.setWidth(value.toInt());
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            rect.setHeight(value.toInt());
    }
    return rect;
}

// Whether the screen shows a message box in the area: a light window background with dark
// lines of text (the bold header, the description and the button's caption) on it. The title
// window's picture behind it is neither.
bool MessageShownIn(const QImage& screen, const QRect& box, QString* why)
{
    // The window manager's answer may or may not count its frame in: look well inside.
    const QRect inside = box.adjusted(12, 12, -12, -12).intersected(screen.rect());
    if (inside.width() < 200 || inside.height() < 60) {
        *why = QStringLiteral("no window of a message's size");
        return false;
    }
    int light = 0;
    int dark = 0;
    int samples = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int grey = qGray(screen.pixel(x, y));
            ++samples;
            light += grey > 200;
            dark += grey < 100;
        }
    *why = QStringLiteral("%1 of %2 pixels light, %3 dark").arg(light).arg(samples).arg(dark);
    return light * 10 > samples * 7 && dark > 150;
}

class EndMessageRun : public ProgramOnDisplayTest {
protected:
    // Starts the program with the fixture whose first level is skipped with R (1000 points)
    // and whose second ends below the goal 50 frames after its title has gone, and brings the
    // game to that second level's title.
    void PlayToTheShortLevel()
    {
        ASSERT_TRUE(StartProgram(program, display, {LevelFixture("quick-fail.dvx")})) << program.Errors().toStdString();
        ASSERT_TRUE(AnswerMessage(display, QStringLiteral("end-message-announcement"))) << program.Errors().toStdString();
        ASSERT_TRUE(WaitForBanner(display)) << program.Errors().toStdString();
        ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
        ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("r"), true)) << "the second level's title";
    }

    // Waits until the closing message is up, doing the step meanwhile; its window, or none.
    QString WhileWaitingForTheMessage(const std::function<void()>& step)
    {
        QStringList boxes;
        QElapsedTimer clock;
        clock.start();
        while ((boxes = MessageBoxes(display)).isEmpty() && clock.elapsed() < 20000 && program.Running())
            step();
        return boxes.value(0);
    }

    // The message is still up a good while after the keys: it was not answered by them.
    void ExpectTheMessageStillOpen(const QString& box, const QString& screenshotName)
    {
        EXPECT_FALSE(WaitUntil([&] { return !MessageBoxes(display).contains(box); }, 1500))
            << "the closing message went with the drop key";
        ASSERT_TRUE(MessageBoxes(display).contains(box));
        const QImage shown = display.Screenshot(screenshotName);
        QString why;
        EXPECT_TRUE(MessageShownIn(shown, WindowRect(display, box), &why)) << why.toStdString();
        EXPECT_FALSE(TitleWindowShown(shown)) << "the message covers the middle of the title window";
    }

    // Answers the message in front with the key, as a player who has read it; true when it went.
    bool AnswerWith(const QString& box, const QString& key)
    {
        display.KeyInWindow(box, key);
        return WaitUntil([&] { return !MessageBoxes(display).contains(box); }, 5000);
    }

    void ExitAndFindTheName(const QString& name)
    {
        ASSERT_TRUE(EnterHighScoreName(display, name, QStringLiteral("end-message-") + name)) << program.Errors().toStdString();
        ClickExit(display);
        ASSERT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
        const QList<ProgramRun::StoredScore> table = program.StoredHighScores();
        ASSERT_EQ(table.size(), 1);
        EXPECT_EQ(table.first().name, name);
        // The skipped level's 1000 points, less 10 for each present dropped on snow.
        EXPECT_LE(table.first().score, 1000);
        EXPECT_GT(table.first().score, 500);
    }
};

}  // namespace

// The drop key tapped again and again from the level's title to its end, and on as the closing
// message comes: the message stays, shows, and then Space answers it.
TEST_F(EndMessageRun, TheDropKeyTappedThroughTheLevelsEndLeavesTheClosingMessageOpen)
{
    ASSERT_NO_FATAL_FAILURE(PlayToTheShortLevel());
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
    // Each tap and a look at the program's windows in one go, so that the taps go on up to the
    // moment the message shows: it is the first window beside those of the game in play.
    const QStringList search{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                             QStringLiteral("^tolvane$")};
    const QStringList playing = display.Run(QStringLiteral("xdotool"), search).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(playing.isEmpty());
    int taps = 0;
    QString box;
    QElapsedTimer clock;
    clock.start();
    while (box.isEmpty() && clock.elapsed() < 20000 && program.Running()) {
        const QStringList shown =
            display.Run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("space")} + search)
                .split(u'\n', Qt::SkipEmptyParts);
        ++taps;
        for (const QString& window : shown)
            if (!playing.contains(window))
                box = window;
    }
    ASSERT_FALSE(box.isEmpty()) << "no closing message after " << taps << " taps; " << program.Errors().toStdString();
    // Two more at once, in the message's first moment, as the player's fingers go on.
    display.Run(QStringLiteral("xdotool"),
                {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("space"), QStringLiteral("space")});
    ASSERT_TRUE(MessageBoxes(display).contains(box)) << "the new window is the closing message";
    ASSERT_NO_FATAL_FAILURE(ExpectTheMessageStillOpen(box, QStringLiteral("end-message-after-drop-key")));
    ASSERT_TRUE(AnswerWith(box, QStringLiteral("space"))) << "Space answers the settled message";
    ASSERT_NO_FATAL_FAILURE(ExitAndFindTheName(QStringLiteral("Tapper")));
}

// The drop key held down from play through the end and well past the message's first moment,
// then let go: the message stays. Return answers it and is held on into the name dialog, whose
// own first moment and Return's repeats add nothing.
TEST_F(EndMessageRun, AKeyHeldFromPlayAnswersNeitherTheMessageNorTheNameDialog)
{
    ASSERT_NO_FATAL_FAILURE(PlayToTheShortLevel());
    ASSERT_TRUE(HoldUntilBanner(display, QStringLiteral("Return"), false));
    display.Run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("space")});
    const QString box = WhileWaitingForTheMessage([] { QThread::msleep(50); });
    ASSERT_FALSE(box.isEmpty()) << program.Errors().toStdString();
    QThread::msleep(1200);
    display.Run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("space")});
    ASSERT_NO_FATAL_FAILURE(ExpectTheMessageStillOpen(box, QStringLiteral("end-message-after-held-drop-key")));

    display.Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    display.Run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Return")});
    const QString dialogTitle = QStringLiteral("New High Score!");
    const bool dialogCame = WaitUntil([&] { return !display.WindowsNamed(dialogTitle).isEmpty(); }, 10000);
    // Held on long enough for the keyboard to repeat it into the dialog.
    QThread::msleep(1500);
    display.Run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("Return")});
    ASSERT_TRUE(dialogCame) << "Return answered the message and the name dialog followed; " << program.Errors().toStdString();
    EXPECT_FALSE(WaitUntil([&] { return display.WindowsNamed(dialogTitle).isEmpty(); }, 1000))
        << "the held Return added a nameless entry";
    EXPECT_TRUE(display.WindowsNamed(QStringLiteral("High Scores")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(ExitAndFindTheName(QStringLiteral("Holder")));
}
