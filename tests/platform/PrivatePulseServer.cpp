/*
 * Runs a pulseaudio child process on a socket in a temporary folder shared by the whole program.
 * The folder is made at the first call to Start or Address. Start launches the process with an
 * environment that leads into that folder, then probes the socket until a connection succeeds. End
 * signals the process and waits for it, and the destructor goes the same way. As the folder
 * outlives the single server, one started after another has ended answers at the same address.
 */
#include "PrivatePulseServer.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The server's folders for the whole program, removed at its end. Short, under /tmp: a
// socket's path has room for about a hundred characters.
class ServerFolder {
public:
    ServerFolder()
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/tolvane-pulse-XXXXXX";
        if (::mkdtemp(name))
            path_ = name;
        std::filesystem::create_directories(path_ / "run");
        std::filesystem::create_directories(path_ / "home");
        ::setenv("PULSE_SERVER", ("unix:" + Socket()).c_str(), 1);
    }
    ~ServerFolder()
    {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::string Socket() const { return (path_ / "native").string(); }

private:
    std::filesystem::path path_;
};

ServerFolder& Folder()
{
    // Built at the first call, so a program that never asks for a server or its address keeps its
    // own PULSE_SERVER.
    static ServerFolder folder;
    return folder;
}

bool TakesClients(const QString& socket)
{
    // A killed server can leave its socket file behind, so only a connection that succeeds counts,
    // not the file's presence.
    QLocalSocket probe;
    probe.connectToServer(socket);
    const bool connected = probe.waitForConnected(200);
    probe.abort();
    return connected;
}

}  // namespace

PrivatePulseServer::~PrivatePulseServer()
{
    // Does nothing if the server was never started or has already been ended.
    End(SIGTERM);
}

QString PrivatePulseServer::Address()
{
    return QStringLiteral("unix:") + QString::fromStdString(Folder().Socket());
}

bool PrivatePulseServer::Start(QString* why)
{
    const ServerFolder& folder = Folder();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) {
        *why = QStringLiteral("pulseaudio is not installed (scripts/setup.sh installs it)");
        return false;
    }
    const QString root = QString::fromStdString(folder.Path().string());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Folder() above has set PULSE_SERVER in this program, and systemEnvironment copies it. The
    // server must not inherit an address that is its own.
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), root + QStringLiteral("/run"));
    // Assigning here destroys the QProcess of an earlier Start, which kills a server still
    // running; call End first for an orderly shutdown.
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(env);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->setStandardOutputFile(QProcess::nullDevice());
    // A test program that dies leaves no server behind.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    const QString socket = QString::fromStdString(folder.Socket());
    // The sink comes before the protocol, so that a client that gets in finds it.
    process_->start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                              QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
                              QStringLiteral("--log-level=error"), QStringLiteral("--log-target=stderr"),
                              QStringLiteral("--realtime=yes"), QStringLiteral("--high-priority=yes"),
                              QStringLiteral("--disable-shm=yes"),
                              QStringLiteral("-L"),
                              QStringLiteral("module-null-sink sink_name=%1 rate=22050 channels=1 format=s16le")
                                  .arg(QLatin1String(kSink)),
                              QStringLiteral("-L"),
                              QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
    // This shows only that the program was launched. Its socket appears later, hence the loop
    // below.
    if (!process_->waitForStarted(5000)) {
        *why = QStringLiteral("pulseaudio did not start: ") + process_->errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (!TakesClients(socket)) {
        if (process_->state() != QProcess::Running) {
            *why = QStringLiteral("pulseaudio ended at start-up with code %1").arg(process_->exitCode());
            return false;
        }
        // Looked at only after a failed probe. On giving up the process is left as it is, for End
        // or the destructor to stop.
        if (clock.elapsed() > 10000) {
            *why = QStringLiteral("pulseaudio took no clients on ") + socket;
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

void PrivatePulseServer::End(int signal)
{
    if (!IsRunning())
        return;
    ::kill(pid_t(process_->processId()), signal);
    // A server that does not act on the signal within five seconds is killed, so the wait is
    // bounded at about ten.
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

bool PrivatePulseServer::IsRunning() const
{
    return process_ && process_->state() == QProcess::Running;
}

int PrivatePulseServer::PlaybackStreams() const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("--server=") + Address(), QStringLiteral("list"), QStringLiteral("short"),
                 QStringLiteral("sink-inputs")});
    // waitForFinished is also false when pactl could not be launched, so 0 means an answer with no
    // streams.
    if (!pactl.waitForFinished(3000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return -1;
    int streams = 0;
    // The output ends with a line end, so split gives an empty last piece: two streams give three
    // pieces and count as 2.
    for (const QByteArray& line : pactl.readAllStandardOutput().split('\n'))
        streams += line.trimmed().isEmpty() ? 0 : 1;
    return streams;
}
