#include "app/DocumentChannel.h"

#include "app/DocumentChannelPlace.h"
#include "platform/SystemLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QUtf8StringView>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Paths may hold any character but the zero byte, so that byte ends a message.
constexpr char kEnd = '\0';
constexpr char kTaken = 'Y';
constexpr char kRefused = 'N';
// How long a sender waits between tries while the running instance is still opening the
// channel or serving as many senders as it will.
constexpr int kRetryPauseMs = 50;

// A message the running instance acts on: no path, or an absolute path in valid UTF-8.
bool IsMessage(const QByteArray& message)
{
    return message.isEmpty() || (message.startsWith('/') && QUtf8StringView(message).isValidUtf8());
}

void Drop(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

}  // namespace

DocumentChannel::DocumentChannel(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath))
{
}

DocumentChannel::~DocumentChannel()
{
    // The socket goes before the lock: once the lock is free, the next instance may put its
    // own socket where this one was.
    delete server_;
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
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        SystemLog::Write(QStringLiteral("The document channel %1 could not be opened: %2").arg(socketPath_, server_->errorString()));
        delete server_;
        server_ = nullptr;
        ::close(lock_);
        lock_ = -1;
        return Role::Unavailable;
    }
    connect(server_, &QLocalServer::newConnection, this, &DocumentChannel::AcceptConnections);
    return Role::Listening;
}

void DocumentChannel::SetMessageHandler(MessageHandler handler)
{
    handler_ = std::move(handler);
}

void DocumentChannel::AcceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (openConnections_ >= kMaxConnections || !DocumentChannelPlace::PeerIsThisUser(socket->socketDescriptor()))
            Drop(socket);
        else
            Serve(socket);
    }
}

void DocumentChannel::Serve(QLocalSocket* socket)
{
    ++openConnections_;
    connect(socket, &QObject::destroyed, this, [this] { --openConnections_; });
    // Qt reads no more from the system than this; the rest waits in the sender's socket.
    socket->setReadBufferSize(kMaxMessageBytes);
    auto message = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, message] { ReadMessage(socket, *message); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kConnectionDeadlineMs, socket, [socket] { Drop(socket); });
    ReadMessage(socket, *message);
}

void DocumentChannel::ReadMessage(QLocalSocket* socket, QByteArray& message)
{
    message += socket->read(kMaxMessageBytes - message.size());
    const qsizetype end = message.indexOf(kEnd);
    if (end < 0) {
        if (message.size() >= kMaxMessageBytes)
            Drop(socket);
        return;
    }
    // One message a connection: what follows it is not read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    message.truncate(end);
    Answer(socket, message);
}

void DocumentChannel::Answer(QLocalSocket* socket, const QByteArray& message)
{
    const bool taken = IsMessage(message) && handler_ && handler_(QString::fromUtf8(message));
    socket->putChar(taken ? kTaken : kRefused);
    socket->disconnectFromServer();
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
        const int left = int(std::max<qint64>(timeoutMs - clock.elapsed(), 1));
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(left)) {
            if (!DocumentChannelPlace::PeerIsThisUser(socket.socketDescriptor())) {
                SystemLog::Write(QStringLiteral("The document channel %1 is served by another user; nothing is sent "
                                                "to it.").arg(socketPath_));
                return false;
            }
            socket.write(message + kEnd);
            socket.waitForBytesWritten(left);
            char answer = 0;
            if ((socket.bytesAvailable() > 0 || socket.waitForReadyRead(left)) && socket.getChar(&answer)) {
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
