// The real program from the build tree on a display of its own with a window manager, launched
// a second time as the desktop does when the player starts it again or opens a level set with
// it: the second launch hands its document over, brings the running program forward and ends.
// The document channel between them stays bounded under a flood of connections and a huge
// message. Screenshots are kept in the build tree's "screenshots" folder.
#include "support/PrivateDisplay.h"
#include "support/ProgramEnvironment.h"
#include "support/RawLocalClient.h"
#include "support/TempDir.h"
#include "windows/StageGeometry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr QSize kScreen{1280, 1024};

// The program on the display with a home of its own; a second launch gets the same environment.
class Launches {
public:
    explicit Launches(const PrivateDisplay& display) : display_(display)
    {
        env_ = PrivateProgramEnvironment(home_);
        env_.insert(QStringLiteral("DISPLAY"), display.Name());
        // The media back end unloads its plug-ins before the program ends, so a sanitizer build
        // would report the memory they keep; this run checks behaviour. A small quarantine keeps
        // the sanitizer's own memory from hiding what the program holds.
        env_.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:quarantine_size_mb=8"));
        first_.setProcessEnvironment(env_);
        first_.setProcessChannelMode(QProcess::SeparateChannels);
    }
    ~Launches()
    {
        if (first_.state() != QProcess::NotRunning) {
            first_.kill();
            first_.waitForFinished(5000);
        }
    }

    // Starts the first program and waits for its title window.
    bool StartFirst()
    {
        first_.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/tolvane"), {});
        const bool up = first_.waitForStarted(10000) &&
                        WaitUntil([&] { return Running() && !WindowsOfFirst().isEmpty(); }, kProgramStartLimitMs) &&
                        WaitUntil([&] { return !ChannelSocket().isEmpty(); }, 15000);
        // The title window has drawn itself.
        display_.SettledGrab();
        return up;
    }

    bool Running()
    {
        errors_ += QString::fromUtf8(first_.readAllStandardError());
        return first_.state() == QProcess::Running;
    }

    // Launches the program again with the arguments; its exit code, or -1 when it did not end.
    int LaunchAgain(const QStringList& arguments)
    {
        QProcess second;
        second.setProcessEnvironment(env_);
        second.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/tolvane"), arguments);
        if (!second.waitForFinished(15000)) {
            second.kill();
            second.waitForFinished(5000);
            return -1;
        }
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    qint64 Pid() const { return first_.processId(); }
    const QString& Errors() const { return errors_; }
    QString RuntimeFolder() const { return QString::fromStdString((home_.Path() / "runtime").string()); }

    QStringList WindowsOfFirst() const
    {
        return display_
            .Run(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(Pid())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The first program's visible windows smaller than the screen: its message boxes.
    int MessageBoxesOfFirst() const
    {
        int boxes = 0;
        for (const QString& window : WindowsOfFirst()) {
            const QString geometry = display_.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
            const QString size = geometry.section(QStringLiteral("Geometry: "), 1).section(QLatin1Char('\n'), 0, 0);
            if (size.section(QLatin1Char('x'), 0, 0).toInt() < 700 && size.section(QLatin1Char('x'), 1).toInt() < 400)
                ++boxes;
        }
        return boxes;
    }

    bool FirstIsActive() const
    {
        return display_.Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")}) ==
               QString::number(Pid());
    }

    // The document channel's socket in the runtime folder; empty when there is none.
    QString ChannelSocket() const
    {
        for (const QFileInfo& entry : QDir(RuntimeFolder()).entryInfoList(QDir::System | QDir::Files)) {
            struct stat info {};
            if (entry.fileName().startsWith(QStringLiteral("tolvane-documents-")) &&
                ::lstat(QFile::encodeName(entry.filePath()).constData(), &info) == 0 && S_ISSOCK(info.st_mode))
                return entry.filePath();
        }
        return {};
    }

    // The first program's resident memory in kilobytes, from /proc.
    qint64 ResidentKilobytes() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(Pid()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return -1;
    }

    TempDir& Home() { return home_; }

private:
    const PrivateDisplay& display_;
    TempDir home_;
    QProcessEnvironment env_;
    QProcess first_;
    QString errors_;
};

// Whether the title picture fills the stage on the screen.
bool TitleShown(const QImage& screen)
{
    const QImage title = QImage(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/picTitle.jpg")).convertToFormat(QImage::Format_RGB32);
    const QPoint stage = StageGeometry::CentredOrigin(kScreen, StageGeometry::kStageSize);
    for (const QPoint at : {QPoint(400, 300), QPoint(100, 450), QPoint(700, 100)})
        if (screen.pixel(stage + at) != title.pixel(at))
            return false;
    return true;
}

// A window of another program over the whole screen, in one colour.
class CoveringWindow {
public:
    CoveringWindow(const PrivateDisplay& display, const TempDir& dir)
    {
        const QString picture = QString::fromStdString((dir.Path() / "cover.png").string());
        QImage cover(kScreen, QImage::Format_RGB32);
        cover.fill(kColour);
        cover.save(picture);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display.Name());
        viewer_.setProcessEnvironment(env);
        viewer_.start(QStringLiteral("display"), {QStringLiteral("-geometry"), QStringLiteral("+0+0"), QStringLiteral("-title"),
                                                 QStringLiteral("Cover"), picture});
        up_ = viewer_.waitForStarted(5000) &&
              WaitUntil([&] { return display.ActiveWindowName() == QStringLiteral("Cover"); }, 10000) &&
              WaitUntil([&] { return display.Grab().pixel(kScreen.width() / 2, kScreen.height() / 2) == kColour; }, 10000);
    }
    ~CoveringWindow()
    {
        viewer_.kill();
        viewer_.waitForFinished(3000);
    }
    bool Up() const { return up_; }
    static constexpr QRgb kColour = 0xff20a040;

private:
    QProcess viewer_;
    bool up_ = false;
};

// The first program runs on a display of the test's own.
class SecondLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Up()) << display.Problem().toStdString();
        ASSERT_TRUE(launches.StartFirst()) << launches.Errors().toStdString();
    }

