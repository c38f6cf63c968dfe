// A program that the tests kill in the middle of writing a file. It starts one of the program's
// writes (the preference store's save at quit, or a level set's), and once half of the new bytes
// are on the disk it says "half written" on standard output and waits to be killed.
// Usage: killed_writer preferences <user folder> <all-users folder>
//        killed_writer levels <level-set file>
//        killed_writer text <file>   (a saved crash log: the safe save of a text)
#include "common/CorePreferences.h"
#include "game/LocalPreferences.h"
#include "files/SafeSave.h"
#include "game/LevelSetFile.h"
#include "platform/AtomicFile.h"
#include "platform/PreferenceBackend.h"

#include <QCoreApplication>
#include <QStringList>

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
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
