/*
 * Exercises the start-up check that looks for crash reports of earlier runs and offers the newest
 * one. One table test hands NewestFreshReport made-up files; most others put real files into a
 * private folder and run CrashLogCheck on them. EarlierReports joins the two sides: it points the
 * ReportServices hooks at its own folder, network flag and recorder, and its destructor clears
 * them. The usual order is fixture, files, clock if age matters, CrashLogCheck, then a look at
 * what was offered and what is left in the folder.
 */
#include "bugreport/CrashLogCheck.h"

#include "bugreport/BugReporter.h"
#include "bugreport/ReportServices.h"
#include "support/ChangeServices.h"
#include "support/LogCapture.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace BugReporter;

namespace {

constexpr double kDay = 86400;

// A private reports folder, a network that is up and a record of what the user was offered;
// everything goes back to the system's when the test ends.
class EarlierReports {
public:
    EarlierReports()
    {
        ChangeServices<ReportServices>([&](auto& services) { services.ReportsFolder = folder_.Item(); });
        ChangeServices<ReportServices>([&](auto& services) { services.NetworkCheck = [this] { return connected_; }; });
        ChangeServices<ReportServices>([&](auto& services) {
            // Records each offer together with whether the file written last through Write still
            // exists. A test that checks offeredWhileKept_ must therefore write the report it
            // expects to be offered after its other files.
            services.OfferEarlierReport = [this](const QString& log) {
                // The report is still there while the user looks at it.
                offeredWhileKept_.push_back(std::filesystem::exists(offeredFile_));
                offered_.append(log);
            };
        });
    }
    ~EarlierReports()
    {
        ChangeServices<ReportServices>([&](auto& services) {
            services.ReportsFolder = std::nullopt;
            services.NetworkCheck = {};
            services.CrashLogClock = {};
            services.OfferEarlierReport = {};
        });
    }

    std::filesystem::path Write(const char* name, const QByteArray& text)
    {
        offeredFile_ = folder_.WriteFile(name, text);
        return offeredFile_;
    }
    // The clock stands at the file's creation plus the given seconds.
    void ClockAfter(const std::filesystem::path& file, double seconds)
    {
        // The creation time is cut to whole seconds before the offset is added, so 1209600 puts
        // the clock exactly 14 days after that whole second. The function returns void because
        // ASSERT_TRUE needs that.
        const QDateTime born = QFileInfo(QString::fromStdString(file.string())).birthTime();
        ASSERT_TRUE(born.isValid()) << "the test folder's file system records no creation time";
        const double at = double(born.toSecsSinceEpoch()) + seconds;
        ChangeServices<ReportServices>([&](auto& services) { services.CrashLogClock = [at] { return at; }; });
    }
    bool Exists(const char* name) const { return std::filesystem::exists(folder_.Path() / name); }

    TempDir folder_;
    bool connected_ = true;
    QStringList offered_;
    std::vector<bool> offeredWhileKept_;
    std::filesystem::path offeredFile_;
};

}  // namespace

TEST(CrashLogCheck, TheNewestFreshReportIsOfferedAndTheRestGo)
{
    const double now = 2'000'000'000;
    // Every report that is not offered must land in the stale list. In "newest wins" the ages 3, 1
    // and 2 make r1 the offer and leave r0 and r2, so stale is 2. In the last row the 30-day-old
    // report beats the undated one as newest and is then too old itself; the undated one is not
    // taken in its place, so both are stale.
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
        std::vector<ReportFile> reports;
        // The index becomes the file name, which lets the check below tell which report was
        // picked. A creation time of 0.0 stands for no date; an age of 14 gives 2,000,000,000 - 14
        // * 86,400 = 1,998,790,400, still inside the limit.
        for (std::size_t i = 0; i < c.ages.size(); ++i)
            reports.push_back({FolderItem("/reports/r" + std::to_string(i)), c.ages[i] < 0 ? 0.0 : now - c.ages[i] * kDay});
        std::vector<FolderItem> stale;
        const std::optional<FolderItem> offered = NewestFreshReport(reports, now, stale);
        EXPECT_EQ(offered.has_value(), c.offered >= 0) << c.name;
        // Both conditions are needed: offered may be empty, and an expected index of -1 names no
        // report.
        if (offered && c.offered >= 0) {
            EXPECT_EQ(offered->Name(), QString::fromStdString("r" + std::to_string(c.offered))) << c.name;
        }
        EXPECT_EQ(stale.size(), c.stale) << c.name;
    }
}

