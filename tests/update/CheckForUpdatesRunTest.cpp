// The real program on a display of its own, pointed at a server of the test's own: the silent
// check at launch asks the feed and says nothing; Help > Check for Updates asks again and
// answers in its message box, which shows on the screen over the title window, also when the
// server cannot be reached. A web notice the server has at launch comes up in its window, and
// Done records it. Download in the offer of a newer version, with no browser to start, tells
// the address and leaves the offer open.
#include "common/GlobalMethods.h"
#include "dialogs/WindowOpeners.h"
#include "dialogs/wndMsgBox.h"
#include "dialogs/wndMsgBoxModal.h"
#include "net/LocalHttpServer.h"
#include "support/ProgramCopy.h"
#include "windows/ProgramOnDisplay.h"
#include "windows/ProgramWithServerTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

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

// Where a window of the program is on the screen.
QPoint WindowPosition(const PrivateDisplay& display, const QString& window)
{
    static const QRegularExpression position(QStringLiteral("Position: (-?\\d+),(-?\\d+)"));
    const QRegularExpressionMatch m =
        position.match(display.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window}));
    return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint(-1, -1);
}

// The header and the description (or only its first line) as a message window of this process
// draws them for a message (the same fonts and the same program as the program on the display).
struct DrawnText {
    QImage picture;
    QList<QRect> areas;
};

enum class Description { Whole, FirstLine };

template <typename MessageWindow>
DrawnText DrawMessage(const QString& message, Description part)
{
    const GlobalMethods::MessageParts parts = GlobalMethods::SplitMessage(message, false);
    auto window = std::make_unique<MessageWindow>();
    window->Constructor();
    window->Fill(parts.Header, parts.Description);
    QRect description = window->lblDescription()->geometry();
    if (part == Description::FirstLine)
        description.setHeight(window->lblDescription()->fontMetrics().height());
    return {window->grab().toImage().convertToFormat(QImage::Format_RGB32),
            {window->lblHeader()->geometry(), description}};
}

// The share of dark text pixels that the drawn text, placed at the point of the screen, and
// the screen have in common, of the more of them.
double SharedInk(const QImage& screen, QPoint at, const DrawnText& drawn)
{
    auto dark = [](QRgb pixel) { return qGray(pixel) < 128; };
    int expected = 0, shown = 0, both = 0;
    for (const QRect& area : drawn.areas)
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint onScreen = at + QPoint(x, y);
                if (!screen.rect().contains(onScreen))
                    continue;
                const bool want = dark(drawn.picture.pixel(x, y));
                const bool have = dark(screen.pixel(onScreen));
                expected += want;
                shown += have;
                both += want && have;
            }
    return expected > 0 ? double(both) / std::max(expected, shown) : 0.0;
}

// How well the message box on the screen shows the message: the text in common at the best
// place around the one the window manager gives for the box (which may count its title bar
// in). The same text matches whole; another shares its header at most.
template <typename MessageWindow>
double MessageShown(const PrivateDisplay& display, const QString& box, const QImage& screen, const QString& message,
                    Description part)
{
    const DrawnText drawn = DrawMessage<MessageWindow>(message, part);
    const QPoint at = WindowPosition(display, box);
    double best = 0;
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -10; dx <= 10; ++dx)
            best = std::max(best, SharedInk(screen, at + QPoint(dx, dy), drawn));
    return best;
}

// Chooses Help > Check for Updates (the last item of the Help menu) until the program is seen
// to act on it: a message box, or one more request at the server.
void ChooseCheckForUpdates(const PrivateDisplay& display, const std::function<bool()>& acted)
{
    const QString title = display.WindowsNamed(QStringLiteral("Tolvane")).value(0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        QImage screen = display.SettledGrab();
        display.KeyInWindow(title, QStringLiteral("alt+h"));
        screen = display.ChangedFrom(screen);
        display.Key(QStringLiteral("Up"));
        display.ChangedFrom(screen);
        display.Key(QStringLiteral("Return"));
        if (WaitUntil([&] { return acted() || !MessageBoxes(display).isEmpty(); }, 5000))
            return;
    }
}

