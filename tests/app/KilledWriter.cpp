// A program that the tests kill in the middle of writing a file. It starts one of the program's
// writes (the preference store's save at quit, or a level set's), and once half of the new bytes
// are on the disk it says "half written" on standard output and waits to be killed.
// Usage: killed_writer preferences <user folder> <all-users folder>
//        killed_writer levels <level-set file>
//        killed_writer text <file>   (a saved crash log: the safe save of a text)
//
// It also sets one preference (the goal) as the preferences window does, and then:
//        killed_writer setting <user folder> <all-users folder> <goal>
//            says "set" once the setter has returned, and waits to be killed (the store's
//            writing thread goes on meanwhile);
//        killed_writer stalled-setting <user folder> <all-users folder> <goal>
//            the same while the disk takes only half the file and then stalls ("half written");
//        killed_writer quit-after-setting <user folder> <all-users folder> <goal>
//            returns from main at once, as the program does after its last window;
//        killed_writer force-quit-after-setting <user folder> <all-users folder> <goal>
//            ends the way a failed start-up ends the program.
#include "common/CorePreferences.h"
#include "common/GlobalMethods.h"
#include "common/Prefs.h"
#include "game/LocalPreferences.h"
#include "files/SafeSave.h"
#include "game/LevelSetFile.h"
#include "platform/AtomicFile.h"
#include "platform/PreferenceBackend.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstring>
#include <unistd.h>

namespace {

ssize_t WriteHalfAndWait(int fd, const void* data, std::size_t size)
{
    const ssize_t written = ::write(fd, data, size / 2);
    ::fsync(fd);
    static const char kSaid[] = "half written\n";
    (void)!::write(STDOUT_FILENO, kSaid, sizeof kSaid - 1);
    for (;;)
        ::pause();
    return written;
}

QList<DravelLevel> SomeLevels()
{
    QList<DravelLevel> levels;
    for (int i = 0; i < 200; ++i) {
        DravelLevel level;
        level.Enemies = {i % 10, 3};
        level.Lines = QStringList(40, QStringLiteral("TTSSH|-HSS3197X"));
        level.Note = QStringLiteral("Written when the writer was killed %1").arg(i);
        levels.append(level);
    }
    return levels;
}

void Say(const char* text)
{
    (void)!::write(STDOUT_FILENO, text, std::strlen(text));
}

int SetTheGoal(const QStringList& args)
{
    const QString& mode = args[1];
    if (mode == QLatin1String("stalled-setting"))
        AtomicFile::UseDiskCalls({WriteHalfAndWait, ::fsync});
    PreferenceBackend::UseFolders(args[2], args[3]);
    CorePreferences::Load();
    Prefs::ScoreGoal.Write(args[4].toDouble());
    if (mode == QLatin1String("quit-after-setting"))
        return 0;
    if (mode == QLatin1String("force-quit-after-setting"))
        GlobalMethods::ForceQuit();
    Say("set\n");
    for (;;)
        ::pause();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1].endsWith(QLatin1String("setting")))
        return SetTheGoal(args);
    AtomicFile::UseDiskCalls({WriteHalfAndWait, ::fsync});
    if (args.size() == 4 && args[1] == QLatin1String("preferences")) {
        PreferenceBackend::UseFolders(args[2], args[3]);
        CorePreferences::Load();
        LocalPreferences::HighScores().append({123456, QStringLiteral("Killed")});
        CorePreferences::Save();
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("levels")) {
        FolderItemRef file = FolderItem::FromQString(args[2]);
        return LevelSetFile::Write(SomeLevels(), file) ? 0 : 1;
    }
    if (args.size() == 3 && args[1] == QLatin1String("text")) {
        const QString log = QStringLiteral("------> NV Stack: Begin <------\n").repeated(20000);
        return FolderItemExtension::SaveInfoToFileZRQ(FolderItem::FromQString(args[2]), log, false) ? 0 : 1;
    }
    return 2;
}
