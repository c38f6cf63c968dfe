#include "app/DocumentChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {
// Paths may hold any character but the zero byte, so that byte ends each one.
constexpr char kSeparator = '\0';
}  // namespace

DocumentChannel::DocumentChannel(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName))
{
}

DocumentChannel::~DocumentChannel() = default;

QString DocumentChannel::DefaultServerName()
{
    return QStringLiteral("tolvane-documents-") + QString::number(::getuid());
}

bool DocumentChannel::SendToRunningInstance(const QStringList& paths, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    for (const QString& path : paths) {
        message += path.toUtf8();
        message += kSeparator;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool DocumentChannel::Listen()
{
    {
        // Somebody answers: that instance keeps the channel.
        QLocalSocket probe;
        probe.connectToServer(serverName_);
        if (probe.waitForConnected(200))
            return false;
    }
    // Nobody answers, so a socket file left there is stale.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_))
        return false;
    connect(server_, &QLocalServer::newConnection, this, &DocumentChannel::AcceptConnection);
    return true;
}

void DocumentChannel::AcceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto* buffer = new QByteArray;
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] { *buffer += socket->readAll(); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            QStringList paths;
            for (const QByteArray& part : buffer->split(kSeparator))
                if (!part.isEmpty())
                    paths.append(QString::fromUtf8(part));
            delete buffer;
            socket->deleteLater();
            if (!paths.isEmpty())
                Q_EMIT DocumentsArrived(paths);
        });
    }
}
