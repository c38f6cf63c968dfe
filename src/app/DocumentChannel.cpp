#include "app/DocumentChannel.h"

#include "app/DocumentChannelPlace.h"
#include "platform/SystemLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QUtf8StringView>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Paths may hold any character but the zero byte, so that byte ends a message.
constexpr char kEnd = '\0';
constexpr char kTaken = 'Y';
constexpr char kRefused = 'N';
// How long a sender waits between tries while the running instance is still opening the
// channel or serving as many senders as it will.
constexpr int kRetryPauseMs = 50;
// Connections the system holds for the program before it takes them, as Qt's local server.
constexpr int kBacklog = 50;

// A message the running instance acts on: no path, or an absolute path in valid UTF-8.
bool IsMessage(const QByteArray& message)
{
    return message.isEmpty() || (message.startsWith('/') && QUtf8StringView(message).isValidUtf8());
}

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The address of a socket file; false when the path is too long for one.
bool AddressOf(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() + 1 > qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size() + 1);
    return true;
}

// Waits until the descriptor is ready for events, at most timeoutMs.
bool WaitFor(int descriptor, short events, int timeoutMs)
{
    pollfd entry{descriptor, events, 0};
    int ready = -1;
    do {
        ready = ::poll(&entry, 1, std::max(timeoutMs, 0));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// A connected socket to the channel, or -1 (nobody listens, or the backlog is full).
int ConnectTo(const QString& socketPath)
{
    sockaddr_un address;
    if (!AddressOf(QFile::encodeName(socketPath), address))
        return -1;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return -1;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool WriteAll(int descriptor, const QByteArray& bytes, const QElapsedTimer& clock, int timeoutMs)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t sent = ::send(descriptor, bytes.constData() + written, size_t(bytes.size() - written),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            written += sent;
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN) {
            if (!WaitFor(descriptor, POLLOUT, int(timeoutMs - clock.elapsed())))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// The one-byte answer, waiting at most timeoutMs; false when the other end closed without one.
bool ReadAnswer(int descriptor, char& answer, int timeoutMs)
{
    for (;;) {
        const ssize_t got = ::recv(descriptor, &answer, 1, MSG_DONTWAIT);
        if (got == 1)
            return true;
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
        if (errno == EAGAIN && !WaitFor(descriptor, POLLIN, timeoutMs))
            return false;
    }
}

}  // namespace

// One connection being served: its socket, read as data arrives, and what came so far.
class DocumentChannel::Connection : public QObject {
public:
    Connection(int descriptor, QObject* parent)
        : QObject(parent), descriptor_(descriptor), notifier_(new QSocketNotifier(descriptor, QSocketNotifier::Read, this))
    {
    }
    ~Connection() override
    {
        delete notifier_;
        ::close(descriptor_);
    }
    int Descriptor() const { return descriptor_; }
    QSocketNotifier* Notifier() const { return notifier_; }
    // Ends the connection at once; the object goes later.
    void Drop()
    {
        notifier_->setEnabled(false);
        ::shutdown(descriptor_, SHUT_RDWR);
        deleteLater();
    }

    QByteArray Message;

private:
    const int descriptor_;
    QSocketNotifier* const notifier_;
};

DocumentChannel::DocumentChannel(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath))
{
}

DocumentChannel::~DocumentChannel()
{
    // The socket goes before the lock: once the lock is free, the next instance may put its
    // own socket where this one was.
    CloseSocket();
    if (lock_ >= 0)
        ::close(lock_);
}

DocumentChannel::Role DocumentChannel::Listen()
{
    if (socketPath_.isEmpty())
        return Role::Unavailable;
    lock_ = ::open(QFile::encodeName(socketPath_ + QStringLiteral(".lock")).constData(),
                   O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        const bool held = lock_ >= 0 && errno == EWOULDBLOCK;
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = -1;
        if (held)
            return Role::AnotherInstanceListens;
        SystemLog::Write(QStringLiteral("The document channel's lock beside %1 could not be taken.").arg(socketPath_));
        return Role::Unavailable;
    }
    if (!DocumentChannelPlace::IsFreeOrOwnSocket(socketPath_)) {
        SystemLog::Write(QStringLiteral("%1 is not a socket of this user; the document channel is not opened.").arg(socketPath_));
        ::close(lock_);
        lock_ = -1;
        return Role::Unavailable;
    }
    // The lock was free, so a socket there was left by an instance that has ended.
    QFile::remove(socketPath_);
    if (!OpenSocket()) {
        SystemLog::Write(QStringLiteral("The document channel %1 could not be opened: %2").arg(socketPath_, SystemError(errno)));
        ::close(lock_);
        lock_ = -1;
        return Role::Unavailable;
    }
    listenerNotifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(listenerNotifier_, &QSocketNotifier::activated, this, &DocumentChannel::AcceptConnections);
    return Role::Listening;
}

// The socket is made in a new folder beside its place, given its rights there and then moved
// to its place: at no moment can another user connect to it.
bool DocumentChannel::OpenSocket()
{
    const QByteArray path = QFile::encodeName(socketPath_);
    QByteArray folder = QFile::encodeName(QFileInfo(socketPath_).absolutePath()) + "/tolvane-XXXXXX";
    sockaddr_un address;
    if (!AddressOf(path, address) || !AddressOf(folder + "/s", address)) {
        errno = ENAMETOOLONG;
        return false;
    }
    if (!::mkdtemp(folder.data()))
        return false;
    const QByteArray made = folder + "/s";
    AddressOf(made, address);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool bound = listener_ >= 0 && ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const bool placed = bound && ::listen(listener_, kBacklog) == 0 && ::chmod(made.constData(), S_IRWXU) == 0 &&
                        ::rename(made.constData(), path.constData()) == 0;
    const int error = errno;
    if (bound && !placed)
        ::unlink(made.constData());
    ::rmdir(folder.constData());
    if (!placed) {
        if (listener_ >= 0)
            ::close(listener_);
        listener_ = -1;
        errno = error;
    }
    return placed;
}

void DocumentChannel::CloseSocket()
{
    if (listener_ < 0)
        return;
    delete listenerNotifier_;
    listenerNotifier_ = nullptr;
    ::close(listener_);
    listener_ = -1;
    QFile::remove(socketPath_);
}

void DocumentChannel::SetMessageHandler(MessageHandler handler)
{
    handler_ = std::move(handler);
}

// One connection a turn of the event loop, as Qt's local server takes them: the others wait in
// the system's queue meanwhile, while the connections that ended go.
void DocumentChannel::AcceptConnections()
{
    int descriptor = -1;
    do {
        descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return;
    if (openConnections_ >= kMaxConnections || !DocumentChannelPlace::PeerIsThisUser(descriptor))
        ::close(descriptor);
    else
        Serve(descriptor);
}

void DocumentChannel::Serve(int descriptor)
{
    ++openConnections_;
    auto* connection = new Connection(descriptor, this);
    connect(connection, &QObject::destroyed, this, [this] { --openConnections_; });
    connect(connection->Notifier(), &QSocketNotifier::activated, this, [this, connection] { ReadMessage(connection); });
    QTimer::singleShot(kConnectionDeadlineMs, connection, [connection] { connection->Drop(); });
    ReadMessage(connection);
}

void DocumentChannel::ReadMessage(Connection* connection)
{
    QByteArray& message = connection->Message;
    // No more is read from the system than a message may hold; the rest waits in the
    // sender's socket.
    char buffer[kMaxMessageBytes];
    const ssize_t got = ::recv(connection->Descriptor(), buffer, size_t(kMaxMessageBytes - message.size()), MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        // The sender closed the connection, or it failed.
        connection->Drop();
        return;
    }
    message.append(buffer, got);
    const qsizetype end = message.indexOf(kEnd);
    if (end < 0) {
        if (message.size() >= kMaxMessageBytes)
            connection->Drop();
        return;
    }
    // One message a connection: what follows it is not read.
    connection->Notifier()->setEnabled(false);
    message.truncate(end);
    Answer(connection, message);
}

void DocumentChannel::Answer(Connection* connection, const QByteArray& message)
{
    const bool taken = IsMessage(message) && handler_ && handler_(QString::fromUtf8(message));
    const char answer = taken ? kTaken : kRefused;
    [[maybe_unused]] const ssize_t sent = ::send(connection->Descriptor(), &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    connection->deleteLater();
}

bool DocumentChannel::SendToRunningInstance(const QStringList& paths, int timeoutMs)
{
    QList<QByteArray> messages;
    for (const QString& path : paths)
        messages.append(path.toUtf8());
    if (messages.isEmpty())
        messages.append(QByteArray());
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray& message : messages) {
        if (message.size() >= kMaxMessageBytes) {
            SystemLog::Write(QStringLiteral("The path is too long to hand over: ") + QString::fromUtf8(message.left(200)));
            continue;
        }
        if (!SendOne(message, int(std::max<qint64>(timeoutMs - clock.elapsed(), 1))))
            return false;
    }
    return true;
}

bool DocumentChannel::SendOne(const QByteArray& message, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!DocumentChannelPlace::IsFreeOrOwnSocket(socketPath_)) {
            SystemLog::Write(QStringLiteral("%1 is not a socket of this user; nothing is sent to it.").arg(socketPath_));
            return false;
        }
        if (const int socket = ConnectTo(socketPath_); socket >= 0) {
            const std::unique_ptr<const int, void (*)(const int*)> closer(&socket, [](const int* d) { ::close(*d); });
            if (!DocumentChannelPlace::PeerIsThisUser(socket)) {
                SystemLog::Write(QStringLiteral("The document channel %1 is served by another user; nothing is sent "
                                                "to it.").arg(socketPath_));
                return false;
            }
            char answer = 0;
            if (WriteAll(socket, message + kEnd, clock, timeoutMs) &&
                ReadAnswer(socket, answer, int(std::max<qint64>(timeoutMs - clock.elapsed(), 1)))) {
                if (answer != kTaken)
                    SystemLog::Write(QStringLiteral("The running program did not take ") + QString::fromUtf8(message));
                return true;
            }
        }
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(kRetryPauseMs);
    }
}