    PrivateDisplay display{kScreen};
    Launches launches{display};
};

TEST_F(SecondLaunch, WithoutDocumentsBringsTheRunningProgramForwardAndEnds)
{
    CoveringWindow cover(display, launches.Home());
    ASSERT_TRUE(cover.Up());
    const QImage covered = display.Screenshot(QStringLiteral("second-launch-covered"));
    ASSERT_EQ(covered.pixel(kScreen.width() / 2, kScreen.height() / 2), CoveringWindow::kColour);

    EXPECT_EQ(launches.LaunchAgain({}), 0);
    EXPECT_TRUE(WaitUntil([&] { return launches.FirstIsActive(); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return TitleShown(display.Grab()); }, 10000));
    const QImage forward = display.SettledScreenshot(QStringLiteral("second-launch-forward"));
    EXPECT_TRUE(TitleShown(forward)) << "the title window is in front of the other program's";
    EXPECT_TRUE(launches.Running()) << launches.Errors().toStdString();
    // One program: the second launch started no title window of its own.
    EXPECT_EQ(display.WindowsNamed(QStringLiteral("Tolvane")).size(), 1);
}

TEST_F(SecondLaunch, WithADocumentHandsItToTheRunningProgram)
{
    const std::filesystem::path notes = launches.Home().WriteFile("notes.dvx", "Not a level set.");
    CoveringWindow cover(display, launches.Home());
    ASSERT_TRUE(cover.Up());

    EXPECT_EQ(launches.LaunchAgain({QString::fromStdString(notes.string())}), 0);
    // The running program reads it and says in its own message box what it is.
    EXPECT_TRUE(WaitUntil([&] { return launches.MessageBoxesOfFirst() == 1; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return launches.FirstIsActive(); }, 10000));
    WaitUntil([&] { return display.Grab().pixel(kScreen.width() / 2, kScreen.height() / 2) != CoveringWindow::kColour; },
              10000);
    const QImage told = display.SettledScreenshot(QStringLiteral("second-launch-document"));
    EXPECT_NE(told.pixel(kScreen.width() / 2, kScreen.height() / 2), CoveringWindow::kColour)
        << "the message is in front of the other program";
    display.Key(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([&] { return launches.MessageBoxesOfFirst() == 0; }, 10000));
    // The window the message stood over came forward with it.
    const QImage after = display.SettledScreenshot(QStringLiteral("second-launch-document-answered"));
    EXPECT_NE(after.pixel(kScreen.width() / 2, kScreen.height() / 2), CoveringWindow::kColour);
    EXPECT_TRUE(launches.Running()) << launches.Errors().toStdString();
}

