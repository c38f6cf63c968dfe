/*
 * Tests saving by way of a temporary file: the new contents are written to a file named ZRQTemp-
 * and some random characters, which ApplyTempFile then puts in the destination's place. A failure
 * at either step must leave the old file as it was and no temporary file behind. The fixture gives
 * each test its own TMPDIR and can check both folders for leftovers. FileSizeLimit and FullDisk
 * bring about the failures, while LogCapture and MessageRecorder collect the reports.
 */
#include "files/SafeSave.h"

#include "common/GlobalMethods.h"
#include "files/FileMessages.h"
#include "files/XMLExtension.h"
#include "files/XmlDocument.h"
#include "support/MessageRecorder.h"
#include "platform/Random.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FolderItemExtension;
namespace fs = std::filesystem;

namespace {

QByteArray FileBytes(const fs::path& file)
{
    QFile in(QString::fromStdString(file.string()));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return in.readAll();
}

// Looks at direct children only, by the prefix that DrawTempFileName puts on each name.
QStringList TempNamesIn(const fs::path& folder)
{
    QStringList names;
    for (const FolderItem& item : FolderItem(folder).Children()) {
        if (item.Name().startsWith("ZRQTemp-"))
            names << item.Name();
    }
    return names;
}

// Every test gets its own system temporary folder, so that left-over files can be counted.
class SafeSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied before setenv, which may overwrite the storage getenv points to.
        // hadTmp is kept as well because oldTmp is empty both for an unset variable and for an
        // empty one.
        const char* old = ::getenv("TMPDIR");
        oldTmp = old ? old : "";
        hadTmp = old != nullptr;
        ::setenv("TMPDIR", systemTemp.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (hadTmp)
            ::setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // Also requires that the fixture's recorder took no message, so a test that expects one
    // declares its own recorder for it, as SavingOverAFolderGivesTheInvalidNameCode does.
    void ExpectNoTempFiles()
    {
        EXPECT_TRUE(recorder.Messages().isEmpty());
        EXPECT_TRUE(TempNamesIn(systemTemp.Path()).isEmpty()) << TempNamesIn(systemTemp.Path()).join(",").toStdString();
        EXPECT_TRUE(TempNamesIn(dir.Path()).isEmpty()) << TempNamesIn(dir.Path()).join(",").toStdString();
    }

    MessageRecorder recorder;  // nothing may reach a real message box
    TempDir systemTemp;
    TempDir dir;
    std::string oldTmp;
    bool hadTmp = false;
};

// Makes writes beyond a size fail (EFBIG), as on a full disk, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Passing the limit raises SIGXFSZ, which ends the process by default; with the signal
        // ignored, the write fails with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        // Only the soft limit is lowered. With the hard limit untouched, an ordinary user may
        // raise it again in the destructor.
        small.rlim_cur = bytes;
        applied_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    // The limit holds for every file the process writes, so the object belongs in a block as short
    // as the call under test.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    bool Applied() const { return applied_; }

private:
    rlimit saved_ {};
    bool applied_ = false;
};

unsigned ModeOf(const fs::path& file)
{
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    // Drops the file type and keeps the permission, set-id and sticky bits.
    return info.st_mode & 07777;
}

}  // namespace

TEST_F(SafeSave, TemporaryNamesAreTwentyLettersOrDigits)
{
    // The fixed seed makes the 200 draws the same in each run.
    Random random(7);
    const QRegularExpression shape("^ZRQTemp-[a-z0-9]{20}$");
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString name = DrawTempFileName(random);
        EXPECT_TRUE(shape.match(name).hasMatch()) << name.toStdString();
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 200);

    const FolderItemRef named = GetTempFolderItemZRQ(false, "");
    ASSERT_TRUE(named);
    EXPECT_TRUE(shape.match(named->Name()).hasMatch());
    EXPECT_EQ(named->Parent()->Path(), systemTemp.Path());
    // With false a free name is only chosen; no file is made to hold it.
    EXPECT_FALSE(named->Exists());
    const FolderItemRef withExtension = GetTempFolderItemZRQ(false, ".html");
    ASSERT_TRUE(withExtension);
    EXPECT_TRUE(withExtension->Name().endsWith(".html"));
}

TEST_F(SafeSave, ANameThatIsTakenIsNeverReturned)
{
    // Two generators with one seed draw the same names, so replay tells in advance which name will
    // come first. A file of that name then forces a second draw.
    GlobalMethods::SetMasterRandom(std::make_unique<Random>(42));
    Random replay(42);
    const QString first = DrawTempFileName(replay);
    const QString second = DrawTempFileName(replay);
    systemTemp.WriteFile(first.toStdString(), "taken");
    const FolderItemRef drawn = GetTempFolderItemZRQ(true, "");
    // Taken out before the first assertion that can end the test, since the generator is shared by
    // the process.
    GlobalMethods::SetMasterRandom(nullptr);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Name(), second);
    EXPECT_EQ(FileBytes(systemTemp.Path() / first.toStdString()), "taken");
}

