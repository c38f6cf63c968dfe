/*
 * Runs one child program at a time against a given X display, in a throwaway set of home folders.
 * The constructor lays out the folders and fixes the environment once, and Start hands both to a
 * new process. The methods share pid_, which is positive only while a child has not been reaped.
 * Peak memory has to be read before Stop, or before Running notices the end, since both forget the
 * process.
 */
#include "ProgramProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

ProgramProcess::ProgramProcess(const QString& display, const QString& executable) : executable_(executable)
{
    for (const char* sub : {"config", "data", "cache", "runtime", "state", "tmp"})
        home_.MakeFolder(sub);
    // The XDG rules want the runtime folder open to its owner alone.
    std::filesystem::permissions(home_.Path() / "runtime", std::filesystem::perms::owner_all);
    home_.WriteFile("config/Pelmar Software/Tolvane/com.pelmar.tolvane.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                    "<key>CompletedInitialSetup</key><true/>\n</dict>\n</plist>\n");
    const QString home = QString::fromStdString(home_.Path().string());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    // Keeps Qt on X11, and so on the given display, even when the caller's inherited environment
    // names another platform.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment_ = env.toStringList();
}

ProgramProcess::~ProgramProcess()
{
    Stop();
}

QString ProgramProcess::BinFolder()
{
    return QCoreApplication::applicationDirPath();
}

bool ProgramProcess::Start(const QStringList& arguments)
{
    Stop();
    // args and env own the bytes that argv and envp point into, so each is filled before pointers
    // are taken and outlives the spawn.
    std::vector<QByteArray> args{executable_.toLocal8Bit()};
    for (const QString& a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<QByteArray> env;
    for (const QString& e : environment_)
        env.push_back(e.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search PATH, and reports failure by its return value.
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    pid_ = pid;
    return true;
}

bool ProgramProcess::Running()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    // With WNOHANG the call gives 0 while the child runs. Once it has reaped the child, the number
    // may be reused, so pid_ is dropped lest Stop kill a stranger.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

void ProgramProcess::Stop()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

double ProgramProcess::PeakResidentMb() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid_));
    if (pid_ <= 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+)\\s*kB"));
    const QRegularExpressionMatch m = peak.match(QString::fromLatin1(status.readAll()));
    // The kernel counts in units of 1024 bytes: 153600 kB gives 150.0. An ended but unreaped child
    // has no VmHWM line, which gives -1.
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : -1;
}
