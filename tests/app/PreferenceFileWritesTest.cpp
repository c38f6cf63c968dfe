// The preference file when writing it cannot finish: on a full disk, and when the program is
// killed in the middle of the write. Either way the file keeps every value it held.
#include "PreferenceTestSupport.h"

#include "common/CorePreferences.h"
#include "game/LocalPreferences.h"
#include "platform/PreferenceBackend.h"
#include "platform/PropertyListFile.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstring>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A store a player has used for a while.
const QByteArray kUsedStore = PreferenceFolders::PlistWith(
    "<key>CompletedInitialSetup</key><true/>\n"
    "<key>LastVersion</key><string>0.9</string>\n"
    "<key>ScoreGoal</key><real>70</real>\n"
    "<key>HighScores</key><array>"
    "<dict><key>Name</key><string>Ann</string><key>Score</key><integer>4200</integer></dict>"
    "<dict><key>Name</key><string>Bob</string><key>Score</key><integer>1300</integer></dict>"
    "</array>\n");

// What the next start of the program has: the store as the file holds it.
void Restart(const PreferenceFolders& folders)
{
    PreferenceBackend::UseFolders(folders.UserFolder(), folders.AllUsersFolder());
    CorePreferences::Unload();
    CorePreferences::Load();
}

void ExpectTheUsedStore()
{
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue("CompletedInitialSetup"));
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), 70.0);
    EXPECT_EQ(LocalPreferences::HighScores(), (QList<DravelHighScore>{{4200, "Ann"}, {1300, "Bob"}}));
}

}  // namespace

TEST(PreferenceFileWrites, AFullDiskLeavesTheFileAsItWasAndSaysWhy)
{
    FullDisk disk;
    PreferenceFolders folders(disk.Path());
    folders.WriteUserFile(kUsedStore);
    CorePreferences::Load();
    ExpectTheUsedStore();

    LogCapture log;
    disk.Fill();
    CorePreferences::SetPrefsValue("MusicEnabled", false, false);
    LocalPreferences::HighScores().append({9000, "Cy"});
    CorePreferences::Save();
    EXPECT_EQ(Bytes(folders.UserFile()), kUsedStore);
    EXPECT_EQ(FilesIn(folders.UserFolder()), QStringList{QFileInfo(folders.UserFile()).fileName()});
    EXPECT_TRUE(log.Contains("Failed to synchronize preferences between RAM and disk."));
    EXPECT_TRUE(log.Contains(QString::fromLocal8Bit(::strerror(ENOSPC)))) << log.Lines().join('\n').toStdString();

    // The next start still finds everything; once there is room, the changes are written.
    Restart(folders);
    ExpectTheUsedStore();
    disk.MakeRoom();
    CorePreferences::SetPrefsValue("MusicEnabled", false, false);
    LocalPreferences::HighScores().append({9000, "Cy"});
    CorePreferences::Save();
    Restart(folders);
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue("CompletedInitialSetup"));
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue("MusicEnabled"));
    EXPECT_EQ(LocalPreferences::HighScores().size(), 3);
}

TEST(PreferenceFileWrites, AWriterKilledMidWriteLeavesTheFileAndItsHalfFileIsNeverRead)
{
    PreferenceFolders folders;
    folders.WriteUserFile(kUsedStore);

    QProcess writer;
    writer.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/killed_writer"),
                 {"preferences", folders.UserFolder(), folders.AllUsersFolder()});
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.errorString().toStdString();
    EXPECT_EQ(writer.readAllStandardOutput(), "half written\n");
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(Bytes(folders.UserFile()), kUsedStore);
    // The killed write's half file stays beside it, under a name that is never read.
    QStringList others = FilesIn(folders.UserFolder());
    others.removeOne(QFileInfo(folders.UserFile()).fileName());
    ASSERT_EQ(others.size(), 1) << others.join(',').toStdString();
    EXPECT_TRUE(others[0].startsWith("ZRQTemp-"));
    EXPECT_GT(QFileInfo(folders.UserFolder() + "/" + others[0]).size(), 0);

    CorePreferences::Load();
    ExpectTheUsedStore();
    CorePreferences::Save();
    Restart(folders);
    ExpectTheUsedStore();
}

