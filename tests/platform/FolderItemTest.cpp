#include "platform/FolderItem.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(FolderItem, ChildNamesNeverLeaveTheirFolder)
{
    FolderItem folder("/tmp");
    EXPECT_TRUE(folder.Child(QStringLiteral("a.dvx")));
    for (const char* bad : {"", ".", "..", "a/b", "../etc"})
        EXPECT_FALSE(folder.Child(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(FolderItem("/").Parent());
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
    EXPECT_EQ(file.LastErrorCode(), FolderItem::kDestDoesNotExist);
    EXPECT_TRUE(copy.Delete());
    EXPECT_FALSE(copy.Exists());
}

TEST(FolderItem, PermissionsAndOwnershipAreReadAndKept)
{
    TempDir dir;
    FolderItem file(dir.WriteFile("a.txt", "abc"));
    ASSERT_TRUE(file.SetPermissions(0640));
    EXPECT_EQ(file.Permissions().value_or(0), 0640u);
    EXPECT_FALSE(file.Owner().isEmpty());
    EXPECT_FALSE(file.Group().isEmpty());
    EXPECT_TRUE(file.SetOwnerAndGroup(file.Owner(), file.Group()));
    EXPECT_FALSE(FolderItem(dir.Path() / "none").Permissions());
}

TEST(FolderItem, AccessDeniedIsReported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser is never denied";
    TempDir dir;
    dir.WriteFile("locked/a.txt", "x");
    FolderItem(dir.Path() / "locked").SetPermissions(0500);
    FolderItem file(dir.Path() / "locked" / "a.txt");
    EXPECT_FALSE(file.Delete());
    EXPECT_EQ(file.LastErrorCode(), FolderItem::kAccessDenied);
}

TEST(FolderItem, ErrnoValuesMapToFileErrorCodes)
{
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(0), 0);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(ENOENT), 101);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(EACCES), 102);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(ENOMEM), 103);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(EBUSY), 104);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(ENAMETOOLONG), 105);
    EXPECT_EQ(FolderItem::ErrorCodeFromErrno(ENOSPC), -34);
    // Others stay clear of the known codes.
    const int other = FolderItem::ErrorCodeFromErrno(EXDEV);
    EXPECT_TRUE(other < -34 || other > 105);
}
