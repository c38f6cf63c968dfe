/*
 * Answers HTTP requests on a local port and keeps the complete ones for the tests to read. Read
 * gathers a connection's bytes until head and body are there, records the request, then writes the
 * chosen reply and closes, or stays silent. The mutex guards the recorded requests and the reply
 * settings, which a test may use from another thread. ThreadedReportServer creates and deletes
 * such a server on a thread that runs its own event loop.
 */
#include "ReportServer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

ReportServer::ReportServer() : server_(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, so the number is known only after listen.
    server_->listen(QHostAddress::LocalHost, 0);
    port_ = server_->serverPort();
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        }
    });
}

ReportServer::~ReportServer() = default;

QString ReportServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void ReportServer::Reply(int status, const QByteArray& body)
{
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = body;
    silent_ = false;
}

void ReportServer::NeverAnswer()
{
    std::lock_guard lock(mutex_);
    silent_ = true;
}

QList<ReportServer::Request> ReportServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void ReportServer::Read(QTcpSocket* socket)
{
    // A request can arrive in pieces; what has come so far stays here, per socket, until the
    // request is whole.
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request request;
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.Method = first.value(0);
    request.Target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Without this header the value is 0, and the request is whole as soon as its head is.
    const qsizetype length = request.Headers.value("content-length").toLongLong();
    // The 4 is the length of the blank line after the head: with end at 100 and a length of 20,
    // 124 bytes are needed.
    if (data.size() < end + 4 + length)
        return;
    request.Body = data.mid(end + 4, length);
    // data refers to this entry, so it may go only after the body has been copied out.
    pending_.remove(socket);
    std::lock_guard lock(mutex_);
    requests_.append(request);
    if (silent_)
        return;
    socket->write("HTTP/1.1 " + QByteArray::number(status_) + " Answer\r\nContent-Type: text/html\r\nContent-Length: "
                  + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
    socket->disconnectFromHost();
}

ThreadedReportServer::ThreadedReportServer() : context_(new QObject)
{
    // The server is made on its thread, so that its sockets belong to that thread's loop.
    thread_.start();
    context_->moveToThread(&thread_);
    // The call blocks until the server exists, so Server() can be used as soon as the constructor
    // has returned.
    QMetaObject::invokeMethod(context_, [this] { server_ = new ReportServer; }, Qt::BlockingQueuedConnection);
}

ThreadedReportServer::~ThreadedReportServer()
{
    // Both objects are deleted on their own thread while its loop still runs; after quit, a
    // blocking call to that loop would never return.
    QMetaObject::invokeMethod(context_, [this] {
        delete server_;
        delete context_;
    }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}
