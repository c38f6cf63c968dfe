// The real program on a display of its own, pointed at a server of the test's own: the silent
// check at launch asks the feed and says nothing; Help > Check for Updates asks again and
// answers in its message box, which shows on the screen over the title window. A web notice
// the server has at launch comes up in its window, and Done records it.
#include "net/LocalHttpServer.h"
#include "windows/ProgramOnDisplay.h"

#include <QDirIterator>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Pixels light now where the screen was dark before: a window that came up over the title
// window's black.
int NewLight(const QImage& now, const QImage& before)
{
    int light = 0;
    for (int y = 0; y < now.height(); y += 2)
        for (int x = 0; x < now.width(); x += 2)
            if (qGray(now.pixel(x, y)) > 180 && qGray(before.pixel(x, y)) < 60)
                ++light;
    return light;
}

// How many requests asked for the update feed.
int FeedRequests(const LocalHttpServer& server)
{
    int count = 0;
    for (const LocalHttpServer::Request& request : server.Requests())
        if (request.PathAndQuery().startsWith("/versions.php?"))
            ++count;
    return count;
}

// Whether a file under the folder holds the text.
bool SomeFileHolds(const QString& folder, const QByteArray& text)
{
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

// The server exists, and the program's environment names it, before the program is made.
class CheckForUpdatesRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Up()) << display.Problem().toStdString();
    }
    void TearDown() override { qputenv("TOLVANE_SERVER_URL", "http://127.0.0.1:9"); }

    LocalHttpServer server;
    const bool pointed = qputenv("TOLVANE_SERVER_URL", server.BaseUrl().toLatin1());
    PrivateDisplay display;
    TempDir home;
    ProgramRun program{display, home};
};

}  // namespace

TEST_F(CheckForUpdatesRun, HelpCheckForUpdatesAsksTheServerAndAnswersInAMessageBox)
{
    server.SetAnswer(LocalHttpServer::Page("<versions><tolvane><version>1.0.0</version></tolvane></versions>"));
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    // The silent check at launch: the feed is asked, and nothing is said.
    ASSERT_TRUE(WaitUntil([&] { return FeedRequests(server) == 1; }, 20000)) << program.Errors().toStdString();
    // No message comes of the answer.
    EXPECT_FALSE(WaitUntil([&] { return !MessageBoxes(display).isEmpty(); }, 1000));
    const QImage before = display.SettledScreenshot(QStringLiteral("update-check-title-window"));

    // Help > Check for Updates: the last item of the Help menu.
    const QString title = display.WindowsNamed(QStringLiteral("Tolvane")).value(0);
    for (int attempt = 0; attempt < 3 && FeedRequests(server) < 2; ++attempt) {
        QImage screen = display.SettledGrab();
        display.KeyInWindow(title, QStringLiteral("alt+h"));
        screen = display.ChangedFrom(screen);
        display.Key(QStringLiteral("Up"));
        display.ChangedFrom(screen);
        display.Key(QStringLiteral("Return"));
        WaitUntil([&] { return FeedRequests(server) >= 2; }, 5000);
    }
    ASSERT_EQ(FeedRequests(server), 2) << program.Errors().toStdString();
    EXPECT_TRUE(server.Requests().last().PathAndQuery().startsWith("/versions.php?fullappname=Tolvane&appversion="));

    ASSERT_TRUE(WaitUntil([&] { return !MessageBoxes(display).isEmpty(); }, 20000)) << program.Errors().toStdString();
    const QImage answered = display.SettledScreenshot(QStringLiteral("update-check-answered"));
    EXPECT_GT(NewLight(answered, before), 2000) << "the message box over the title window";
    EXPECT_TRUE(SomeFileHolds(QString::fromStdString((home.Path() / "config").string()),
                              "No new software updates were available."));
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("update-check-box")));
    EXPECT_TRUE(WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 5000));
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}

TEST_F(CheckForUpdatesRun, ANoticeOfTheServerComesUpAtLaunchAndDoneRecordsIt)
{
    server.SetHandler([](const LocalHttpServer::Request& request) {
        if (request.PathAndQuery().startsWith("/webnotices.php?productsku=Tolvane&"))
            return LocalHttpServer::Page("<notices><latestnotice><UUID>17</UUID><message><![CDATA[<h1>Holiday "
                                         "hours</h1><p>Our support desk closes early.</p>]]></message>"
                                         "</latestnotice></notices>");
        return LocalHttpServer::Page("<versions><tolvane><version>1.0.0</version></tolvane></versions>");
    });
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !MessageBoxes(display).isEmpty(); }, 20000)) << program.Errors().toStdString();
    const QImage shown = display.SettledScreenshot(QStringLiteral("web-notice-at-launch"));
    // The notice's white frame in the middle of the screen.
    const QPoint middle(kTestScreen.width() / 2, kTestScreen.height() / 2);
    EXPECT_EQ(QColor(shown.pixel(middle)), QColor(Qt::white));
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("web-notice-answered")));
    const QString config = QString::fromStdString((home.Path() / "config").string());
    EXPECT_TRUE(WaitUntil([&] { return SomeFileHolds(config, "<key>WebNoticesAcknowledged</key>"); }, 5000));
    EXPECT_TRUE(SomeFileHolds(config, "<string>17</string>"));
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display));
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}
