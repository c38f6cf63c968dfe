/*
 * Relays one HTTP request per client connection. OnConnection collects bytes until they form a
 * complete request, then Forward records its first line, opens a second socket to the address
 * named there and copies the answer back as it arrives. The recorded lines are shared between
 * threads and guarded by the mutex.
 */
#include "ForwardingProxy.h"

#include "LocalHttpServer.h"

#include <QMutexLocker>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

ForwardingProxy::ForwardingProxy()
    : listener_(std::make_unique<LocalListener>([this](QTcpSocket* client) { OnConnection(client); }))
{
}

ForwardingProxy::~ForwardingProxy() = default;

QList<QByteArray> ForwardingProxy::RequestLines() const
{
    QMutexLocker lock(&mutex_);
    return lines_;
}

void ForwardingProxy::OnConnection(QTcpSocket* client)
{
    // Shared pointers keep this state alive between readyRead signals, since a request may arrive
    // in several parts.
    auto received = std::make_shared<QByteArray>();
    auto forwarded = std::make_shared<bool>(false);
    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, received, forwarded] {
        *received += client->readAll();
        LocalHttpServer::Request request;
        if (*forwarded || !ReadHttpRequest(*received, request))
            return;
        *forwarded = true;
        Forward(client, *received);
    });
}

void ForwardingProxy::Forward(QTcpSocket* client, const QByteArray& request)
{
    const QByteArray line = request.left(request.indexOf("\r\n"));
    {
        QMutexLocker lock(&mutex_);
        // Recorded before connecting, so the line is there by the time an answer reaches the
        // client.
        lines_.append(line);
    }
    const QUrl target(QString::fromLatin1(line.split(' ').value(1)));
    auto* upstream = new QTcpSocket(client);
    QObject::connect(upstream, &QTcpSocket::connected, upstream, [upstream, request] { upstream->write(request); });
    QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
    // The answer ends when the server closes: what is left goes on, then the client's side closes.
    const auto finish = [client, upstream] {
        client->write(upstream->readAll());
        client->disconnectFromHost();
    };
    QObject::connect(upstream, &QTcpSocket::disconnected, client, finish);
    // A refused connection raises only this signal, and the client must still be closed.
    QObject::connect(upstream, &QTcpSocket::errorOccurred, client, finish);
    upstream->connectToHost(target.host(), static_cast<quint16>(target.port(80)));
}
