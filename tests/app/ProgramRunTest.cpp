#include "platform/PropertyListFile.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The real program from the build tree, with the shipped resources and a home of its own.
class ProgramRun {
public:
    ProgramRun()
    {
        process_.setProcessEnvironment(PrivateProgramEnvironment(home_));
        process_.setProcessChannelMode(QProcess::SeparateChannels);
    }

    ~ProgramRun()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    void Start() { process_.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/tolvane"), QStringList()); }

    // Waits until the program has written a line to its standard error.
    bool WaitForLine(const QString& line, int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(100);
            errors_ += QString::fromUtf8(process_.readAllStandardError());
            if (errors_.contains(line))
                return true;
        }
        errors_ += QString::fromUtf8(process_.readAllStandardError());
        return errors_.contains(line);
    }

    QProcess& Process() { return process_; }
    const QString& Errors() const { return errors_; }
    QString PreferenceFile() const
    {
        return QString::fromStdString((home_.Path() / "config" / "Pelmar Software" / "Tolvane" / "com.pelmar.tolvane.plist").string());
    }

private:
    TempDir home_;
    QProcess process_;
    QString errors_;
};

}  // namespace

TEST(ProgramRun, StartsWithTheShippedResourcesAndQuitsCleanlySavingThePreferences)
{
    ProgramRun run;
    run.Start();
    ASSERT_TRUE(run.Process().waitForStarted(10000));
    // The last line of the start-up sequence before the title window.
    ASSERT_TRUE(run.WaitForLine(QStringLiteral("Failed to load Sparkle updater framework as it could not be found!"), 30000))
        << run.Errors().toStdString();
    // It keeps running once started.
    ASSERT_FALSE(run.Process().waitForFinished(500)) << run.Errors().toStdString();
    ASSERT_EQ(run.Process().state(), QProcess::Running) << run.Errors().toStdString();

    // What the desktop sends at logout: the program takes the road of its Quit item.
    ::kill(static_cast<pid_t>(run.Process().processId()), SIGTERM);
    ASSERT_TRUE(run.Process().waitForFinished(20000));
    run.WaitForLine(QString(), 0);
    EXPECT_EQ(run.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.Process().exitCode(), 0) << run.Errors().toStdString();

    const PropertyListFile::ReadResult stored = PropertyListFile::Read(run.PreferenceFile());
    ASSERT_EQ(stored.status, PropertyListFile::ReadResult::Status::Read) << run.PreferenceFile().toStdString();
    EXPECT_FALSE(stored.parsed.value.ValueFor(QStringLiteral("LastVersion")).IsNil());
    EXPECT_TRUE(stored.parsed.value.ValueFor(QStringLiteral("CompletedInitialSetup")).XML().contains("true"));
    EXPECT_FALSE(run.Errors().contains(QStringLiteral("Exception Type")));
}
