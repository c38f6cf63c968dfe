/*
 * Checks the text profile that goes with a bug report, first as a list of lines made from a filled
 * ProfileFacts, then as the whole text that GetSystemProfile gathers on the running computer. The
 * first tests start from SampleFacts, change a few fields and look lines up with ValueOf, so they
 * need no real system data. Tests of the whole text set the log reading and the report tool
 * through DetailSources, because those services and the waiting messages are shared by the whole
 * process. The last test asks for the profile on a worker thread and then on the main thread, to
 * pin where a message may be shown.
 */
#include "bugreport/SystemProfile.h"
#include "bugreport/SystemProfileSources.h"

#include "bugreport/ReportServices.h"
#include "support/ChangeServices.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <pwd.h>
#include <thread>
#include <unistd.h>

using namespace BugReporter;

namespace {

// Several values sit on the edges of the size formats, and more than one test builds on this
// sample, so changing a field here moves expectations further down. Each call returns a fresh copy
// that a test may alter freely.
ProfileFacts SampleFacts()
{
    ProfileFacts f;
    f.Now = QDateTime(QDate(2026, 12, 24), QTime(18, 30, 5));
    f.Program.MajorVersion = 1;
    f.Program.MinorVersion = 2;
    f.Program.BugVersion = 3;
    f.Program.NonReleaseVersion = 44;
    f.Program.LongVersion = QStringLiteral("Tolvane 1.2.3");
    f.Program.ShortVersion = QStringLiteral("1.2.3");
    f.Program.PackageInfo = QStringLiteral("com.pelmar.tolvane");
    f.Program.BuildDate = QDateTime(QDate(2012, 12, 26), QTime(16, 21, 18));
    f.ComputerName = QStringLiteral("sleigh");
    f.ShortUsername = QStringLiteral("santa");
    f.UserName = QStringLiteral("Santa Claus");
    f.CommandLine = QStringLiteral("/opt/tolvane/bin/tolvane --x");
    f.OSName = QStringLiteral("Debian GNU/Linux");
    f.OSVersion = QStringLiteral("12 (bookworm) (Linux 6.1.0)");
    // The second date is left null: it is the creation date, which has to read n/a, while the
    // modification date before it is set.
    f.Executable = ExecutableFacts{QStringLiteral("tolvane"), QStringLiteral("/opt/tolvane/bin/tolvane"), 1234567,
                                   QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QDateTime()};
    // A size of -1 is printed as two dashes, whereas the negative ObjectCount below is a plain
    // number and keeps its sign.
    f.AvailableDisk = -1;
    f.ProcessorCount = 8;
    f.PhysicalRAM = 8589934592.0;
    f.AvailableRAM = 999;
    f.LogicalRAM = 1;
    f.MemoryUsed = 1000;
    f.ObjectCount = -5;
    // One byte short of a million: the unit is chosen before rounding, so this reads 1,000 KB and
    // not 1.0 MB.
    f.ResidentSize = 999999;
    // No unit above TB is used, so this reads 1,000.0 TB.
    f.VirtualSize = 1e15;
    f.IntegralMaxResidentSize = 999999999999.0;
    f.PageIns = 12;
    f.PageSize = 4096;
    f.FreePages = 1000;
    f.InactivePages = 500;
    f.ActivePages = 2;
    f.WiredPages = 0;
    f.Interfaces = {{QStringLiteral("127.0.0.1"), QStringLiteral("00:00:00:00:00:00"), QStringLiteral("255.0.0.0")},
                    {QStringLiteral("10.0.0.7"), QStringLiteral("52:54:00:12:34:56"), QStringLiteral("255.255.255.0")}};
    return f;
}

// Returns the rest of the first element that starts with the label, so a label needs its colon and
// space and must not also begin an earlier line. A missing label records a failure but lets the
// test go on; the empty text returned would otherwise pass for a line without a value.
QString ValueOf(const QStringList& elements, const QString& label)
{
    for (const QString& e : elements)
        if (e.startsWith(label))
            return e.mid(label.size());
    ADD_FAILURE() << "no line " << label.toStdString();
    return {};
}

// Restores the system's log reader and report tool when a test ends.
struct DetailSources {
    // The reading is copied into the reader, so it gives the same answer on each call, also after
    // the constructor's argument is gone.
    DetailSources(SystemLogReading log, const QString& tool, const QStringList& arguments = {})
    {
        ChangeServices<ReportServices>([&](auto& services) { services.ReadSystemLog = [log] { return log; }; });
        ChangeServices<ReportServices>([&](auto& services) {
            services.ReportToolPath = tool;
            services.ReportToolArguments = arguments;
        });
    }
    // The end sets empty values, not the ones found at the start. Two of these objects must
    // therefore not overlap, as the inner one's end would clear the sources of the outer one.
    ~DetailSources()
    {
        ChangeServices<ReportServices>([&](auto& services) { services.ReadSystemLog = {}; });
        ChangeServices<ReportServices>([&](auto& services) {
            services.ReportToolPath = QString();
            services.ReportToolArguments = {};
        });
        // Takes out what a test left waiting, so that the next one starts with no message pending.
        TakePendingProfileMessages();
    }
};

}  // namespace

