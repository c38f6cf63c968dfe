/*
 * Runs FolderItem against real files in temporary folders and checks what it reports when an
 * operation succeeds or fails. An operation returns true or false and leaves its reason in
 * LastErrorCode of the item it was called on, so the tests look at the result first and at that
 * item's code after it. ErrorCodeFromErrno is tested by itself with fixed tables, and the delete
 * and move tests then show such codes coming out of real file operations.
 */
#include "platform/FolderItem.h"

#include "support/TempDir.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

TEST(FolderItem, ChildNamesNeverLeaveTheirFolder)
{
    FolderItem folder("/tmp");
    EXPECT_TRUE(folder.Child(QStringLiteral("a.dvx")));
    // An empty name or a dot would give the folder itself, two dots its parent, and a slash would
    // reach into some other folder.
    for (const char* bad : {"", ".", "..", "a/b", "../etc"})
        EXPECT_FALSE(folder.Child(QString::fromLatin1(bad))) << bad;
    // std::filesystem gives "/" as the parent of "/", so code that climbs by Parent would never
    // stop if the item did not answer with nothing here.
    EXPECT_FALSE(FolderItem("/").Parent());
    // For std::filesystem the parent of "/tmp/x/" is "/tmp/x" and its file name is empty; the item
    // has to drop the last slash to give "/tmp" and "x".
    EXPECT_EQ(FolderItem("/tmp/x/").Parent()->Path(), std::filesystem::path("/tmp"));
    EXPECT_EQ(FolderItem("/tmp/x/").Name(), QStringLiteral("x"));
}

TEST(FolderItem, DiskOperationsReportTheirErrors)
{
    TempDir dir;
    FolderItem missing(dir.Path() / "missing.txt");
    EXPECT_FALSE(missing.Delete());
    EXPECT_EQ(missing.LastErrorCode(), FolderItem::kFileNotFound);

    FolderItem file(dir.WriteFile("a.txt", "abc"));
    EXPECT_EQ(file.Length(), 3);
    FolderItem copy(dir.Path() / "b.txt");
    EXPECT_TRUE(file.CopyFileTo(copy));
    EXPECT_EQ(file.LastErrorCode(), 0);
    EXPECT_EQ(copy.Length(), 3);
    EXPECT_FALSE(file.CopyFileTo(FolderItem(dir.Path() / "nowhere" / "c.txt")));
    // The code is read from the source item; the target was a temporary and is gone by now.
    EXPECT_EQ(file.LastErrorCode(), FolderItem::kDestDoesNotExist);
    EXPECT_TRUE(copy.Delete());
    EXPECT_FALSE(copy.Exists());
}

TEST(FolderItem, ALinkIsDeletedItselfWhateverItPointsTo)
{
    TempDir dir;
    const std::filesystem::path folder = dir.MakeFolder("folder");
    const std::filesystem::path file = dir.WriteFile("file.txt", "abc");
    std::filesystem::create_directory_symlink(folder, dir.Path() / "to-folder");
    std::filesystem::create_symlink(file, dir.Path() / "to-file");
    // Nothing named "gone" exists, so a Delete that followed the link to see whether the file is
    // there would take this one for missing.
    std::filesystem::create_symlink(dir.Path() / "gone", dir.Path() / "to-nothing");
    for (const char* name : {"to-folder", "to-file", "to-nothing"}) {
        FolderItem link(dir.Path() / name);
        EXPECT_TRUE(link.Delete()) << name;
        EXPECT_EQ(link.LastErrorCode(), 0) << name;
        EXPECT_FALSE(link.Exists()) << name;
    }
    // Following the links would have removed these two in place of the links.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::filesystem::file_size(file), 3u);
}

TEST(FolderItem, PermissionsAndOwnershipAreReadAndKept)
{
    TempDir dir;
    FolderItem file(dir.WriteFile("a.txt", "abc"));
    ASSERT_TRUE(file.SetPermissions(0640));
    // Permissions gives an optional; with value_or an empty one fails the comparison as 0.
    EXPECT_EQ(file.Permissions().value_or(0), 0640u);
    EXPECT_FALSE(file.Owner().isEmpty());
    EXPECT_FALSE(file.Group().isEmpty());
    // Giving a file the owner and group it already has needs no special rights, so this works for
    // an ordinary user too.
    EXPECT_TRUE(file.SetOwnerAndGroup(file.Owner(), file.Group()));
    EXPECT_FALSE(FolderItem(dir.Path() / "none").Permissions());
}

