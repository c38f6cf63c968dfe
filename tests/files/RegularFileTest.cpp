/*
 * Tests that RegularFile opens ordinary files and turns away other kinds with a status, an errno
 * value and a name for the kind. The constructor settles the state, and ReadAll gives contents
 * only when that state is Open.
 */
#include "files/RegularFile.h"

#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(RegularFile, OnlyARegularFileIsOpened)
{
    TempDir dir;
    FifoFeeder pipe(dir.Path() / "pipe", "<levels/>");
    const BoundSocket socket(dir.Path() / "socket");
    const std::filesystem::path plain = dir.WriteFile("plain.dvx", "<levels/>");
    // Missing covers a path that runs through a plain file (ENOTDIR) as well as an absent name. A
    // socket keeps the ENXIO that open() fails with, while the other irregular kinds report 0.
    const struct {
        std::filesystem::path path;
        RegularFile::Status status;
        int error;
        const char* kind;
    } cases[] = {
        {plain, RegularFile::Status::Open, 0, nullptr},
        {dir.Path() / "none.dvx", RegularFile::Status::Missing, ENOENT, nullptr},
        {plain / "below-a-file.dvx", RegularFile::Status::Missing, ENOTDIR, nullptr},
        {pipe.Path(), RegularFile::Status::NotRegular, 0, "a named pipe"},
        {"/dev/null", RegularFile::Status::NotRegular, 0, "a device"},
        {"/dev/zero", RegularFile::Status::NotRegular, 0, "a device"},
        {dir.Path(), RegularFile::Status::NotRegular, 0, "a folder"},
        {dir.Path() / "socket", RegularFile::Status::NotRegular, ENXIO, "a socket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        RegularFile file(c.path);
        EXPECT_EQ(file.State(), c.status);
        EXPECT_EQ(file.ErrorNumber(), c.error);
        if (c.kind) {
            EXPECT_EQ(file.KindName().toStdString(), c.kind);
        }
        // /dev/zero has no end, so a read must be refused here, not attempted.
        if (c.status != RegularFile::Status::Open) {
            EXPECT_FALSE(file.ReadAll().has_value());
        }
    }
    RegularFile file(plain);
    EXPECT_EQ(file.Size(), 9);
    EXPECT_EQ(file.ReadAll(), QByteArray("<levels/>"));
    // A second call starts again from the beginning.
    EXPECT_EQ(file.ReadAll(), QByteArray("<levels/>"));
}

TEST(RegularFile, AFileThatMayNotBeReadIsUnreadable)
{
    // Permission bits do not stop the superuser, so the open below would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may read every file";
    TempDir dir;
    const std::filesystem::path locked = dir.WriteFile("locked.dvx", "<levels/>");
    ::chmod(locked.c_str(), 0);
    RegularFile file(locked);
    EXPECT_EQ(file.State(), RegularFile::Status::Unreadable);
    EXPECT_EQ(file.ErrorNumber(), EACCES);
    EXPECT_FALSE(file.ErrorText().isEmpty());
}

TEST(RegularFile, WhatIsAddedAfterOpeningIsNotRead)
{
    TempDir dir;
    const std::filesystem::path growing = dir.WriteFile("growing.dvx", "12345");
    RegularFile file(growing);
    ASSERT_EQ(file.State(), RegularFile::Status::Open);
    // The temporary stream closes at the end of this statement, so all 9 bytes are in the file
    // before the read; only the 5 present at opening come back.
    std::ofstream(growing, std::ios::app) << "6789";
    EXPECT_EQ(file.ReadAll(), QByteArray("12345"));
}

}  // namespace