TEST(SystemProfile, SectionsStandInOrderEachFollowedByOneEmptyLine)
{
    const QStringList e = ProfileElements(SampleFacts(), false);
    const QStringList headers{QStringLiteral("==> Version Information <=="), QStringLiteral("==> Host Information <=="),
                              QStringLiteral("==> Executable Information <=="),
                              QStringLiteral("==> Hardware Information <=="), QStringLiteral("==> Memory Information <=="),
                              QStringLiteral("==> Network Information <==")};
    // Starting at -1 lets the first header pass at index 0 and also tells the loop that there is
    // nothing above it to look at.
    qsizetype previous = -1;
    for (const QString& header : headers) {
        // A missing header gives -1, which is not greater than previous, so the assertion stops
        // the test before the elements above it are read.
        const qsizetype at = e.indexOf(header);
        ASSERT_GT(at, previous) << header.toStdString();
        if (previous >= 0) {
            EXPECT_EQ(e[at - 1], QString()) << header.toStdString();
            EXPECT_NE(e[at - 2], QString()) << "one empty line only before " << header.toStdString();
        }
        previous = at;
    }
    // The total catches an extra or lost line inside a section, which the header checks above do
    // not look into.
    EXPECT_EQ(e.size(), 59) << "53 elements and the three lines of each of two interfaces";
    EXPECT_EQ(e.first(), headers.first());
    EXPECT_EQ(e.last(), QStringLiteral("1> SubnetMask: 255.255.255.0"));
    // The four number fields 1, 2, 3 and 44 are joined by dots; ShortVersion alone would give
    // 1.2.3.
    EXPECT_EQ(ValueOf(e, QStringLiteral("Version: ")), QStringLiteral("1.2.3.44"));
    EXPECT_EQ(ValueOf(e, QStringLiteral("Retail Build: ")), QStringLiteral("Yes"));
    EXPECT_EQ(ValueOf(e, QStringLiteral("Cocoa Build: ")), QStringLiteral("Yes"));
    EXPECT_EQ(ValueOf(e, QStringLiteral("Network Interface count: ")), QStringLiteral("2"));
    const qsizetype first = e.indexOf(QStringLiteral("0> IPAddress: 127.0.0.1"));
    ASSERT_GE(first, 0);
    // Interfaces count from 0 and the three lines of one stay together, so the second address
    // comes after the first subnet mask.
    EXPECT_EQ(e.mid(first, 6), (QStringList{QStringLiteral("0> IPAddress: 127.0.0.1"),
                                            QStringLiteral("0> MACAddress: 00:00:00:00:00:00"),
                                            QStringLiteral("0> SubnetMask: 255.0.0.0"),
                                            QStringLiteral("1> IPAddress: 10.0.0.7"),
                                            QStringLiteral("1> MACAddress: 52:54:00:12:34:56"),
                                            QStringLiteral("1> SubnetMask: 255.255.255.0")}));
    const QString joined = e.join(QLatin1Char('\n'));
    // Empty lines stand between sections, not after the last one; an empty last element would
    // leave a line break at the end of the joined text.
    EXPECT_FALSE(joined.endsWith(QLatin1Char('\n')));
}

