// The program's one way of writing a file: the whole new file or the old one byte for byte, on a
// full disk, when any step fails, and whatever stands under the temporary file's name.
#include "platform/AtomicFile.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An unreadable or missing file gives a marker, so it cannot pass for an empty one in a
// comparison.
QByteArray Bytes(const fs::path& file)
{
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

// Sorted because a folder is listed in no set order; the tests compare the whole list, so a
// temporary file left behind shows up.
QStringList Names(const fs::path& folder)
{
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.append(QString::fromStdString(entry.path().filename().string()));
    names.sort();
    return names;
}

// lstat looks at a link itself, not at what it points to, which the check for a link left in place
// needs.
struct stat StatOf(const fs::path& file)
{
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
    return info;
}

// Puts back the system's disk calls when a test that replaced them ends.
struct DiskCallsGuard {
    ~DiskCallsGuard() { AtomicFile::UseDiskCalls(AtomicFile::SystemDiskCalls()); }
};

// Disk calls that fail in one chosen way.
int writesBeforeFailure = 0;
// Takes half of what it is offered until the counter runs out, then fails as a full disk does.
// With 3 writes first and the remainder offered each time, 4096 bytes go as 2048, 1024 and 512
// before the failure. A single byte is written whole, since half of it would be 0.
ssize_t WriteHalfThenFail(int fd, const void* data, std::size_t size)
{
    if (writesBeforeFailure-- > 0)
        return ::write(fd, data, size > 1 ? size / 2 : size);
    errno = ENOSPC;
    return -1;
}
// Sets no errno, so the EIO that the test expects has to come from AtomicFile itself.
ssize_t WriteNothing(int, const void*, std::size_t)
{
    return 0;
}
int SyncFails(int)
{
    errno = EIO;
    return -1;
}

}  // namespace

TEST(AtomicFile, ANewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn)
{
    TempDir dir;
    const fs::path target = dir.Path() / "prefs.plist";
    // With 027 a file asked for with 0666 gets 0640, whatever mask the tests were started with.
    // The old mask is put back before the first assertion can leave the test.
    const mode_t old = ::umask(027);
    // WriteWhole gives back the failure, if any, so a false result means that the file was
    // written.
    const auto created = AtomicFile::WriteWhole(target, "first");
    ::umask(old);
    ASSERT_FALSE(created) << created->text.toStdString();
    EXPECT_EQ(Bytes(target), "first");
    EXPECT_EQ(StatOf(target).st_mode & 07777, 0640u);

    ::chmod(target.c_str(), 0604);
    const ino_t before = StatOf(target).st_ino;
    ASSERT_FALSE(AtomicFile::WriteWhole(target, "second"));
    EXPECT_EQ(Bytes(target), "second");
    // A new file would get 0640 under the mask above or 0644 under 022, so 0604 shows that the old
    // mode was carried over.
    EXPECT_EQ(StatOf(target).st_mode & 07777, 0604u);
    EXPECT_NE(StatOf(target).st_ino, before);  // replaced by a rename, never rewritten in place
    EXPECT_EQ(Names(dir.Path()), QStringList{"prefs.plist"});
}

TEST(AtomicFile, OnAFullDiskTheOldFileStaysByteForByte)
{
    FullDisk disk;
    const fs::path folder = disk.Path() / "files";
    fs::create_directories(folder);
    const fs::path target = folder / "prefs.plist";
    const QByteArray old = "the preferences as they were\n";
    ASSERT_FALSE(AtomicFile::WriteWhole(target, old));

    disk.Fill();
    const auto failure = AtomicFile::WriteWhole(target, QByteArray(8192, 'n'));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error, ENOSPC);
    EXPECT_TRUE(failure->text.contains(QString::fromLocal8Bit(::strerror(ENOSPC)))) << failure->text.toStdString();
    // The temporary file is the one that could not be written, so the message has to name it.
    EXPECT_TRUE(failure->text.contains(QString::fromStdString(failure->temp.string()))) << failure->text.toStdString();
    EXPECT_EQ(Bytes(target), old);
    EXPECT_EQ(Names(folder), QStringList{"prefs.plist"});

    disk.MakeRoom();
    ASSERT_FALSE(AtomicFile::WriteWhole(target, "new"));
    EXPECT_EQ(Bytes(target), "new");
}

