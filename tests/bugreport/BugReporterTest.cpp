/*
 * Tests BugReporter at its two levels: HandleCrash, which claims a crash, gives up the reserve,
 * logs a few lines and offers the full log to the ShowReport service, and BuildCrashLog, which
 * only lays out text from what it is given. The crashed state and the reserve belong to the
 * process, so a test that handles a crash first creates a ResetBugReporter; without it, an earlier
 * crash would make HandleCrash do nothing.
 */
#include "bugreport/BugReporter.h"

#include "app/Wiring.h"
#include "bugreport/ReportServices.h"
#include "platform/RuntimeException.h"
#include "support/ChangeServices.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The crash handling and every service as the test program started with them, before and after.
class ResetBugReporter {
public:
    // Cleaning up in the destructor means that it also happens when a failed ASSERT leaves the
    // test early.
    ResetBugReporter() { Reset(); }
    ~ResetBugReporter() { Reset(); }

private:
    static void Reset()
    {
        BugReporter::Reset();
        Wiring::ResetForTests();
    }
};

}  // namespace

TEST(BugReporter, InitializeHoldsTheReserveUntilACrash)
{
    ResetBugReporter reset;
    EXPECT_FALSE(BugReporter::HoldsReserve());
    BugReporter::Initialize();
    EXPECT_TRUE(BugReporter::HoldsReserve());
    LogCapture log;
    const NilObjectException error(QStringLiteral("no level"), 3);
    // The reset left no ShowReport service, so this also runs the handler with no window to open.
    // It still has to release the reserve and mark the application as crashed.
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &error, std::nullopt, QString());
    EXPECT_FALSE(BugReporter::HoldsReserve());
    EXPECT_TRUE(BugReporter::AppCrashed());
    BugReporter::Initialize();
    EXPECT_TRUE(BugReporter::HoldsReserve());
}

TEST(BugReporter, ACrashIsHandledOnceAndLogsItsDiagnosticLines)
{
    ResetBugReporter reset;
    QStringList offered;
    ChangeServices<ReportServices>([&](auto& services) {
        services.ShowReport = [&offered](const QString& log, bool fromCrash) {
            EXPECT_TRUE(fromCrash);
            offered.append(log);
        };
    });
    LogCapture log;
    const OutOfBoundsException error(QStringLiteral("row 99"), -4);
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &error, std::nullopt, QStringLiteral("while drawing"));
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &error, std::nullopt, QString());
    // Eight lines from two calls mean that the second call added none. Two of the empty lines are
    // there without details too; the third comes with the details block. The stack frames go into
    // the offered log and stay out of these lines.
    EXPECT_EQ(log.Lines(), (QStringList{QStringLiteral("Exception Type: OutOfBoundsException"),
                                        QStringLiteral("Message: row 99"), QStringLiteral("Error Number: -4"), QString(),
                                        QString(), QString(), QStringLiteral("------> Extra Details <------"),
                                        QStringLiteral("while drawing")}));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered[0].startsWith(QStringLiteral("------> NV Stack: Begin <------\nException Type: OutOfBoundsException\n")));
}

TEST(BugReporter, TheCrashLogLaysOutItsBlocks)
{
    TempDir dir;
    // The two line endings differ on purpose: "first\r\n" must lose its carriage return as well,
    // and the newline after "second" yields the empty last entry expected below.
    const FolderItem report(dir.WriteFile("Tolvane_2026.crash", "first\r\nsecond\n"));
    const BugReporter::CrashLog withoutError = BugReporter::BuildCrashLog(
        QStringLiteral("C++ exception"), nullptr, {QStringLiteral("frame 1"), QStringLiteral("frame 2")}, report, QString());
    EXPECT_EQ(withoutError.Lines,
              (QStringList{QStringLiteral("------> NV Stack: Begin <------"), QStringLiteral("Exception Type: C++ exception"),
                           QString(), QStringLiteral("------> NV Stack: End <------"), QString(),
                           QStringLiteral("------> Mac Stack: Begin <------"), QStringLiteral("frame 1"),
                           QStringLiteral("frame 2"), QStringLiteral("------> Mac Stack: End <------"),
                           QStringLiteral("Crash Peport: Tolvane_2026.crash"), QStringLiteral("first"),
                           QStringLiteral("second"), QString()}));
    // Logged is the short form for the system log: neither the two frames nor the text of the
    // report file appears in it.
    EXPECT_EQ(withoutError.Logged, (QStringList{QStringLiteral("Exception Type: C++ exception"), QString(), QString()}));
}
