// The report a crash writes for the next start: whole or not at all, on a full disk and when the
// process is killed in the middle of writing it.
#include "bugreport/CrashReportFile.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A folder that cannot be opened gives an empty list instead of an exception. Directory order is
// unspecified, so the names are sorted to make comparisons stable.
std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fails the way write does on a full disk, for machines where the test has no real file system to
// fill.
ssize_t NoSpaceWrite(int, const void*, std::size_t)
{
    errno = ENOSPC;
    return -1;
}

// The write end of the pipe to the parent. It is a global because the replacement for write has a
// fixed signature with no room for it; the child sets it after the fork.
int gSaidFd = -1;

// Puts half of the bytes on the disk, says so, and waits to be killed.
ssize_t WriteHalfAndWait(int fd, const void* data, std::size_t size)
{
    // The half is written and synced before the byte goes out, so once the parent reads that byte
    // the partial file is certain to exist. The loop then never lets the caller finish the report.
    const ssize_t written = ::write(fd, data, size / 2);
    ::fsync(fd);
    (void)!::write(gSaidFd, "h", 1);
    for (;;)
        ::pause();
    return written;
}

// Puts the real disk calls back even when an ASSERT leaves the test early; otherwise later tests
// would write through the fake ones.
class RestoreDiskCalls {
public:
    ~RestoreDiskCalls() { CrashReportFile::UseDiskCalls(AtomicFile::SystemDiskCalls()); }
};

}  // namespace

TEST(CrashReportFile, AReportIsWrittenWholeUnderItsNameIntoFoldersItMakes)
{
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "state" / "DiagnosticReports";
    CrashReportFile::Prepare(folder);
    ASSERT_TRUE(CrashReportFile::IsPrepared());
    ASSERT_TRUE(CrashReportFile::Write("SIGBUS (bus error)"));
    const std::vector<std::string> names = NamesIn(folder);
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with this prefix.
    EXPECT_EQ(names[0].rfind("Tolvane_", 0), 0u);
    EXPECT_TRUE(names[0].ends_with("_" + std::to_string(::getpid()) + ".crash")) << names[0];
    const std::string text = Read(folder / names[0]);
    EXPECT_EQ(text.rfind("------> NV Stack: Begin <------\nException Type: SIGBUS (bus error)\n\n"
                         "------> NV Stack: End <------\n\n------> Mac Stack: Begin <------\n",
                         0),
              0u)
        << text;
    EXPECT_TRUE(text.ends_with("\n------> Mac Stack: End <------")) << text;
    // Only the owner may read or write the report: mode 0600.
    EXPECT_EQ(std::filesystem::status(folder / names[0]).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Clears the first report so that the count of one below belongs to WriteLog alone. It works
    // from the same Prepare call and stores its text as given, without the stack headings that
    // Write adds.
    std::filesystem::remove(folder / names[0]);
    ASSERT_TRUE(CrashReportFile::WriteLog("a whole crash log\nof two lines"));
    ASSERT_EQ(NamesIn(folder).size(), 1u);
    EXPECT_EQ(Read(folder / NamesIn(folder)[0]), "a whole crash log\nof two lines");
}

TEST(CrashReportFile, AFullDiskLeavesNoReport)
{
    RestoreDiskCalls restore;
    FullDisk disk;
    const std::filesystem::path folder = disk.Path() / "reports";
    std::filesystem::create_directories(folder);
    CrashReportFile::Prepare(folder);
    disk.Fill();
    // A real file system that has been filled fails by itself; elsewhere only write is replaced
    // and fsync stays real.
    if (!disk.IsRealFileSystem())
        CrashReportFile::UseDiskCalls({NoSpaceWrite, ::fsync});
    EXPECT_FALSE(CrashReportFile::Write("SIGSEGV (segmentation fault)"));
    EXPECT_TRUE(NamesIn(folder).empty()) << "neither a half report nor the unfinished file";
    disk.MakeRoom();
    CrashReportFile::UseDiskCalls(AtomicFile::SystemDiskCalls());
    // A failed attempt must not spoil the preparation: once there is room, Write succeeds without
    // another Prepare.
    EXPECT_TRUE(CrashReportFile::Write("SIGSEGV (segmentation fault)"));
    EXPECT_EQ(NamesIn(folder).size(), 1u);
}

TEST(CrashReportFile, AKillWhileWritingLeavesNoReportAndTheNextStartRemovesTheRest)
{
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "reports";
    std::filesystem::create_directories(folder);
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only what a signal handler may do happens here, as in a crash.
        ::close(said[0]);
        // The fork gave the child its own copy of memory, so this descriptor and the replaced disk
        // calls do not reach the parent, which later calls Prepare itself.
        gSaidFd = said[1];
        CrashReportFile::Prepare(folder);
        CrashReportFile::UseDiskCalls({WriteHalfAndWait, ::fsync});
        CrashReportFile::Write("SIGILL (illegal instruction)");
        ::_exit(0);
    }
    ::close(said[1]);
    char byte = 0;
    // Blocks until the half is on the disk. The parent has closed its own write end, so if the
    // child ends early this returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(said[0], &byte, 1), 1) << "the child never got to write";
    ::close(said[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been reaped by now, so its process id no longer counts as running when Prepare
    // looks at the leftovers.
    ASSERT_TRUE(WIFSIGNALED(status));

    // The unfinished file carries the writer's process id, and no file with a report's final name
    // may stand beside it.
    const std::string unfinished = ".tolvane-" + std::to_string(child) + ".crash.tmp";
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{unfinished});
    // Another program's file of a similar name, and the unfinished file of a running process,
    // stay.
    const std::string ours = ".tolvane-" + std::to_string(::getpid()) + ".crash.tmp";
    std::ofstream(folder / ours) << "in progress";
    std::ofstream(folder / ".tolvane-notes.crash.tmp") << "not a report";
    // Plays the next start: the dead child's file goes, the other two stay.
    CrashReportFile::Prepare(folder);
    std::vector<std::string> kept{".tolvane-notes.crash.tmp", ours};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(folder), kept);
}