TEST(CrashLogCheck, AReportOfAnEarlierRunIsOfferedOnceBeforeItGoes)
{
    EarlierReports reports;
    reports.Write("OtherProgram_2026-12-20.crash", "not ours");
    // The name starts like a report's, but it is a folder and must survive. The report below is in
    // capitals, so the program's name has to match in either case.
    reports.folder_.MakeFolder("tolvane-folder");
    reports.Write("TOLVANE_2026-12-20.crash", "Exception Type: NilObjectException\n");
    CrashLogCheck();
    EXPECT_EQ(reports.offered_, QStringList{QStringLiteral("Exception Type: NilObjectException\n")});
    EXPECT_EQ(reports.offeredWhileKept_, std::vector<bool>{true});
    EXPECT_FALSE(reports.Exists("TOLVANE_2026-12-20.crash"));
    EXPECT_TRUE(reports.Exists("OtherProgram_2026-12-20.crash"));
    EXPECT_TRUE(reports.Exists("tolvane-folder"));
    // The first check deleted the report, so a second one finds nothing and the count stays at 1.
    CrashLogCheck();
    EXPECT_EQ(reports.offered_.size(), 1);
}

TEST(CrashLogCheck, TheAgeLimitIsFourteenDaysToTheSecond)
{
    // 14 * 86,400 = 1,209,600 seconds is still offered and one second more is not. The file goes
    // in both cases, so being too old means removal without an offer.
    for (const double age : {1209600.0, 1209601.0}) {
        EarlierReports reports;
        const auto file = reports.Write("Tolvane_1.crash", "old crash");
        reports.ClockAfter(file, age);
        CrashLogCheck();
        EXPECT_EQ(reports.offered_.size(), age == 1209600.0 ? 1 : 0) << age;
        EXPECT_FALSE(reports.Exists("Tolvane_1.crash")) << age;
    }
}

TEST(CrashLogCheck, OnlyTheNewestIsOfferedAndTheOlderOnesGoWithIt)
{
    EarlierReports reports;
    reports.Write("Tolvane_a.crash", "first");
    reports.Write("Tolvane_b.crash", "second");
    const auto newest = reports.Write("Tolvane_c.crash", "third");
    reports.Write("Other_d.crash", "someone else");
    reports.ClockAfter(newest, 60);
    // Files made within one second share a creation time to the second; the last listed wins.
    CrashLogCheck();
    EXPECT_EQ(reports.offered_, QStringList{QStringLiteral("third")});
    EXPECT_FALSE(reports.Exists("Tolvane_a.crash"));
    EXPECT_FALSE(reports.Exists("Tolvane_b.crash"));
    EXPECT_FALSE(reports.Exists("Tolvane_c.crash"));
    EXPECT_TRUE(reports.Exists("Other_d.crash"));
}

TEST(CrashLogCheck, OfflineNothingIsTouchedAndEmptyReportsGoUnseen)
{
    EarlierReports reports;
    reports.connected_ = false;
    reports.Write("Tolvane_x.crash", "a crash");
    reports.Write("Tolvane_y.crash", "another");
    CrashLogCheck();
    EXPECT_TRUE(reports.offered_.isEmpty());
    EXPECT_TRUE(reports.Exists("Tolvane_x.crash"));
    EXPECT_TRUE(reports.Exists("Tolvane_y.crash"));

    // This second fixture replaces the hooks of the first, and its own connected_ is true, so the
    // check below does run. The empty file is deleted without an offer, while the offline reports
    // above had to stay.
    EarlierReports empty;
    empty.Write("Tolvane_empty.crash", "");
    CrashLogCheck();
    EXPECT_TRUE(empty.offered_.isEmpty());
    EXPECT_FALSE(empty.Exists("Tolvane_empty.crash"));
}

TEST(CrashLogCheck, AMissingFolderIsNoReport)
{
    EarlierReports reports;
    ChangeServices<ReportServices>([&](auto& services) {
        services.ReportsFolder = FolderItem(reports.folder_.Path() / "none");
    });
    CrashLogCheck();
    EXPECT_TRUE(reports.offered_.isEmpty());
    // Without an override the folder comes from the environment, here XDG_STATE_HOME with
    // DiagnosticReports added.
    ChangeServices<ReportServices>([&](auto& services) { services.ReportsFolder = std::nullopt; });
    const QByteArray kept = qgetenv("XDG_STATE_HOME");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so this flag
    // is what tells them apart when the old state is put back. Both must be read before qputenv
    // changes the variable.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(DiagnosticReportsFolder()->NativePath(), QStringLiteral("/somewhere/state/DiagnosticReports"));
    if (wasSet)
        qputenv("XDG_STATE_HOME", kept);
    else
        qunsetenv("XDG_STATE_HOME");
}

TEST(CrashLogCheck, TheEnvironmentCanSettleWhetherTheNetworkIsUp)
{
    // No EarlierReports here, since its NetworkCheck would answer instead of the variable. The old
    // state is saved before the first qputenv and restored at the end, because later tests share
    // the environment.
    const bool wasSet = qEnvironmentVariableIsSet("TOLVANE_NETWORK_CONNECTED");
    const QByteArray kept = qgetenv("TOLVANE_NETWORK_CONNECTED");
    qputenv("TOLVANE_NETWORK_CONNECTED", "0");
    EXPECT_FALSE(NetworkIsConnected());
    qputenv("TOLVANE_NETWORK_CONNECTED", "1");
    EXPECT_TRUE(NetworkIsConnected());
    if (wasSet)
        qputenv("TOLVANE_NETWORK_CONNECTED", kept);
    else
        qunsetenv("TOLVANE_NETWORK_CONNECTED");
}