TEST(AtomicFile, AFailureAtAnyStepLeavesTheOldFileAndNothingBesideIt)
{
    struct Case {
        const char* name;
        AtomicFile::DiskCalls calls;
        int writesFirst;
        AtomicFile::Step step;
        int error;
    };
    const Case cases[] = {
        {"the first write fails", {WriteHalfThenFail, ::fsync}, 0, AtomicFile::Step::Write, ENOSPC},
        {"a write fails after short ones", {WriteHalfThenFail, ::fsync}, 3, AtomicFile::Step::Write, ENOSPC},
        {"a write takes nothing", {WriteNothing, ::fsync}, 0, AtomicFile::Step::Write, EIO},
        {"the flush to the disk fails", {::write, SyncFails}, 0, AtomicFile::Step::Sync, EIO},
    };
    const DiskCallsGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path target = dir.Path() / "levels.dvx";
        ASSERT_FALSE(AtomicFile::WriteWhole(target, "old level set"));
        // Set anew for each case, since the failing write counts it down on each call, below 0
        // too.
        writesBeforeFailure = c.writesFirst;
        AtomicFile::UseDiskCalls(c.calls);
        const auto failure = AtomicFile::WriteWhole(target, QByteArray(4096, 'x'));
        // Put back at once, so the next case can write its old file with the real calls.
        AtomicFile::UseDiskCalls(AtomicFile::SystemDiskCalls());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, c.step);
        EXPECT_EQ(failure->error, c.error);
        EXPECT_FALSE(failure->text.isEmpty());
        EXPECT_EQ(Bytes(target), "old level set");
        EXPECT_EQ(Names(dir.Path()), QStringList{"levels.dvx"});
    }

    TempDir dir;
    // The target is a folder with something in it, which a file cannot replace.
    dir.MakeFolder("taken.plist/inside");
    const auto onFolder = AtomicFile::WriteWhole(dir.Path() / "taken.plist", "x");
    ASSERT_TRUE(onFolder);
    EXPECT_EQ(onFolder->error, EISDIR);
    const auto noFolder = AtomicFile::WriteWhole(dir.Path() / "missing" / "prefs.plist", "x");
    ASSERT_TRUE(noFolder);
    EXPECT_EQ(noFolder->step, AtomicFile::Step::Create);
    EXPECT_EQ(noFolder->error, ENOENT);
    EXPECT_EQ(Names(dir.Path()), QStringList{"taken.plist"});
}

TEST(AtomicFile, NothingThatStandsUnderATemporaryNameIsWrittenThrough)
{
    TempDir dir;
    const fs::path victim = dir.WriteFile("victim.txt", "not to be touched");
    const fs::path folder = dir.MakeFolder("prefs");
    fs::create_symlink(victim, folder / "ZRQTemp-link");
    dir.WriteFile("prefs/ZRQTemp-file", "someone else's");
    // The first two names are taken, by a link and by a file, so opening has to pass over both and
    // settle on the third. The source takes from this list by reference, so the list must outlive
    // the file.
    QStringList names = {"ZRQTemp-link", "ZRQTemp-file", "ZRQTemp-free"};

    AtomicFile file(folder / "prefs.plist");
    file.SetTempNameSource([&names] { return names.takeFirst(); });
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.TempPath(), folder / "ZRQTemp-free");
    ASSERT_TRUE(file.Write(QByteArray("new")));
    ASSERT_TRUE(file.Commit());

    EXPECT_EQ(Bytes(folder / "prefs.plist"), "new");
    EXPECT_EQ(Bytes(victim), "not to be touched");
    EXPECT_TRUE(S_ISLNK(StatOf(folder / "ZRQTemp-link").st_mode));
    EXPECT_EQ(Bytes(folder / "ZRQTemp-file"), "someone else's");
    EXPECT_EQ(Names(folder), (QStringList{"ZRQTemp-file", "ZRQTemp-link", "prefs.plist"}));
}

TEST(AtomicFile, AFileThatIsNotCommittedIsRemoved)
{
    TempDir dir;
    const fs::path target = dir.WriteFile("report.txt", "old");
    {
        // Leaving the block without Commit destroys the object, which has to take the temporary
        // file along.
        AtomicFile file(target);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(QByteArray("half of the new")));
        EXPECT_TRUE(fs::exists(file.TempPath()));
    }
    EXPECT_EQ(Bytes(target), "old");
    EXPECT_EQ(Names(dir.Path()), QStringList{"report.txt"});
}