class CheckForUpdatesRun : public ProgramWithServerTest {};

// The libraries and modules the running program has mapped, as the system lists them.
QString MappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

// A returning player's preferences with both checks at launch switched off.
void SwitchOffTheChecksAtLaunch(const TempDir& home)
{
    home.WriteFile("config/Pelmar Software/Tolvane/com.pelmar.tolvane.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                   "<key>CompletedInitialSetup</key><true/>\n<key>CheckUpdatesAtStartup</key><false/>\n"
                   "<key>WebNoticesCheckEnabled</key><false/>\n</dict>\n</plist>\n");
}

// The program's bundle in the test's folder: the build's executable and resources, without the
// modules of lib/tolvane.
QString MakeBundleWithoutModules(const TempDir& folder)
{
    const std::filesystem::path bundle = folder.Path() / "Tolvane";
    const std::filesystem::path executable = PlaceProgramIn(bundle);
    std::filesystem::create_directory_symlink(TOLVANE_SOURCE_DIR "/resources", bundle / "Resources");
    return QString::fromStdString(executable.string());
}

}  // namespace

// The network module, and Qt's network library with it, are opened by the first request, not at
// start: with the checks at launch switched off, the title window's program has neither until
// Help > Check for Updates asks the server.
TEST_F(CheckForUpdatesRun, TheNetworkLibraryIsLoadedOnlyWhenTheFirstCheckRuns)
{
    SwitchOffTheChecksAtLaunch(home);
    server.SetAnswer(LocalHttpServer::Page("<versions><tolvane><version>1.0.0</version></tolvane></versions>"));
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    EXPECT_FALSE(WaitUntil([&] { return server.RequestCount() > 0; }, 1500)) << "nothing asks the server at launch";
    const QString atStart = MappedFiles(program.Pid());
    ASSERT_TRUE(atStart.contains(QLatin1String("libQt6Widgets"))) << "the program's maps are readable";
    EXPECT_FALSE(atStart.contains(QLatin1String("libQt6Network")));
    EXPECT_FALSE(atStart.contains(QLatin1String("libtolvane_network")));
    EXPECT_FALSE(atStart.contains(QLatin1String("libQt6TextToSpeech")));

    ChooseCheckForUpdates(display, [&] { return FeedRequests(server) >= 1; });
    ASSERT_TRUE(WaitUntil([&] { return !MessageBoxes(display).isEmpty(); }, 20000)) << program.Errors().toStdString();
    const QString afterCheck = MappedFiles(program.Pid());
    EXPECT_TRUE(afterCheck.contains(QLatin1String(TOLVANE_BINARY_DIR "/lib/tolvane/libtolvane_network.so")));
    EXPECT_TRUE(afterCheck.contains(QLatin1String("libQt6Network")));
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("update-check-module-box")));
    EXPECT_TRUE(WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 5000));
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}