TEST(CrashLogCheck, WhatIsNotARegularFileIsNeitherOpenedNorOffered)
{
    TempDir outside;
    const std::filesystem::path secret = outside.WriteFile("secret.txt", "the user's own text");
    using Maker = std::function<std::unique_ptr<PipeWithoutWriter>(const std::filesystem::path&)>;
    // Builds a maker that places a symbolic link. The target is captured by value since the maker
    // is called long after this lambda has returned; the null result tells the loop that there is
    // no pipe to ask.
    auto link = [](std::filesystem::path target) -> Maker {
        return [target](const std::filesystem::path& at) {
            std::filesystem::create_symlink(target, at);
            return nullptr;
        };
    };
    const struct {
        const char* name;
        Maker make;
    } cases[] = {
        {"a named pipe", [](const std::filesystem::path& at) { return std::make_unique<PipeWithoutWriter>(at); }},
        {"a link to a file", link(secret)},
        {"a link to a folder", link(outside.Path())},
        {"a link to nothing", link(outside.Path() / "gone")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EarlierReports reports;
        const std::filesystem::path entry = reports.folder_.Path() / "Tolvane_1_1.crash";
        // The pipe object has to outlive the check, because ReaderWaited is asked afterwards. A
        // reader that opened the pipe in the ordinary way would block, as nobody writes to it.
        const std::unique_ptr<PipeWithoutWriter> pipe = c.make(entry);
        CrashLogCheck();
        if (pipe) {
            EXPECT_FALSE(pipe->ReaderWaited());
        }
        EXPECT_TRUE(reports.offered_.isEmpty());
        std::error_code error;
        // symlink_status looks at the link itself. A plain exists(entry) follows it and would
        // report the link to nothing as gone even if it were still there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(entry, error))) << "removed";
        EXPECT_TRUE(std::filesystem::is_directory(outside.Path()));
        // The text is 19 bytes long, so an unchanged size shows that removing the link neither
        // deleted nor emptied its target.
        EXPECT_EQ(std::filesystem::file_size(secret), 19u) << "what a link points to stays";
    }
}

TEST(CrashLogCheck, AReportBesideAPipeIsStillOffered)
{
    EarlierReports reports;
    reports.Write("Tolvane_1_1.crash", "Exception Type: NilObjectException\n");
    // Listed after the report and made in the same second: the newest entry of the folder.
    const PipeWithoutWriter pipe(reports.folder_.Path() / "Tolvane_2_2.crash");
    CrashLogCheck();
    EXPECT_FALSE(pipe.ReaderWaited());
    EXPECT_EQ(reports.offered_, QStringList{QStringLiteral("Exception Type: NilObjectException\n")});
    // The pipe must not use up the one offer although it counts as newest, and it is cleared away
    // along with the report.
    EXPECT_TRUE(reports.folder_.Item().Children().empty());
}

TEST(CrashLogCheck, AReportUpToTheLargestSizeIsOfferedAndALargerOneRemovedUnread)
{
    // Tries both sides of the limit: exactly the largest size is still read and offered, one byte
    // more is not.
    for (const std::int64_t size : {kLargestReportBytes, kLargestReportBytes + 1}) {
        EarlierReports reports;
        const QByteArray head = "Exception Type: NilObjectException\n";
        // The filler makes up the rest, so head and filler together have exactly the wanted size.
        // All of it is ASCII, which is why the QString's length can be compared with the byte
        // count below.
        reports.Write("Tolvane_1_1.crash", head + QByteArray(qsizetype(size) - head.size(), 'x'));
        LogCapture log;
        CrashLogCheck();
        ASSERT_EQ(reports.offered_.size(), size == kLargestReportBytes ? 1 : 0) << size;
        if (!reports.offered_.isEmpty()) {
            EXPECT_TRUE(reports.offered_[0].startsWith(QString::fromLatin1(head))) << size;
            EXPECT_EQ(reports.offered_[0].size(), size) << size;
        } else {
            EXPECT_TRUE(log.Contains(QStringLiteral("larger than 1048576 bytes"))) << size;
        }
        EXPECT_FALSE(reports.Exists("Tolvane_1_1.crash")) << size;
    }
}

TEST(CrashLogCheck, AHugeReportIsRemovedWithoutBeingRead)
{
    EarlierReports reports;
    // Sparse: it takes no room on the disk, but read whole it would fill the memory.
    const std::filesystem::path huge = reports.Write("Tolvane_1_1.crash", "Exception Type: NilObjectException\n");
    // Growing the file keeps its first line, so it still begins like a genuine report and only its
    // size can rule it out.
    std::filesystem::resize_file(huge, std::uintmax_t(kLargestReportBytes) * 64);
    CrashLogCheck();
    EXPECT_TRUE(reports.offered_.isEmpty());
    EXPECT_FALSE(reports.Exists("Tolvane_1_1.crash"));
}