TEST(FolderItem, AccessDeniedIsReported)
{
    TempDir dir;
    dir.WriteFile("locked/a.txt", "x");
    // Mode 0500 takes away the right to write in the folder. Removing a file needs that right on
    // its folder, whatever the mode of the file itself.
    FolderItem(dir.Path() / "locked").SetPermissions(0500);
    // Root is not held back by mode bits, so with root's rights the delete would succeed and show
    // nothing.
    ASSERT_TRUE(RunWithoutFileRights([&] {
        FolderItem file(dir.Path() / "locked" / "a.txt");
        EXPECT_FALSE(file.Delete());
        EXPECT_EQ(file.LastErrorCode(), FolderItem::kAccessDenied);
    }));
}

TEST(FolderItem, ErrnoValuesMapToFileErrorCodes)
{
    // The codes are written as numbers here, which pins the values themselves and not just the
    // names of the constants.
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(0), 0);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(ENOENT), 101);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(EACCES), 102);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(ENOMEM), 103);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(EBUSY), 104);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(ENAMETOOLONG), 105);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(ENOSPC), -34);
    // Others stay clear of the known codes.
    const int other = FolderItem::ErrorCodeFromErrno(EXDEV);
    // EXDEV is 18 on Linux, which lies between -34 and 105, so handing the errno through unchanged
    // would fail here.
    EXPECT_TRUE(other < -34 || other > 105);
}

TEST(FolderItem, RenameErrorsMapToTheFileErrorThatFits)
{
    const struct {
        int error;
        int code;
    } cases[] = {
        {EISDIR, FolderItem::kInvalidName},  // the name given is taken by a folder
        {ELOOP, FolderItem::kInvalidName},
        {EEXIST, FolderItem::kFileInUse},
        {ENOTEMPTY, FolderItem::kFileInUse},
        {EACCES, FolderItem::kAccessDenied},
        {EPERM, FolderItem::kAccessDenied},
        {EROFS, FolderItem::kAccessDenied},
        {ENOSPC, FolderItem::kDiskFull},
        {EDQUOT, FolderItem::kDiskFull},
        {EMLINK, FolderItem::kDirectoryFull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderItem::ErrorCodeFromErrno(c.error), c.code) << ::strerror(c.error);
}

TEST(FolderItem, MovingOntoAFolderOfTheSameNameFailsAsAnInvalidName)
{
    TempDir dir;
    FolderItem file(dir.WriteFile("a.dvx", "abc"));
    // Moving into a folder keeps the file's name, so the target becomes into/a.dvx, which is a
    // folder already.
    dir.MakeFolder("into/a.dvx");
    // rename answers EISDIR for a file moved onto a folder, and the table above maps that to
    // kInvalidName.
    EXPECT_FALSE(file.MoveFileTo(FolderItem(dir.Path() / "into")));
    EXPECT_EQ(file.LastErrorCode(), FolderItem::kInvalidName);
    EXPECT_TRUE(file.Exists());
}

TEST(FolderItem, MovingToAnotherFileSystemCopiesThenRemoves)
{
    TempDir dir;
    const std::filesystem::path other = "/dev/shm";
    struct stat here {}, there {};
    // Equal device numbers mean that a plain rename would do, and the copying would not be tested.
    if (::stat(dir.Path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to move to";
    FolderItem file(dir.WriteFile("moved.dvx", "levels"));
    // The folder is shared by the whole machine; the process id keeps two runs at the same time
    // from using one name.
    const std::filesystem::path target = other / ("tolvane-test-" + std::to_string(::getpid()) + ".dvx");
    ASSERT_TRUE(file.MoveFileTo(FolderItem(target))) << file.LastErrorCode();
    // The item follows its file, so the length read next is that of the new file: "levels" has 6
    // bytes.
    EXPECT_EQ(file.Path(), target);
    EXPECT_EQ(file.Length(), 6);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "moved.dvx"));
    // The target lies outside the temporary folder, so it has to be removed by hand.
    std::filesystem::remove(target);
}