// A copy of the program without its modules starts and shows its title window; its check for
// updates fails as a network that cannot be opened, and the log names the missing module.
TEST_F(CheckForUpdatesRun, WithoutItsNetworkModuleTheCheckSaysTheNetworkCannotBeOpened)
{
    TempDir bundleFolder;
    const QString executable = MakeBundleWithoutModules(bundleFolder);
    program.UseExecutable(executable);
    const QString config = QString::fromStdString((home.Path() / "config").string());
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    // The check at launch fails without a word to the player.
    const QByteArray status = "Error: OpenDriverError (Code 100)";
    ASSERT_TRUE(WaitUntil([&] { return SomeFileHolds(config, status); }, 20000)) << program.Errors().toStdString();
    EXPECT_FALSE(WaitUntil([&] { return !MessageBoxes(display).isEmpty(); }, 1000)) << "the launch check is silent";
    // The bundle's own folder, as the system names the program's file.
    const QString module = QFileInfo(executable).canonicalPath() +
                           QStringLiteral("/../lib/tolvane/libtolvane_network.so");
    const QString logged = QStringLiteral("cannot reach the server: The program's module ") + QDir::cleanPath(module) +
                           QStringLiteral(" could not be opened");
    // What the program wrote reaches the test as its event loop reads the pipe.
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return program.Errors().contains(logged);
    }, 5000)) << program.Errors().toStdString();

    ChooseCheckForUpdates(display, [&] { return !MessageBoxes(display).isEmpty(); });
    QStringList boxes;
    ASSERT_TRUE(WaitUntil([&] { return !(boxes = MessageBoxes(display)).isEmpty(); }, 20000)) << program.Errors().toStdString();
    const QString told = QStringLiteral("Software Update check has failed.\n\n") + QString::fromLatin1(status);
    EXPECT_TRUE(WaitUntil([&] {
        return MessageShown<wndMsgBoxModal>(display, boxes.first(), display.Grab(), told, Description::FirstLine) > 0.97;
    }, 5000)) << "the box names the failure";
    EXPECT_EQ(server.RequestCount(), 0);
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("update-check-without-module-box")));
    EXPECT_TRUE(WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 5000));
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}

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

    ChooseCheckForUpdates(display, [&] { return FeedRequests(server) >= 2; });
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

namespace {

// The ways the maker's server can be out of reach.
enum class ServerDown { Refused, Unknown, Silent };

struct ServerDownCase {
    ServerDown way;
    const char* name;
    // The status the check stores, which its message names.
    const char* status;
};

// Test names and failures name the way, not the bytes of the case.
void PrintTo(const ServerDownCase& c, std::ostream* os)
{
    *os << c.name;
}

// A port on this computer where nothing listens.
QString ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    return address;
}

// The program pointed at a server that refuses, that no name server knows, or that takes the
// request and never answers (the program then gives up after its time limit).
class ServerDownRun : public ::testing::TestWithParam<ServerDownCase> {
protected:
    ServerDownRun() { server.SetAnswer(LocalHttpServer::Hold()); }
    void SetUp() override { ASSERT_TRUE(display.Up()) << "no private X display could be started"; }
    void TearDown() override { qputenv("TOLVANE_SERVER_URL", "http://127.0.0.1:9"); }

    static QString Address(ServerDown way, const LocalHttpServer& server)
    {
        switch (way) {
        case ServerDown::Refused:
            return ClosedPort();
        case ServerDown::Unknown:
            return QStringLiteral("http://update.tolvane.invalid");
        case ServerDown::Silent:
            break;
        }
        return server.BaseUrl();
    }

    // A screenshot's name: the way and what it shows.
    static QString Shot(const char* what)
    {
        return QStringLiteral("update-down-%1-%2").arg(QLatin1String(GetParam().name), QLatin1String(what));
    }

    LocalHttpServer server;
    const QString address = Address(GetParam().way, server);
    const bool pointed = qputenv("TOLVANE_SERVER_URL", address.toLatin1());
    PrivateDisplay display;
    TempDir home;
    ProgramRun program{display, home};
};

}  // namespace