TEST_F(SafeSave, CreatedTemporaryFilesAreEmptyAndPrivate)
{
    const FolderItemRef created = GetTempFolderItemZRQ(true, "");
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->Exists());
    EXPECT_EQ(created->Length(), 0);
    EXPECT_EQ(ModeOf(created->Path()), 0600u);

    EXPECT_FALSE(GetTempFolderItemZRQ(true, "", FolderItem(dir.Path() / "no-such-folder")));
    const fs::path file = dir.WriteFile("plain.txt", "x");
    EXPECT_FALSE(GetTempFolderItemZRQ(true, "", FolderItem(file)));
}

TEST_F(SafeSave, ANewFileGetsTheUsualMode)
{
    const fs::path destination = dir.Path() / "report.txt";
    // A fixed umask makes the result predictable: 0666 without 022 is 0644. That differs from the
    // 0600 of a temporary file, so a mode simply carried over would show. The old umask is put
    // back before an assertion can leave the test.
    const mode_t old = ::umask(022);
    const bool saved = SaveInfoToFileZRQ(FolderItem(destination), QStringLiteral("new"), true);
    ::umask(old);
    ASSERT_TRUE(saved);
    EXPECT_EQ(FileBytes(destination), "new");
    EXPECT_EQ(ModeOf(destination), 0644u);
    ExpectNoTempFiles();
}

TEST_F(SafeSave, SavingOverAFileKeepsItsOwnerGroupAndPermissions)
{
    const fs::path destination = dir.WriteFile("levels.dvx", "old contents");
    ::chmod(destination.c_str(), 0640);
    const passwd* nobody = ::getpwnam("nobody");
    // Only the superuser may give a file away; for others the test still checks that the owner and
    // group stay as they were.
    const bool canChown = ::geteuid() == 0 && nobody;
    if (canChown) {
        ASSERT_EQ(::chown(destination.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    struct stat before {};
    ::stat(destination.c_str(), &before);

    ASSERT_TRUE(SaveInfoToFileZRQ(FolderItem(destination), QStringLiteral("new contents"), true));
    EXPECT_EQ(FileBytes(destination), "new contents");
    struct stat after {};
    ::stat(destination.c_str(), &after);
    // 0640 differs from the 0600 of a temporary file, so a mode carried over from that would show.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced by a rename, not rewritten in place
    ExpectNoTempFiles();
}

TEST_F(SafeSave, ApplyingGivesTheCallerAFreshReference)
{
    FolderItemRef temp = GetTempFolderItemZRQ(true, "");
    ASSERT_TRUE(temp);
    {
        // The block closes the file, which flushes the text before ApplyTempFile looks at it.
        QFile out(temp->NativePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("from the system temporary folder");
    }
    FolderItemRef destination = FolderItem(dir.Path() / "copied.txt");
    ASSERT_TRUE(ApplyTempFile(temp, destination, false));
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->Path(), dir.Path() / "copied.txt");
    EXPECT_EQ(FileBytes(destination->Path()), "from the system temporary folder");
    ExpectNoTempFiles();
}

TEST_F(SafeSave, MissingFilesAreReported)
{
    LogCapture log;
    FolderItemRef none;
    // temp exists, so the absent destination is the only thing wrong in the first call; the second
    // call turns this round.
    FolderItemRef temp = GetTempFolderItemZRQ(true, "");
    EXPECT_FALSE(ApplyTempFile(temp, none, true));
    EXPECT_EQ(log.Lines().value(0), "The destination location could not be found.");
    FolderItemRef destination = FolderItem(dir.Path() / "x.txt");
    EXPECT_FALSE(ApplyTempFile(none, destination, true));
    EXPECT_EQ(log.Lines().value(1), "The source file could not be found.");
}

TEST_F(SafeSave, AFailedCopyKeepsTheOldFileByteForByte)
{
    const QByteArray old = "the level set as it was\n";
    const fs::path destination = dir.WriteFile("levels.dvx", old);
    FolderItemRef temp = GetTempFolderItemZRQ(true, "");
    ASSERT_TRUE(temp);
    {
        QFile out(temp->NativePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Written before the limit is set, so the temporary file is whole and it is the copy,
        // 65536 bytes against a limit of 4096, that fails.
        out.write(QByteArray(64 * 1024, 'n'));
    }
    // Keeps the path for the message check, whatever ApplyTempFile does to temp.
    const FolderItem tempBefore = *temp;

    LogCapture log;
    bool applied = true;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Applied());
        FolderItemRef dest = FolderItem(destination);
        applied = ApplyTempFile(temp, dest, true);
    }

    EXPECT_FALSE(applied);
    EXPECT_EQ(FileBytes(destination), old);
    ASSERT_EQ(log.Lines().size(), 1);
    const QString message = log.Lines().first();
    EXPECT_TRUE(message.startsWith("Failed to copy temporary file to destination file.\n\n")) << message.toStdString();
    EXPECT_TRUE(message.contains("\n\nFrom: " + tempBefore.NativePath() + "\nTo: " + QString::fromStdString(destination.string())))
        << message.toStdString();
    ExpectNoTempFiles();
}

TEST_F(SafeSave, AFailedWriteLeavesNothingBehind)
{
    const QByteArray old = "kept";
    const fs::path destination = dir.WriteFile("report.txt", old);
    LogCapture log;
    bool written = true;
    {
        // 100 characters do not fit in 16 bytes, so here the failure comes while the text is being
        // written, not while a finished file is copied.
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.Applied());
        written = SaveInfoToFileZRQ(FolderItem(destination), QString(100, 'x'), false);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(destination), old);
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines().first().startsWith("There was en error writing to the destination file.\n\nError Number: "))
        << log.Lines().first().toStdString();
    EXPECT_TRUE(log.Lines().first().contains("\nError Message: "));
    ExpectNoTempFiles();
}

