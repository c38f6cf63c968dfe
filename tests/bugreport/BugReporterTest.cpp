#include "bugreport/BugReporter.h"

#include "platform/RuntimeException.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ResetBugReporter {
public:
    ResetBugReporter() { BugReporter::Reset(); }
    ~ResetBugReporter() { BugReporter::Reset(); }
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
    BugReporter::SetReportPresenter([&offered](const QString& log, bool fromCrash) {
        EXPECT_TRUE(fromCrash);
        offered.append(log);
    });
    LogCapture log;
    const OutOfBoundsException error(QStringLiteral("row 99"), -4);
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &error, std::nullopt, QStringLiteral("while drawing"));
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &error, std::nullopt, QString());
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
    EXPECT_EQ(withoutError.Logged, (QStringList{QStringLiteral("Exception Type: C++ exception"), QString(), QString()}));
}

TEST(BugReporter, TheNewestFreshReportIsOfferedAndTheRestDeleted)
{
    const double now = 2'000'000'000;
    const double day = 86400;
    const struct {
        const char* name;
        std::vector<double> ages;  // in days; a negative age: no creation date
        int offered;               // index into the list, -1 none
        std::size_t stale;
    } cases[] = {
        {"none", {}, -1, 0},
        {"one fresh", {1}, 0, 0},
        {"newest wins", {3, 1, 2}, 1, 2},
        {"newest too old", {20, 15}, -1, 2},
        {"exactly 14 days", {14}, 0, 0},
        {"no creation date is never too old", {-1}, 0, 0},
        {"a dated report is newer than an undated one", {-1, 30}, -1, 2},
    };
    for (const auto& c : cases) {
        std::vector<BugReporter::ReportFile> reports;
        for (std::size_t i = 0; i < c.ages.size(); ++i)
            reports.push_back({FolderItem("/reports/r" + std::to_string(i)),
                               c.ages[i] < 0 ? 0.0 : now - c.ages[i] * day});
        std::vector<FolderItem> stale;
        const std::optional<FolderItem> offered = BugReporter::NewestFreshReport(reports, now, stale);
        EXPECT_EQ(offered.has_value(), c.offered >= 0) << c.name;
        if (offered && c.offered >= 0) {
            EXPECT_EQ(offered->Name(), QString::fromStdString("r" + std::to_string(c.offered))) << c.name;
        }
        EXPECT_EQ(stale.size(), c.stale) << c.name;
    }
}

TEST(BugReporter, ACrashReportOfAnEarlierRunIsOfferedOnce)
{
    ResetBugReporter reset;
    TempDir reports;
    BugReporter::SetDiagnosticReportsFolder(reports.Item());
    reports.WriteFile("Tolvane_2026-12-20.crash", "Exception Type: NilObjectException\n");
    reports.WriteFile("OtherProgram_2026-12-20.crash", "not ours");
    reports.MakeFolder("tolvane-folder");
    QStringList offered;
    BugReporter::SetReportPresenter([&offered](const QString& log, bool fromCrash) {
        EXPECT_FALSE(fromCrash);
        offered.append(log);
    });
    BugReporter::CrashLogCheck();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Exception Type: NilObjectException\n")});
    EXPECT_FALSE(std::filesystem::exists(reports.Path() / "Tolvane_2026-12-20.crash"));
    EXPECT_TRUE(std::filesystem::exists(reports.Path() / "OtherProgram_2026-12-20.crash"));
    EXPECT_TRUE(std::filesystem::exists(reports.Path() / "tolvane-folder"));
    BugReporter::CrashLogCheck();
    EXPECT_EQ(offered.size(), 1);
}
