/*
 * Runs real child processes through TaskExecZRQ and checks the status it returns and the text it
 * leaves in the output argument. Most tests call it directly with small scripts for /bin/sh. The
 * last one calls it inside a ToolWorker thread, kills that worker halfway and polls ProcessEnded
 * to see that the process started by the tool went down too. That check reads /proc in the Linux
 * layout.
 */
#include "common/GlobalMethods.h"
#include "common/ThreadZRQ.h"

#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

using GlobalMethods::TaskExecZRQ;

namespace {

const QString kShell = QStringLiteral("/bin/sh");

struct ShellCase {
    const char* script;
    bool normalise;
    std::int32_t status;
    const char* output;
};

// Whether a process is gone (or only waits to be reaped).
bool ProcessEnded(pid_t pid)
{
    // Signal 0 delivers nothing and only asks whether the pid can be signalled.
    if (::kill(pid, 0) != 0)
        return true;
    // The line starts like "123 (sleep) S", so the third word is the state. This holds for names
    // without spaces. If the file vanishes before it is read, state stays empty and the answer is
    // false until the caller asks again.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    stat >> pidText >> name >> state;
    return state == "Z";
}

class ToolWorker final : public ThreadZRQ {
public:
    explicit ToolWorker(QStringList arguments) : arguments_(std::move(arguments)) {}
    ~ToolWorker() override
    {
        // The thread uses arguments_ and returned, which are destroyed right after this body, so
        // it must have ended by then.
        Kill();
        Wait();
    }
    std::atomic<bool> returned{false};

protected:
    void Event_Run() override
    {
        QString output;
        TaskExecZRQ(kShell, arguments_, output, true);
        // Reached only when TaskExecZRQ returns normally, which a cancelled worker must not see.
        returned.store(true);
    }

private:
    QStringList arguments_;
};

}  // namespace

TEST(TaskExec, OutcomesOfRealChildren)
{
    const ShellCase cases[] = {
        {"exit 0", false, 0, ""},
        {"echo dropped >&2; exit 0", false, 0, ""},            // standard error is dropped on success
        {"echo out; echo err >&2; exit 0", false, 0, "out\n"},
        {"echo err >&2; exit 1", false, 1, "err\n"},           // nothing on standard output: the error text
        {"echo out; echo err >&2; exit 3", false, 3, "out\n"},  // standard output wins
        {"printf 'a\\r\\nb\\rc\\n'", true, 0, "a\nb\nc\n"},      // line ends made the platform's
        {"printf 'a\\r\\nb\\rc\\n'", false, 0, "a\r\nb\rc\n"},   // byte for byte
        {"printf 'x\\r\\n' >&2; exit 2", true, 2, "x\n"},
        {"kill -9 $$", false, 9, ""},                           // ended by a signal: its number
    };
    for (const ShellCase& c : cases) {
        // Starts with text in it, so the cases that expect "" prove that old output is cleared.
        QString output = QStringLiteral("left over");
        const std::int32_t status = TaskExecZRQ(kShell, {QStringLiteral("-c"), QString::fromUtf8(c.script)}, output, c.normalise);
        EXPECT_EQ(status, c.status) << c.script;
        EXPECT_EQ(output, QString::fromUtf8(c.output)) << c.script;
    }
}

TEST(TaskExec, AMissingToolRunsNothing)
{
    TempDir dir;
    const QString missing = QString::fromStdString((dir.Path() / "no-such-tool").string());
    QString output;
    EXPECT_EQ(TaskExecZRQ(missing, {}, output, true), -1);
    EXPECT_EQ(output, QStringLiteral("Failed to execute the command was the tool was not found: ") + missing);
}

TEST(TaskExec, AToolThatCannotStartReportsWhy)
{
    TempDir dir;
    const auto file = dir.WriteFile("not-executable", "#!/bin/sh\necho hi\n");
    // The file exists but has no execute bit, so this takes the failed start and not the missing
    // tool path.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    QString output;
    EXPECT_EQ(TaskExecZRQ(QString::fromStdString(file.string()), {}, output, true), -1);
    EXPECT_TRUE(output.endsWith(QStringLiteral("\n\nFailedToStart"))) << output.toStdString();
    // Strictly longer than the suffix: some reason has to stand before it.
    EXPECT_GT(output.size(), QStringLiteral("\n\nFailedToStart").size());
}

TEST(TaskExec, ArgumentsReachTheToolUntouchedByAnyShell)
{
    QString output;
    // After -c and the script, sh takes the next argument as $0, so "sh" is not printed and "$@"
    // begins at "a b". printf repeats its format for each argument.
    const QStringList arguments{QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\""), QStringLiteral("sh"),
                                QStringLiteral("a b"), QStringLiteral("$HOME"), QStringLiteral(";rm -rf x"),
                                QStringLiteral("`id`")};
    EXPECT_EQ(TaskExecZRQ(kShell, arguments, output, false), 0);
    EXPECT_EQ(output, QStringLiteral("a b|$HOME|;rm -rf x|`id`|"));
}

TEST(TaskExec, BothStreamsAreDrainedSoALoudToolCannotStall)
{
    QString output;
    // Standard error is filled first and far beyond what a pipe holds, so reading only standard
    // output until its end would block both sides.
    const QString script = QStringLiteral(
        "head -c 2000000 /dev/zero | tr '\\0' e >&2; head -c 2000000 /dev/zero | tr '\\0' o; exit 4");
    EXPECT_EQ(TaskExecZRQ(kShell, {QStringLiteral("-c"), script}, output, false), 4);
    EXPECT_EQ(output.size(), 2000000);
    EXPECT_TRUE(output.startsWith(QLatin1Char('o')));
}

TEST(TaskExec, ACancelledWorkerLeavesNoChildRunning)
{
    TempDir dir;
    const std::string pidFile = (dir.Path() / "pid").string();
    // The shell puts sleep in the background and writes that pid, so the process watched below is
    // a child of the tool, not the tool itself.
    ToolWorker worker({QStringLiteral("-c"),
                       QStringLiteral("sleep 60 & echo $! > '%1'; wait").arg(QString::fromStdString(pidFile))});
    worker.Run();

    QElapsedTimer timer;
    timer.start();
    pid_t sleeper = 0;
    while (timer.elapsed() < 10000 && sleeper == 0) {
        std::ifstream in(pidFile);
        in >> sleeper;
        QThread::msleep(10);
    }
    ASSERT_GT(sleeper, 0);
    worker.Kill();
    worker.Wait();
    // Far below the 60 seconds of the sleep, so Wait() did not sit it out.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_FALSE(worker.returned.load());  // the worker ended instead of going on
    EXPECT_EQ(worker.State(), ThreadZRQ::NotRunning);
    bool ended = false;
    // Allows about two seconds, as the end of a signalled process may show a little later.
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = ProcessEnded(sleeper);
        QThread::msleep(10);
    }
    EXPECT_TRUE(ended) << "the tool's own child still runs";
}
