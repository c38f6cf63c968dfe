// The real program on a display of its own: a fault ends it with exit code 1 and leaves its
// crash report; the next start offers the report in the crash window, and the user goes on.
#include "support/PrivateDisplay.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>

namespace {

const QString kTitleWindow = QStringLiteral("Tolvane");
const QString kReportWindow = QStringLiteral("Report a Bug");

class Program {
public:
    Program(const PrivateDisplay& display, const TempDir& home)
    {
        QProcessEnvironment env = PrivateProgramEnvironment(home);
        env.insert(QStringLiteral("DISPLAY"), display.Name());
        home.MakeFolder("tmp");
        env.insert(QStringLiteral("TMPDIR"), QString::fromStdString((home.Path() / "tmp").string()));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Earlier crash reports are offered only while the network is up.
        env.insert(QStringLiteral("TOLVANE_NETWORK_CONNECTED"), QStringLiteral("1"));
        process_.setProcessEnvironment(env);
    }
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool Start()
    {
        process_.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/tolvane"), {});
        return process_.waitForStarted(10000);
    }
    QProcess& Process() { return process_; }

private:
    QProcess process_;
};

std::vector<std::filesystem::path> Reports(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("Tolvane", 0) == 0)
            reports.push_back(entry.path());
    return reports;
}

// Where a window's content area stands on the screen (the X server's own answer: the window
// manager's frame around it does not count).
QPoint WindowOrigin(const PrivateDisplay& display, const QString& window)
{
    const QString info = display.Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto value = [&](const char* key) {
        const QRegularExpression line(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(key)));
        return line.match(info).captured(1).toInt();
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y")};
}

int DarkPixelsIn(const QImage& screen, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (screen.rect().contains(x, y) && qGray(screen.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

}  // namespace

TEST(CrashRun, AFaultEndsTheProgramWithCodeOneAndTheNextStartOffersItsReport)
{
    PrivateDisplay display;
    ASSERT_TRUE(display.Up());
    TempDir home;
    const std::filesystem::path reports = home.Path() / "state" / "DiagnosticReports";
    {
        Program first(display, home);
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(kTitleWindow).isEmpty(); }, kProgramStartLimitMs));
        ::kill(static_cast<pid_t>(first.Process().processId()), SIGSEGV);
        ASSERT_TRUE(first.Process().waitForFinished(10000));
        EXPECT_EQ(first.Process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.Process().exitCode(), 1);
    }
    const std::vector<std::filesystem::path> left = Reports(reports);
    ASSERT_EQ(left.size(), 1u) << "the crash report for the next start";

    Program second(display, home);
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(kReportWindow).isEmpty(); }, kProgramStartLimitMs))
        << "the next start offers the report";
    const QString window = display.WindowsNamed(kReportWindow).value(0);
    EXPECT_EQ(display.WindowSize(window), QSize(523, 499));
    const QPoint origin = WindowOrigin(display, window);
    // The headline of an earlier run's crash and the buttons' captions are drawn.
    ASSERT_TRUE(WaitUntil([&] { return DarkPixelsIn(display.Grab(), QRect(origin + QPoint(96, 14), QSize(407, 17))) > 100; },
                          10000));
    const QImage screen = display.Screenshot(QStringLiteral("crash-report-offered"));
    EXPECT_GT(DarkPixelsIn(screen, QRect(origin + QPoint(96, 459), QSize(80, 20))), 20) << "Close";
    EXPECT_GT(DarkPixelsIn(screen, QRect(origin + QPoint(380, 459), QSize(123, 20))), 20) << "Submit Report";
    EXPECT_EQ(DarkPixelsIn(screen, QRect(origin + QPoint(250, 459), QSize(118, 20))), 0) << "no Save Report...";

    // The user declines; the program goes on to its title window. The report goes once the user
    // has seen it (a program that ends while the window is open offers it again).
    display.Click(origin + QPoint(136, 469));
    EXPECT_TRUE(WaitUntil([&] { return display.WindowsNamed(kReportWindow).isEmpty(); }, 10000));
    EXPECT_TRUE(Reports(reports).empty()) << "read, offered and then deleted";
    EXPECT_TRUE(WaitUntil([&] { return !display.WindowsNamed(kTitleWindow).isEmpty(); }, kProgramStartLimitMs));
    EXPECT_EQ(second.Process().state(), QProcess::Running);
}

// A named pipe where a report would be, with nobody ever writing into it: start-up goes on to
// its title window, the pipe goes like any entry that is no report, and the program still
// ends on a termination request.
TEST(CrashRun, ANamedPipeInTheReportFolderHoldsUpNoStart)
{
    PrivateDisplay display;
    ASSERT_TRUE(display.Up());
    TempDir home;
    const std::filesystem::path reports = home.MakeFolder("state/DiagnosticReports");
    const std::filesystem::path pipe = reports / "Tolvane_1_1.crash";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    Program program(display, home);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(kTitleWindow).isEmpty(); }, kProgramStartLimitMs))
        << "the title window comes";
    EXPECT_TRUE(display.WindowsNamed(kReportWindow).isEmpty()) << "nothing is offered";
    EXPECT_TRUE(Reports(reports).empty());

    ::kill(static_cast<pid_t>(program.Process().processId()), SIGTERM);
    ASSERT_TRUE(program.Process().waitForFinished(20000));
    EXPECT_EQ(program.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.Process().exitCode(), 0);
}