TEST_P(ServerDownRun, TheCheckAtLaunchSaysNothingAndHelpCheckForUpdatesSaysWhatFailed)
{
    const QString config = QString::fromStdString((home.Path() / "config").string());
    const QByteArray status = GetParam().status;
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    // The check at launch ends with the failure in the preferences, and nothing said.
    ASSERT_TRUE(WaitUntil([&] { return SomeFileHolds(config, status); }, 45000)) << program.Errors().toStdString();
    EXPECT_FALSE(WaitUntil([&] { return !MessageBoxes(display).isEmpty(); }, 1500)) << "the launch check is silent";
    const QImage before = display.Screenshot(Shot("title"));
    const int asked = server.RequestCount();

    ChooseCheckForUpdates(display, [&] { return server.RequestCount() > asked; });
    QStringList boxes;
    ASSERT_TRUE(WaitUntil([&] { return !(boxes = MessageBoxes(display)).isEmpty(); }, 45000))
        << "Help > Check for Updates answered nothing; " << program.Errors().toStdString();
    // The header and the status below it; what follows explains it.
    const QString told = QStringLiteral("Software Update check has failed.\n\n") + QString::fromLatin1(status);
    auto namesTheFailure = [&] {
        const QImage screen = display.Grab();
        return MessageShown<wndMsgBoxModal>(display, boxes.first(), screen, told, Description::FirstLine) > 0.97;
    };
    EXPECT_TRUE(WaitUntil(namesTheFailure, 5000)) << "the box names the failure";
    const QImage answered = display.Screenshot(Shot("answered"));
    EXPECT_GT(NewLight(answered, before), 2000) << "the message box over the title window";
    ASSERT_TRUE(AnswerMessage(display, Shot("box")));
    EXPECT_TRUE(WaitUntil([&] { return MessageBoxes(display).isEmpty(); }, 5000));
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display));
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ServerDownRun,
    ::testing::Values(ServerDownCase{ServerDown::Refused, "Refused", "Error: No answer from the server (Code 102)"},
                      ServerDownCase{ServerDown::Unknown, "Unknown", "Error: NameResolutionError (Code 103)"},
                      ServerDownCase{ServerDown::Silent, "Silent", "Error: No answer from the server (Code 102)"}),
    [](const ::testing::TestParamInfo<ServerDownCase>& info) { return std::string(info.param.name); });

TEST_F(CheckForUpdatesRun, DownloadWithoutABrowserTellsTheAddressAndKeepsTheOfferOpen)
{
    const QString download = QStringLiteral("https://download.tolvane.invalid/Tolvane-9.0.tar.gz");
    server.SetAnswer(LocalHttpServer::Page("<versions><tolvane><version>9.0.0</version><macpath>" +
                                           download.toLatin1() + "</macpath></tolvane></versions>"));
    // No program on the path could open an address.
    home.MakeFolder("no-programs");
    program.SetEnvironment(QStringLiteral("PATH"), QString::fromStdString((home.Path() / "no-programs").string()));
    program.SetEnvironment(QStringLiteral("BROWSER"), QString());
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    // The check at launch offers the newer version in its window.
    QString offer;
    ASSERT_TRUE(WaitUntil(
        [&] { return !(offer = display.WindowsNamed(QStringLiteral("Update Available")).value(0)).isEmpty(); }, kProgramStartLimitMs))
        << program.Errors().toStdString();
    display.Screenshot(QStringLiteral("update-offer"));

    display.KeyInWindow(offer, QStringLiteral("Return"));  // Download
    QStringList boxes;
    ASSERT_TRUE(WaitUntil([&] { return !(boxes = MessageBoxes(display)).isEmpty(); }, 10000))
        << "Download said nothing; " << program.Errors().toStdString();
    const QString told = GlobalMethods::NoOpenerMessage(download);
    auto tellsTheAddress = [&] {
        return MessageShown<wndMsgBox>(display, boxes.first(), display.Grab(), told, Description::Whole) > 0.97;
    };
    EXPECT_TRUE(WaitUntil(tellsTheAddress, 5000)) << "the box says the page could not be opened, with the address";
    display.Screenshot(QStringLiteral("update-offer-no-browser"));
    EXPECT_EQ(display.WindowsNamed(QStringLiteral("Update Available")), QStringList{offer}) << "the offer stays open";
    EXPECT_EQ(display.WindowSize(offer), QSize(550, 500));

    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("update-offer-no-browser-answered")));
    display.KeyInWindow(offer, QStringLiteral("Escape"));  // Ignore
    EXPECT_TRUE(WaitUntil([&] { return display.WindowsNamed(QStringLiteral("Update Available")).isEmpty(); }, 5000));
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display));
    ClickExit(display);
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}