TEST(PreferenceFileWrites, AReadOnlyFolderIsToldOnceAndTheGameGoesOn)
{
    PreferenceFolders folders;
    folders.WriteUserFile(kUsedStore);
    CorePreferences::Load();
    {
        const ReadOnlyFolder readOnly(folders.UserFolder());
        ASSERT_TRUE(readOnly.Applied());
        LogCapture log;
        CorePreferences::SetPrefsValue("MusicEnabled", false, false);
        CorePreferences::SetPrefsValue("ScoreGoal", 80.0, false);
        LocalPreferences::HighScores().append({9000, "Cy"});
        CorePreferences::Save();
        const QStringList told = folders.Messages();
        ASSERT_EQ(told.size(), 1) << told.join("\n---\n").toStdString();
        EXPECT_TRUE(told[0].startsWith("Your settings and high scores cannot be saved.\n\n")) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(folders.UserFile())) << told[0].toStdString();
        EXPECT_TRUE(log.Contains("Failed to synchronize preferences between RAM and disk."));
        // The running game keeps what was set.
        EXPECT_FALSE(CorePreferences::GetPrefsBoolValue("MusicEnabled"));
        EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), 80.0);
    }
    EXPECT_EQ(Bytes(folders.UserFile()), kUsedStore);
    // Once the folder is writable again, the next change is written.
    CorePreferences::SetPrefsValue("MusicEnabled", false, false);
    Restart(folders);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue("MusicEnabled"));
    EXPECT_EQ(folders.Messages().size(), 1);
}

namespace {

void StartWriter(QProcess& writer, const QString& mode, const PreferenceFolders& folders, int goal)
{
    writer.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/killed_writer"),
                 {mode, folders.UserFolder(), folders.AllUsersFolder(), QString::number(goal)});
}

// Reads the writer's standard output until it holds every line given, or the writer ends.
bool WaitForLines(QProcess& writer, const QStringList& lines)
{
    QByteArray said;
    auto saidAll = [&] {
        for (const QString& line : lines)
            if (!said.contains((line + '\n').toUtf8()))
                return false;
        return true;
    };
    while (!saidAll()) {
        if (!writer.waitForReadyRead(30000))
            return false;
        said += writer.readAllStandardOutput();
    }
    return true;
}

// The goal as the user's file holds it; the file must be whole, with the other values kept.
double GoalInTheFile(const PreferenceFolders& folders)
{
    const PropertyListFile::ReadResult read = PropertyListFile::Read(folders.UserFile());
    EXPECT_EQ(read.status, PropertyListFile::ReadResult::Status::Read);
    EXPECT_TRUE(read.parsed.complete) << read.parsed.problem.toStdString();
    EXPECT_EQ(read.parsed.value.ValueFor("CompletedInitialSetup"), PropertyListValue::FromBoolean(true));
    EXPECT_EQ(read.parsed.value.ValueFor("HighScores").Count(), 2);
    const PropertyListValue goal = read.parsed.value.ValueFor("ScoreGoal");
    EXPECT_TRUE(goal.IsNumber());
    return goal.DoubleValue();
}

}  // namespace

// The store writes on a thread of its own after the setter has returned: a kill at any moment
// after that leaves the file it had or the whole new one.
TEST(PreferenceFileWrites, AKillRightAfterASetterLeavesTheOldFileOrTheNewOneWhole)
{
    PreferenceFolders folders;
    folders.WriteUserFile(kUsedStore);
    double onDisk = 70;
    for (int goal = 21; goal <= 30; ++goal) {
        SCOPED_TRACE(goal);
        QProcess writer;
        StartWriter(writer, "setting", folders, goal);
        ASSERT_TRUE(WaitForLines(writer, {"set"})) << writer.errorString().toStdString();
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(30000));
        const double found = GoalInTheFile(folders);
        EXPECT_TRUE(found == onDisk || found == goal) << found;
        onDisk = found;
    }
}

TEST(PreferenceFileWrites, ASetterReturnsWhileTheDiskStallsAndAKillThenLeavesTheOldFile)
{
    PreferenceFolders folders;
    folders.WriteUserFile(kUsedStore);
    QProcess writer;
    StartWriter(writer, "stalled-setting", folders, 85);
    // The setter did not wait for the stalled disk.
    ASSERT_TRUE(WaitForLines(writer, {"set", "half written"})) << writer.errorString().toStdString();
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(Bytes(folders.UserFile()), kUsedStore);
    QStringList others = FilesIn(folders.UserFolder());
    others.removeOne(QFileInfo(folders.UserFile()).fileName());
    ASSERT_EQ(others.size(), 1) << others.join(',').toStdString();
    EXPECT_TRUE(others[0].startsWith("ZRQTemp-"));
}

TEST(PreferenceFileWrites, TheLastSettingIsOnTheDiskWhenTheProgramHasEnded)
{
    const struct {
        const char* mode;
        int exitCode;
    } cases[] = {{"quit-after-setting", 0}, {"force-quit-after-setting", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        PreferenceFolders folders;
        folders.WriteUserFile(kUsedStore);
        QProcess writer;
        StartWriter(writer, c.mode, folders, 95);
        ASSERT_TRUE(writer.waitForFinished(30000));
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), c.exitCode);
        EXPECT_EQ(GoalInTheFile(folders), 95.0);
    }
}
