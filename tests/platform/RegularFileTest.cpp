/*
 * Checks what RegularFile makes of the things a path can lead to: plain files, missing ones,
 * pipes, sockets, devices, folders, links and files without read rights. The tests build most of
 * these in a temporary folder, open them and compare state, error number, kind name and contents.
 * Two tables hold the cases by kind and by link handling; the other tests cover waiting at a pipe,
 * missing rights and a file that grows while it is open.
 */
#include "platform/RegularFile.h"

#include "support/NonRegularFiles.h"
#include "support/TempDir.h"
#include "support/WithoutFileRights.h"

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
    // A path below a plain file fails with ENOTDIR instead of ENOENT, yet both count as Missing.
    // Of the kinds that are not regular, only the socket carries an error number, ENXIO, which is
    // what open gives for a socket on Linux.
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
        if (c.status != RegularFile::Status::Open) {
            EXPECT_FALSE(file.ReadAll().has_value());
        }
    }
    RegularFile file(plain);
    EXPECT_EQ(file.Size(), 9);
    EXPECT_EQ(file.ReadAll(), QByteArray("<levels/>"));
    // The second read must give the same nine bytes, so ReadAll may not carry on from where the
    // first read ended.
    EXPECT_EQ(file.ReadAll(), QByteArray("<levels/>"));
}

TEST(RegularFile, ALinkIsFollowedUnlessLinksAreRefused)
{
    TempDir dir;
    const std::filesystem::path plain = dir.WriteFile("plain.txt", "plain");
    std::filesystem::create_symlink(plain, dir.Path() / "to-file");
    std::filesystem::create_directory_symlink(dir.MakeFolder("folder"), dir.Path() / "to-folder");
    std::filesystem::create_symlink("/dev/null", dir.Path() / "to-device");
    // The target is never created. Followed, the link leads nowhere and is Missing; refused, the
    // link itself is what is found, so it is NotRegular like the other links.
    std::filesystem::create_symlink(dir.Path() / "gone", dir.Path() / "to-nothing");
    using Links = RegularFile::Links;
    using Status = RegularFile::Status;
    const struct {
        const char* name;
        Links links;
        Status status;
        const char* kind;
    } cases[] = {
        {"to-file", Links::Follow, Status::Open, nullptr},
        {"to-folder", Links::Follow, Status::NotRegular, "a folder"},
        {"to-device", Links::Follow, Status::NotRegular, "a device"},
        {"to-nothing", Links::Follow, Status::Missing, nullptr},
        {"to-file", Links::Refuse, Status::NotRegular, "a symbolic link"},
        {"to-folder", Links::Refuse, Status::NotRegular, "a symbolic link"},
        {"to-device", Links::Refuse, Status::NotRegular, "a symbolic link"},
        {"to-nothing", Links::Refuse, Status::NotRegular, "a symbolic link"},
        {"plain.txt", Links::Refuse, Status::Open, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.links == Links::Refuse ? " refused" : " followed"));
        RegularFile file(dir.Path() / c.name, c.links);
        EXPECT_EQ(file.State(), c.status);
        if (c.kind) {
            EXPECT_EQ(file.KindName().toStdString(), c.kind);
        }
        // Both cases that open reach the same file, so one expected text serves the whole table.
        EXPECT_EQ(file.ReadAll(), c.status == Status::Open ? std::optional<QByteArray>("plain") : std::nullopt);
    }
    RegularFile folder(dir.Path() / "folder");
    EXPECT_TRUE(folder.IsFolder());
    EXPECT_FALSE(RegularFile(plain).IsFolder());
}

TEST(RegularFile, ANamedPipeIsNotWaitedAtWhetherLinksAreFollowedOrNot)
{
    TempDir dir;
    const PipeWithoutWriter pipe(dir.Path() / "pipe");
    // A plain blocking open of a pipe for reading waits until a writer comes, and here none does.
    // Both ways of treating links are tried, as each must avoid that wait.
    for (const RegularFile::Links links : {RegularFile::Links::Follow, RegularFile::Links::Refuse}) {
        RegularFile file(pipe.Path(), links);
        EXPECT_EQ(file.State(), RegularFile::Status::NotRegular);
        EXPECT_EQ(file.KindName().toStdString(), "a named pipe");
    }
    EXPECT_FALSE(pipe.ReaderWaited());
}

TEST(RegularFile, AFileThatMayNotBeReadIsUnreadable)
{
    TempDir dir;
    const std::filesystem::path locked = dir.WriteFile("locked.dvx", "<levels/>");
    ::chmod(locked.c_str(), 0);
    // Mode 0 does not keep root from reading, so the open has to run without such rights for
    // EACCES to appear.
    ASSERT_TRUE(RunWithoutFileRights([&] {
        RegularFile file(locked);
        EXPECT_EQ(file.State(), RegularFile::Status::Unreadable);
        EXPECT_EQ(file.ErrorNumber(), EACCES);
        EXPECT_FALSE(file.ErrorText().isEmpty());
    }));
}

TEST(RegularFile, WhatIsAddedAfterOpeningIsNotRead)
{
    TempDir dir;
    const std::filesystem::path growing = dir.WriteFile("growing.dvx", "12345");
    RegularFile file(growing);
    ASSERT_EQ(file.State(), RegularFile::Status::Open);
    // The temporary stream closes at the end of this statement, so all nine bytes are in the file
    // before ReadAll, which must still stop at the five that were there on opening.
    std::ofstream(growing, std::ios::app) << "6789";
    EXPECT_EQ(file.ReadAll(), QByteArray("12345"));
}

}  // namespace