TEST_F(SafeSave, MessagesHaveTheirExactTexts)
{
    const FolderItem temp(systemTemp.Path() / "ZRQTemp-abc");
    // Nothing is created at these paths; the functions build their texts from the paths and codes
    // they are given.
    const FolderItem destination("/levels/set.dvx");
    EXPECT_EQ(CopyFailedMessage(101, temp, destination),
              "Failed to copy temporary file to destination file.\n\nFileNotFound (Code 101).\n\nThe file was not "
              "found.\n\nFrom: " + temp.NativePath() + "\nTo: /levels/set.dvx");
    EXPECT_EQ(TempDeleteFailedMessage(102, FolderItem("/tmp/ZRQTemp-x")), "Failed to delete temp file: 102(/tmp/ZRQTemp-x)");
    EXPECT_EQ(WriteFailedMessage(5, "Input/output error"),
              "There was en error writing to the destination file.\n\nError Number: 5\nError Message: Input/output error");
}

TEST_F(SafeSave, SavingOverAFolderGivesTheInvalidNameCode)
{
    const fs::path destination = dir.MakeFolder("Mine.dvx");
    dir.WriteFile("Mine.dvx/inside.txt", "kept");
    MessageRecorder messages;
    EXPECT_FALSE(SaveInfoToFileZRQ(FolderItem(destination), QStringLiteral("<levels/>"), true));
    ASSERT_EQ(messages.Messages().size(), 1);
    // Joined so that the check does not depend on where the text is split into header and
    // description.
    const QString told = messages.Messages()[0].Header + "\n\n" + messages.Messages()[0].Description;
    EXPECT_TRUE(told.contains("Error Number: 105\nError Message: Is a directory")) << told.toStdString();
    EXPECT_EQ(RetrieveFolderItemErrMsg(105, true), "InvalidName (Code 105).");
    EXPECT_TRUE(fs::is_directory(destination));
    EXPECT_EQ(FileBytes(destination / "inside.txt"), QByteArray("kept"));
    ExpectNoTempFiles();
}

TEST_F(SafeSave, AFullDiskIsNamedAsTheReason)
{
    FullDisk disk;
    const FolderItem level(disk.Path() / "Town.dvx");
    // Saved while there is room, so that there is an old file for the failed saves to leave alone.
    ASSERT_TRUE(SaveInfoToFileZRQ(level, QStringLiteral("<levels>old</levels>"), true));
    disk.Fill();
    XmlDocument document;
    document.AppendElement("levels").AppendText(QByteArray(200000, 'x'));
    // Plain text and XML are saved through different functions, and both have to report the full
    // disk in the same words and keep the old file.
    const struct {
        const char* road;
        std::function<bool()> save;
    } cases[] = {
        {"a text", [&] { return SaveInfoToFileZRQ(level, QString(200000, 'x'), true); }},
        {"an XML document",
         [&] {
             FolderItemRef place = level;
             return XMLExtension::ApplyXMLFile(&document, place, false, "XML?", "QTVL");
         }},
    };
    for (const auto& c : cases) {
        // A new recorder for each case lets both expect exactly one message.
        MessageRecorder messages;
        EXPECT_FALSE(c.save()) << c.road;
        ASSERT_EQ(messages.Messages().size(), 1) << c.road;
        EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("\"Town.dvx\" could not be saved: the disk is full."))
            << c.road;
        EXPECT_TRUE(messages.Messages()[0].Description.startsWith("No space left on disk (Code -34). Make room"))
            << messages.Messages()[0].Description.toStdString();
        EXPECT_EQ(FileBytes(level.Path()), QByteArray("<levels>old</levels>")) << c.road;
    }
}