TEST_F(SecondLaunch, AFloodOfConnectionsAndAHugeMessageLeaveTheProgramResponsiveWithBoundedMemory)
{
    const QString socket = launches.ChannelSocket();
    ASSERT_FALSE(socket.isEmpty()) << "the channel is in the runtime folder " << launches.RuntimeFolder().toStdString();
    // A first document is open and its message is up: what the program holds for it is not
    // the channel's, and every document of the flood has to wait behind it.
    ASSERT_EQ(launches.LaunchAgain({QStringLiteral("/nowhere/first.dvx")}), 0);
    ASSERT_TRUE(WaitUntil([&] { return launches.MessageBoxesOfFirst() == 1; }, 10000));
    // The box has drawn itself: what the program holds for it is taken.
    display.SettledGrab();
    const qint64 before = launches.ResidentKilobytes();
    ASSERT_GT(before, 0);

    std::atomic<bool> flooding{true};
    std::atomic<qint64> peak{before};
    std::thread watch([&] {
        while (flooding) {
            peak = std::max(peak.load(), launches.ResidentKilobytes());
            QThread::msleep(20);
        }
    });
    // 100 MB without an end, while 5,000 launches come at once: a third with a document that
    // is not there, a third with bytes that are no path, a third that connect and say nothing.
    qint64 hugeTaken = 0;
    std::thread huge([&] { hugeTaken = RawLocalClient(socket).WriteEndlessPath(100'000'000); });
    std::atomic<int> answered{0};
    std::atomic<int> unanswered{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < 10; ++t)
        senders.emplace_back([&, t] {
            // A program that stops answering ends the flood early; the test then fails below.
            for (int i = t; i < 5000 && unanswered < 20; i += 10) {
                RawLocalClient launch(socket);
                if (i % 3 == 0)
                    launch.Write(QStringLiteral("/nowhere/flood-%1.dvx").arg(i).toUtf8() + '\0');
                else if (i % 3 == 1)
                    launch.Write(QByteArray("\x17\x80\xfe garbage \x01", 14) + '\0');
                if (i % 3 != 2)
                    ++(launch.Answer(5000) ? answered : unanswered);
            }
        });
    for (std::thread& sender : senders)
        sender.join();
    huge.join();
    flooding = false;
    watch.join();

    ASSERT_TRUE(launches.Running()) << launches.Errors().toStdString();
    EXPECT_EQ(unanswered.load(), 0);
    EXPECT_GT(answered.load(), 3000) << "launches that sent a message got an answer";
    EXPECT_LT(hugeTaken, 10'000'000) << "the huge message was cut off";
    ::testing::Test::RecordProperty("ResidentKilobytesBeforeTheFlood", int(before));
    ::testing::Test::RecordProperty("ResidentKilobytesAtMostDuringTheFlood", int(peak.load()));
    EXPECT_LT(peak - before, 20'000) << "kilobytes more than before the flood, at the most";
    // Responsive: a launch after the flood is answered, and the documents that were taken
    // open one at a time, each in one message box.
    EXPECT_EQ(launches.LaunchAgain({}), 0);
    EXPECT_TRUE(WaitUntil([&] { return launches.MessageBoxesOfFirst() == 1; }, 10000));
    display.Screenshot(QStringLiteral("second-launch-flood"));
    for (int answer = 0; answer < 3; ++answer) {
        const QImage asked = display.SettledGrab();
        display.Key(QStringLiteral("Return"));
        // The answered box goes; the next document's, if any, takes its place.
        display.ChangedFrom(asked, 5000);
        EXPECT_LE(launches.MessageBoxesOfFirst(), 1);
    }
    EXPECT_TRUE(launches.Running()) << launches.Errors().toStdString();
}

}  // namespace
