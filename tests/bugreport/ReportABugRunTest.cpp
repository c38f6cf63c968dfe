// The real program on a display of its own: Help > Report a Bug... opens the report window; a
// report filled in and submitted shows the user its system profile, reaches a report server
// started by the test on 127.0.0.1 and ends on the thank-you page. A crash report of an earlier
// run is offered at start, before the title window, and goes once the user has seen it.
#include "net/LocalHttpServer.h"
#include "windows/ProgramOnDisplay.h"

#include <QRegularExpression>
#include <QThread>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QString kReportTitle = QStringLiteral("Report a Bug");

// Where a window's content sits on the screen: the pointer is put at the content's corner
// (xdotool places it relative to the window itself, frame or not) and its place read back.
QPoint WindowPosition(const PrivateDisplay& display, const QString& window)
{
    display.Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                            QStringLiteral("0"), QStringLiteral("0")});
    static const QRegularExpression place(QStringLiteral("x:(\\d+) y:(\\d+)"));
    const QRegularExpressionMatch m = place.match(display.Run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")}));
    return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint();
}

// Pixels of the area far darker than its lightest one (the window's background): text.
int InkIn(const QImage& screen, const QRect& area)
{
    int background = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            background = std::max(background, qGray(screen.pixel(x, y)));
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(screen.pixel(x, y)) + 90 < background)
                ++ink;
    return ink;
}

// The reports the server got (the program asks the same server for updates and notices too).
QList<LocalHttpServer::Request> Reports(const LocalHttpServer& server)
{
    QList<LocalHttpServer::Request> reports;
    for (const LocalHttpServer::Request& r : server.Requests())
        if (r.PathAndQuery().startsWith("/support/autocrashreporter.php"))
            reports << r;
    return reports;
}

class ReportABugRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Up()) << display.Problem().toStdString();
        // The program takes its environment from the test: the report server, and a network
        // that counts as up whatever this machine has.
        server.SetAnswer(LocalHttpServer::Page("success", 200, true, "text/html"));
        qputenv("TOLVANE_SERVER_URL", server.BaseUrl().toUtf8());
        qputenv("TOLVANE_NETWORK_CONNECTED", "1");
        program.emplace(display, home);
        qunsetenv("TOLVANE_SERVER_URL");
        qunsetenv("TOLVANE_NETWORK_CONNECTED");
    }

    PrivateDisplay display;
    TempDir home;
    LocalHttpServer server;
    std::optional<ProgramRun> program;
};

}  // namespace

