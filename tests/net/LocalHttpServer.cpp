/*
 * Gathers the bytes of each connection until a whole request stands, records it and sends back
 * what the current handler chooses. Control runs from OnConnection through ReadHttpRequest, Handle
 * and Choose to SendPieces on the listener's thread, while tests set the handler and read the
 * recorded requests from their own. The mutex guards just those two shared things; what a
 * connection has received belongs to its own callback.
 */
#include "LocalHttpServer.h"

#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// Sends the first piece and leaves the rest to a timer, so other connections are served during the
// pause. Three pieces with a pause of 50 go out at about 0, 50 and 100 ms.
void SendPieces(QTcpSocket* socket, QList<QByteArray> pieces, int pauseMs)
{
    if (pieces.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(pieces.takeFirst());
    socket->flush();
    if (pieces.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // With the socket as the timer's context, the call is dropped when the socket is deleted
    // during the pause.
    QTimer::singleShot(pauseMs, socket, [socket, pieces, pauseMs] { SendPieces(socket, pieces, pauseMs); });
}

QByteArray Head(int status, qsizetype length, bool announceLength, const QByteArray& contentType)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType +
                      "\r\nConnection: close\r\n";
    if (announceLength)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    return head + "\r\n";
}

}  // namespace

QByteArray LocalHttpServer::Request::PathAndQuery() const
{
    const qsizetype scheme = target.indexOf("://");
    if (scheme < 0)
        return target;
    // The search starts behind the three characters of "://", or its own slashes would be found;
    // an address that ends at the host gives "/".
    const qsizetype path = target.indexOf('/', scheme + 3);
    return path < 0 ? QByteArray("/") : target.mid(path);
}

QByteArray LocalHttpServer::Request::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool ReadHttpRequest(const QByteArray& bytes, LocalHttpServer::Request& request)
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    // Cleared and filled even when the body is still short, so the request counts only once true
    // is returned.
    request = {};
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // A missing header reads as 0, so a request without a body is complete at the blank line.
    const qsizetype length = request.Header("Content-Length").toLongLong();
    if (bytes.size() - (end + 4) < length)
        return false;
    request.body = bytes.mid(end + 4, length);
    return true;
}

LocalHttpServer::Answer LocalHttpServer::Page(const QByteArray& body, int status, bool announceLength,
                                              const QByteArray& contentType)
{
    return Raw(Head(status, body.size(), announceLength, contentType) + body);
}

LocalHttpServer::Answer LocalHttpServer::InPieces(const QByteArray& body, int count, int pauseMs, bool announceLength)
{
    Answer answer;
    answer.pauseMs = pauseMs;
    // Rounded up, so no remainder needs a piece beyond count: 10 bytes in 3 pieces are cut into 4,
    // 4 and 2. Short bodies may give fewer, 4 bytes in 3 being cut into 2 and 2. The count
    // divides, so it must be at least 1.
    const qsizetype size = (body.size() + count - 1) / count;
    for (qsizetype at = 0; at < body.size(); at += size)
        answer.pieces.append(body.mid(at, size));
    if (answer.pieces.isEmpty())
        answer.pieces.append(QByteArray());
    answer.pieces.first().prepend(Head(200, body.size(), announceLength, "text/xml"));
    return answer;
}

LocalHttpServer::Answer LocalHttpServer::Hold()
{
    Answer answer;
    answer.hold = true;
    return answer;
}

LocalHttpServer::Answer LocalHttpServer::CloseAtOnce()
{
    Answer answer;
    answer.closeAtOnce = true;
    return answer;
}

LocalHttpServer::Answer LocalHttpServer::Raw(const QByteArray& bytes)
{
    Answer answer;
    answer.pieces.append(bytes);
    return answer;
}

LocalHttpServer::LocalHttpServer()
{
    // A handler has to stand before the listener starts, since a connection can arrive as soon as
    // it does.
    SetAnswer(Page("<none/>"));
    listener_ = std::make_unique<LocalListener>([this](QTcpSocket* socket) { OnConnection(socket); });
}

LocalHttpServer::~LocalHttpServer() = default;

QString LocalHttpServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

void LocalHttpServer::SetAnswer(const Answer& answer)
{
    SetHandler([answer](const Request&) { return answer; });
}

void LocalHttpServer::SetHandler(std::function<Answer(const Request&)> handler)
{
    QMutexLocker lock(&mutex_);
    handler_ = std::move(handler);
}

QList<LocalHttpServer::Request> LocalHttpServer::Requests() const
{
    QMutexLocker lock(&mutex_);
    return requests_;
}

int LocalHttpServer::RequestCount() const
{
    QMutexLocker lock(&mutex_);
    return static_cast<int>(requests_.size());
}

void LocalHttpServer::OnConnection(QTcpSocket* socket)
{
    // One request may arrive over several readyRead signals, so the callback keeps the bytes
    // between its calls, and the flag stops later bytes from bringing a second answer.
    auto received = std::make_shared<QByteArray>();
    auto handled = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received, handled] {
        *received += socket->readAll();
        Request request;
        if (*handled || !ReadHttpRequest(*received, request))
            return;
        *handled = true;
        Handle(socket, request);
    });
}

void LocalHttpServer::Handle(QTcpSocket* socket, const Request& request)
{
    const Answer answer = Choose(request);
    if (answer.closeAtOnce) {
        socket->abort();
        return;
    }
    if (!answer.hold)
        SendPieces(socket, answer.pieces, answer.pauseMs);
}

LocalHttpServer::Answer LocalHttpServer::Choose(const Request& request)
{
    // The handler is copied and run outside the lock, so it may itself call SetHandler or Requests
    // without a deadlock. The request is recorded first and already counts when the handler runs.
    std::function<Answer(const Request&)> handler;
    {
        QMutexLocker lock(&mutex_);
        requests_.append(request);
        handler = handler_;
    }
    return handler(request);
}
