// The program as `cmake --install` lays it out under a prefix: it starts and finds its shipped
// files there, and the desktop finds its entry, its level-set file type and their icons.
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Each value is both N in the icon theme's NxN folder name and the exact width and height the
// picture inside must have.
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The install runs once for the whole suite and its prefix is shared by the tests, so a test must
// leave the installed files as it found them. The members are static because SetUpTestSuite runs
// before any fixture object exists.
class InstalledProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix_ = new TempDir;
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(TOLVANE_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(TOLVANE_BINARY_DIR), QStringLiteral("--prefix"),
                       Prefix()});
        // The exit code means something only after a normal exit, so the checks run in this order.
        // An install that fails to start, crashes or takes over two minutes leaves installed_
        // false.
        installed_ = install.waitForFinished(120000) && install.exitStatus() == QProcess::NormalExit &&
                     install.exitCode() == 0;
        output_ = new QString(QString::fromLocal8Bit(install.readAll()));
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        delete output_;
    }
    // A failed install is reported here, with its merged output, and a failing assertion in SetUp
    // keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(installed_) << output_->toStdString(); }

    static QString Prefix() { return QString::fromStdString(prefix_->Path().string()); }
    static QString Installed(const QString& relative) { return Prefix() + QLatin1Char('/') + relative; }

private:
    static inline TempDir* prefix_ = nullptr;
    static inline QString* output_ = nullptr;
    static inline bool installed_ = false;
};

}  // namespace

TEST_F(InstalledProgram, StartsAndFindsItsResources)
{
    ASSERT_TRUE(QFile::exists(Installed("share/tolvane/ResourceInventory.txt")));
    // The modules the program opens on first use, beside its bin folder.
    EXPECT_TRUE(QFile::exists(Installed("lib/tolvane/libtolvane_network.so")));
    EXPECT_TRUE(QFile::exists(Installed("lib/tolvane/libtolvane_speech.so")));
    EXPECT_TRUE(QFile::exists(Installed("lib/tolvane/libtolvane_gl.so")));
    ASSERT_FALSE(QDir(Installed("Resources")).exists()) << "the installed program must find share/tolvane itself";
    // Declared before the process, so it is destroyed after it: the QProcess destructor ends a
    // program still running when an assertion returns early, and only then does the folder go.
    TempDir home;
    QProcess program;
    program.setProcessEnvironment(PrivateProgramEnvironment(home));
    program.start(Installed("bin/tolvane"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The last line start-up writes before the title window shows: every resource was found and
    // the sound effects loaded (a missing one ends start-up before this).
    const QString startedLine = QStringLiteral("Failed to load Sparkle updater framework as it could not be found!");
    QString errors;
    QElapsedTimer clock;
    clock.start();
    // Output is gathered across reads, so a line that arrives in two pieces is still found. The
    // loop also ends after 30 seconds or when the program exits early; the assertion after it
    // tells these cases apart.
    while (!errors.contains(startedLine) && clock.elapsed() < 30000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        errors += QString::fromLocal8Bit(program.readAllStandardError());
    }
    ASSERT_TRUE(errors.contains(startedLine)) << errors.toStdString();
    // It keeps running once started.
    ASSERT_FALSE(program.waitForFinished(500)) << errors.toStdString();
    // waitForFinished also returns false for a process that has already ended, so the state is
    // needed to prove it is still running.
    ASSERT_EQ(program.state(), QProcess::Running) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("Please reinstall"))) << errors.toStdString();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
}

TEST_F(InstalledProgram, TheDesktopFindsTheEntryTheFileTypeAndTheirIconsAtEveryUsualSize)
{
    QFile entry(Installed("share/applications/tolvane.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString entryText = QString::fromUtf8(entry.readAll());
    // The line breaks on both sides pin the whole line: a longer name that merely starts with
    // tolvane would not match.
    EXPECT_TRUE(entryText.contains(QStringLiteral("\nIcon=tolvane\n")));
    EXPECT_TRUE(entryText.contains(QStringLiteral("MimeType=application/x-tolvane-levels;")));

    QFile mime(Installed("share/mime/packages/tolvane-dvx.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(mime.readAll()).contains(QStringLiteral("<icon name=\"application-x-tolvane-levels\"/>")));

    for (const int size : kIconSizes) {
        // Both %1 marks take the same number, so 48 gives share/icons/hicolor/48x48/.
        const QString folder = Installed(QStringLiteral("share/icons/hicolor/%1x%1/").arg(size));
        for (const QString& icon : {folder + QStringLiteral("apps/tolvane.png"),
                                    folder + QStringLiteral("mimetypes/application-x-tolvane-levels.png")}) {
            SCOPED_TRACE(icon.toStdString());
            const QImage image(icon);
            // Stops here on a missing or unreadable file, because the pixel checks below need a
            // real image.
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_TRUE(image.hasAlphaChannel());
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "a see-through corner, as desktop icons have";
            EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "an opaque middle";
        }
    }
}