TEST_F(ReportABugRun, TheHelpMenuOpensTheReportWindowAndAReportReachesTheServer)
{
    ASSERT_TRUE(StartProgram(*program, display)) << program->Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program->Errors().toStdString();
    // Help, then its third item: Tolvane Help, Release Notes, Report a Bug...
    const QImage title = display.SettledGrab();
    display.Key(QStringLiteral("alt+h"));
    display.ChangedFrom(title);
    display.Key(QStringLiteral("Down"));
    display.Key(QStringLiteral("Down"));
    display.Screenshot(QStringLiteral("report-a-bug-menu"));
    display.Key(QStringLiteral("Return"));
    QStringList windows;
    ASSERT_TRUE(WaitUntil([&] { return !(windows = display.WindowsNamed(kReportTitle)).isEmpty(); }, 20000))
        << program->Errors().toStdString();
    const QString window = windows.first();
    EXPECT_EQ(display.WindowSize(window), QSize(523, 499));
    const QImage form = display.SettledScreenshot(QStringLiteral("report-a-bug-form"));
    const QPoint at = WindowPosition(display, window);
    // The headline beside the icon and the captions of the fields are drawn.
    EXPECT_GT(InkIn(form, QRect(at + QPoint(96, 14), QSize(300, 17))), 40) << "the headline";
    EXPECT_GT(InkIn(form, QRect(at + QPoint(96, 136), QSize(100, 14))), 20) << "E-Mail Address";

    display.Click(at + QPoint(200, 119));
    display.Type(QStringLiteral("Santa Claus"));
    display.Click(at + QPoint(200, 165));
    display.Type(QStringLiteral("santa@north.invalid"));
    display.Click(at + QPoint(200, 300));
    display.Type(QStringLiteral("The sleigh & the planes: 100% fun"));
    display.Click(at + QPoint(441, 469));

    // The whole profile is shown before anything goes; Send Report is the default button.
    QStringList review;
    ASSERT_TRUE(WaitUntil([&] { return !(review = display.WindowsNamed(QStringLiteral("System Profile"))).isEmpty(); },
                          30000))
        << program->Errors().toStdString();
    display.SettledScreenshot(QStringLiteral("report-a-bug-profile"));
    EXPECT_TRUE(Reports(server).isEmpty()) << "nothing is sent before the user has seen the profile";
    display.KeyInWindow(review.first(), QStringLiteral("Return"));

    ASSERT_TRUE(WaitUntil([&] { return !Reports(server).isEmpty(); }, 20000)) << program->Errors().toStdString();
    const LocalHttpServer::Request request = Reports(server).first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.PathAndQuery(), QByteArray("/support/autocrashreporter.php?method=post"));
    EXPECT_EQ(request.Header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_TRUE(request.body.contains("&email=santa@north.invalid&"));
    EXPECT_TRUE(request.body.contains("&message=The+sleigh+%26+the+planes:+100%25+fun"));
    EXPECT_TRUE(request.body.startsWith("systemprofile=%3D%3D%3E+Version+Information+%3C%3D%3D%0ACurrent+date:+"));

    // The thank-you page: its big line is drawn where the form's fields were.
    EXPECT_TRUE(WaitUntil([&] {
        return InkIn(display.Grab(), QRect(at + QPoint(120, 258), QSize(283, 26))) > 200;
    }, 10000));
    display.Screenshot(QStringLiteral("report-a-bug-thanks"));
    display.Click(at + QPoint(261, 310));
    EXPECT_TRUE(WaitUntil([&] { return display.WindowsNamed(kReportTitle).isEmpty(); }, 10000)) << "Done closes it";
    EXPECT_TRUE(program->Running()) << program->Errors().toStdString();
}

TEST_F(ReportABugRun, ACrashReportOfAnEarlierRunIsOfferedAtStartAndGoesOnceSeen)
{
    const std::filesystem::path report =
        home.WriteFile("state/DiagnosticReports/Tolvane_1766800000_42.crash", "Exception Type: NilObjectException\n");
    const std::filesystem::path other = home.WriteFile("state/DiagnosticReports/Other_1.crash", "not ours");
    ASSERT_TRUE(program->Start()) << program->Errors().toStdString();
    QStringList windows;
    ASSERT_TRUE(WaitUntil([&] { return !(windows = display.WindowsNamed(kReportTitle)).isEmpty(); }, kProgramStartLimitMs))
        << program->Errors().toStdString();
    const QImage offer = display.SettledScreenshot(QStringLiteral("earlier-crash-offer"));
    const QPoint at = WindowPosition(display, windows.first());
    EXPECT_GT(InkIn(offer, QRect(at + QPoint(96, 14), QSize(300, 17))), 40) << "the headline";
    EXPECT_FALSE(TitleWindowShown(offer)) << "the title window comes only after the offer";
    EXPECT_TRUE(std::filesystem::exists(report)) << "the report stays while the user looks at it";
    // Close, at the left of the button row.
    display.Click(at + QPoint(136, 469));
    EXPECT_TRUE(WaitForTitleWindow(display)) << program->Errors().toStdString();
    EXPECT_FALSE(std::filesystem::exists(report));
    EXPECT_TRUE(std::filesystem::exists(other));
    ClickExit(display);
    EXPECT_TRUE(program->EndsCleanly(20000)) << program->Errors().toStdString();
}