TEST(SystemProfile, SizesByteCountsPageProductsAndDatesTakeTheirFormats)
{
    const QStringList e = ProfileElements(SampleFacts(), false);
    // Units step by 1000, not 1024: 8589934592 bytes read 8.6 GB and 1000 bytes 1 KB, while 999
    // stays in bytes. KB are whole numbers, larger units take one decimal. Page counts are
    // multiplied by the page size of 4096: 1000 free pages are 4,096,000 bytes or 4.1 MB, and with
    // the 500 inactive ones the total free is 6,144,000 bytes or 6.1 MB. Total used adds active
    // and wired pages, 2 + 0, which is 8,192 bytes or 8 KB.
    const struct {
        const char* label;
        const char* value;
    } cases[] = {
        {"Executable Size: ", "1,234,567 bytes"},
        {"Available HDD: ", "--"},
        {"Physical RAM: ", "8.6 GB"},
        {"Available RAM: ", "999 bytes"},
        {"Logical RAM: ", "1 byte"},
        {"Runtime.MemoryUsed: ", "1 KB"},
        {"Runtime.ObjectCount: ", "-5"},
        {"Application Resident Size: ", "1,000 KB"},
        {"Application Integral Max Resident Size: ", "1,000.0 GB"},
        {"Application Virtual Size: ", "1,000.0 TB"},
        {"Application Page Ins: ", "12"},
        {"Computer Free Memory: ", "4.1 MB"},
        {"Computer Inactive Memory: ", "2.0 MB"},
        {"Computer Active Memory: ", "8 KB"},
        {"Computer Wired Memory: ", "0 bytes"},
        {"Computer Total Free Memory: ", "6.1 MB"},
        {"Computer Total Used Memory: ", "8 KB"},
        {"Executable Creation Date: ", "n/a"},
        {"Processor Count: ", "8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueOf(e, QLatin1String(c.label)), QLatin1String(c.value)) << c.label;
    // Only the presence of a date and its year are checked, so the test is not tied to one exact
    // date format.
    EXPECT_NE(ValueOf(e, QStringLiteral("Executable Modification Date: ")), QStringLiteral("n/a"));
    EXPECT_TRUE(ValueOf(e, QStringLiteral("Build Date: ")).contains(QStringLiteral("2012")));

    // The executable's size is written out in bytes even above a million, unlike the scaled sizes,
    // and a single byte must take the singular.
    ProfileFacts one = SampleFacts();
    one.Executable->Length = 1;
    EXPECT_EQ(ValueOf(ProfileElements(one, false), QStringLiteral("Executable Size: ")), QStringLiteral("1 byte"));
}

TEST(SystemProfile, MissingExecutableAndInterfacesLeaveTheirHeadersAndCounts)
{
    ProfileFacts f = SampleFacts();
    f.Executable.reset();
    f.Interfaces.clear();
    const QStringList e = ProfileElements(f, false);
    const qsizetype at = e.indexOf(QStringLiteral("==> Executable Information <=="));
    ASSERT_GE(at, 0);
    // Had any line been written for the absent executable, the second of these three elements
    // would not be the empty separator.
    EXPECT_EQ(e.mid(at, 3), (QStringList{QStringLiteral("==> Executable Information <=="), QString(),
                                         QStringLiteral("==> Hardware Information <==")}));
    EXPECT_EQ(e.last(), QStringLiteral("Network Interface count: 0"));
}

TEST(SystemProfile, TheDetailedPartCarriesTheLogTailAndTheToolOutput)
{
    ProfileFacts f = SampleFacts();
    f.Interfaces.clear();
    // With neither log text nor tool output the detailed part is its header alone. The length of
    // this list marks where the lines added below begin.
    const QStringList plain = ProfileElements(f, true);
    EXPECT_EQ(plain.mid(plain.size() - 3), (QStringList{QStringLiteral("Network Interface count: 0"), QString(),
                                                       QStringLiteral("==> Detailed Information <==")}));

    f.SystemLogText = QStringLiteral("short log");
    f.ReportToolOutput = QStringLiteral("Operating System: Debian\nKernel: Linux");
    // The dots go before the log even when nothing was cut from it.
    EXPECT_EQ(ProfileElements(f, true).mid(plain.size()),
              (QStringList{QStringLiteral("===> system.log <==="), QStringLiteral("...short log"),
                           QStringLiteral("===> Apple System Profiler <==="), f.ReportToolOutput}));

    // LogTail keeps the last 10000 UTF-16 units: of 5 b's and 10000 a's the b's are lost, while a
    // text of exactly 10000 comes back unchanged.
    const QString exact(10000, QLatin1Char('a'));
    const QString longer = QStringLiteral("bbbbb") + exact;
    EXPECT_EQ(LogTail(exact), exact);
    EXPECT_EQ(LogTail(longer), exact);
    f.SystemLogText = longer;
    // An empty tool output takes its header away too, which makes the log text the last element.
    f.ReportToolOutput.clear();
    EXPECT_EQ(ProfileElements(f, true).last(), QStringLiteral("...") + exact);
    // The cut never splits a character written with two UTF-16 units.
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\x85");
    // The pair counts as two units, so with 9998 z's the text is exactly 10000 long and stays
    // whole, and an x before it is simply cut off. With 9999 z's the cut would fall between the
    // two halves, so the second half goes as well and 9999 units remain.
    const QString whole = pair + QString(9998, QLatin1Char('z'));
    EXPECT_EQ(LogTail(whole), whole);
    EXPECT_EQ(LogTail(QStringLiteral("x") + whole), whole);
    EXPECT_EQ(LogTail(pair + QString(9999, QLatin1Char('z'))), QString(9999, QLatin1Char('z')));
}

TEST(SystemProfile, OnlyTheProgramsOwnLogLinesAreKept)
{
    // nottolvane[5] contains the text tolvane[, so a plain search for that would keep the wrong
    // line. The last line has no line break, and none may be added to the result.
    const QString log = QStringLiteral(
        "Dec 27 01:00:00 host tolvane[412]: Failed to load Sparkle updater framework as it could not be found!\n"
        "Dec 27 01:00:01 host sshd[77]: Accepted password for santa\n"
        "Dec 27 01:00:02 host nottolvane[5]: someone else\n"
        "Dec 27 01:00:03 host tolvane[413]: Exception Type: NilObjectException");
    EXPECT_EQ(ProgramLogLines(log),
              QStringLiteral("Dec 27 01:00:00 host tolvane[412]: Failed to load Sparkle updater framework as it could not "
                             "be found!\nDec 27 01:00:03 host tolvane[413]: Exception Type: NilObjectException"));

    TempDir dir;
    const FolderItem file(dir.WriteFile("syslog", log.toUtf8()));
    const SystemLogReading read = ReadProgramLogFile(file);
    EXPECT_FALSE(read.Unreadable);
    EXPECT_EQ(read.Text, ProgramLogLines(log));
    // A log that does not exist counts as empty, not as unreadable; only the unreadable case leads
    // to a message for the user.
    EXPECT_EQ(ReadProgramLogFile(FolderItem(dir.Path() / "none")).Text, QString());
    EXPECT_FALSE(ReadProgramLogFile(FolderItem(dir.Path() / "none")).Unreadable);
    EXPECT_TRUE(ReadProgramLogFile(dir.Item()).Unreadable) << "a folder in the log's place cannot be read";
}

TEST(SystemProfile, TheProfileOfThisComputerCarriesItsRealValues)
{
    TempDir dir;
    // The script prints its first argument, so the end of the profile shows that
    // ReportToolArguments reached the tool.
    const std::filesystem::path tool = dir.WriteFile("report-tool", "#!/bin/sh\necho \"System report: $1\"\n");
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    // Declared after dir, so the services let go of the tool's path before the folder's object
    // ends.
    DetailSources sources({QStringLiteral("tolvane[1]: hello"), false}, QString::fromStdString(tool.string()),
                          {QStringLiteral("mini")});
    const QString profile = GetSystemProfile(true);
    const QStringList lines = profile.split(QLatin1Char('\n'));
    // The expected values are asked from the system directly. getpwuid gives null for a user id
    // without an entry, so that is checked before the name is read.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(ValueOf(lines, QStringLiteral("Short Username: ")), QString::fromLocal8Bit(user->pw_name));
    EXPECT_EQ(ValueOf(lines, QStringLiteral("Processor Count: ")), QString::number(::sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(ValueOf(lines, QStringLiteral("Computer name: ")), QSysInfo::machineHostName());
    // This is the name of the test program itself, so building it under another name breaks the
    // line.
    EXPECT_EQ(ValueOf(lines, QStringLiteral("Executable Name: ")), QStringLiteral("bugreport_tests"));
    // Holds on computers with at least 1 GB and less than 1 TB of memory, given the unit steps
    // tested above.
    EXPECT_TRUE(ValueOf(lines, QStringLiteral("Physical RAM: ")).endsWith(QStringLiteral("GB")));
    EXPECT_FALSE(ValueOf(lines, QStringLiteral("OS Name: ")).isEmpty());
    EXPECT_TRUE(profile.contains(QStringLiteral("> IPAddress: 127.0.0.1")));
    // The line break that echo writes is kept, so the tool's output goes into the profile
    // untrimmed.
    EXPECT_TRUE(profile.endsWith(QStringLiteral("===> system.log <===\n...tolvane[1]: hello\n"
                                                "===> Apple System Profiler <===\nSystem report: mini\n")));
}

TEST(SystemProfile, AToolThatCannotRunLeavesItsMessageUnderTheHeader)
{
    // An empty log reading adds no system.log header, so the tool's header follows the detailed
    // one directly, and the failure text takes the place of the output.
    DetailSources sources({}, QStringLiteral("/nonexistent/report-tool"));
    EXPECT_TRUE(GetSystemProfile(true).endsWith(
        QStringLiteral("==> Detailed Information <==\n===> Apple System Profiler <===\n"
                       "Failed to execute the command was the tool was not found: /nonexistent/report-tool")));
    EXPECT_FALSE(GetSystemProfile(false).contains(QStringLiteral("Detailed Information")));
}

TEST(SystemProfile, AnUnreadableLogIsToldByTheMainThreadNeverByTheWorker)
{
    DetailSources sources({QString(), true}, QStringLiteral("/nonexistent/report-tool"));
    MessageRecorder messages;
    QString profile;
    // The join makes sure the profile is complete before this thread reads it and looks for
    // messages.
    std::thread worker([&profile] { profile = GetSystemProfile(true); });
    worker.join();
    EXPECT_TRUE(messages.Messages().isEmpty());
    EXPECT_FALSE(profile.contains(QStringLiteral("system.log")));
    ShowPendingProfileMessages();
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("The chosen file cannot be read."));
    EXPECT_TRUE(messages.Messages()[0].Modal);

    // Called on the main thread the profile tells at once.
    GetSystemProfile(true);
    // One message stored by the worker and one shown at once make two; the direct call leaves
    // nothing waiting.
    EXPECT_EQ(messages.Messages().size(), 2);
    EXPECT_TRUE(TakePendingProfileMessages().isEmpty());
}
