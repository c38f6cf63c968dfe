#pragma once

#include "LocalListener.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QTcpSocket;

// An HTTP server on 127.0.0.1 at a port of its own, on a thread of its own (so that it answers
// while a test waits, and while the real program is started from the test). Each connection
// carries one request, which is recorded and answered as the test says: a page at once, in
// pieces with pauses, never, or by closing the connection. Every call is safe from any thread.
class LocalHttpServer {
public:
    struct Request {
        QByteArray method;
        // As it came on the request line: a path, or a whole address when it came by a proxy.
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The target's path and query ("/versions.php?...").
        QByteArray PathAndQuery() const;
        QByteArray Header(const QByteArray& name) const;
    };

    struct Answer {
        // The bytes of the answer, sent one piece after the other with the pause between them;
        // the connection closes after the last.
        QList<QByteArray> pieces;
        int pauseMs = 0;
        // Accept and read the request, and never answer.
        bool hold = false;
        // Close the connection without a byte.
        bool closeAtOnce = false;
    };

    // A whole answer with the status, the body and, when announceLength, its Content-Length.
    static Answer Page(const QByteArray& body, int status = 200, bool announceLength = true,
                       const QByteArray& contentType = "text/xml");
    // The same answer cut into count pieces of the body (the head goes with the first).
    static Answer InPieces(const QByteArray& body, int count, int pauseMs, bool announceLength);
    static Answer Hold();
    static Answer CloseAtOnce();
    static Answer Raw(const QByteArray& bytes);

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    quint16 Port() const { return listener_->Port(); }
    // "http://127.0.0.1:<port>".
    QString BaseUrl() const;

    // Every later request gets this answer (until the next call); a handler decides per request
    // (it runs on the server's thread).
    void SetAnswer(const Answer& answer);
    void SetHandler(std::function<Answer(const Request&)> handler);

    QList<Request> Requests() const;
    int RequestCount() const;

private:
    void OnConnection(QTcpSocket* socket);
    void Handle(QTcpSocket* socket, const Request& request);
    Answer Choose(const Request& request);

    mutable QMutex mutex_;
    std::function<Answer(const Request&)> handler_;
    QList<Request> requests_;
    // Last, so that it goes first: no connection is handled once the rest is gone.
    std::unique_ptr<LocalListener> listener_;
};

// Reads one request from the bytes received so far; false while it is not complete.
bool ReadHttpRequest(const QByteArray& bytes, LocalHttpServer::Request& request);
