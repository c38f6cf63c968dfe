#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The response headers of an answer, names and values as they arrived, in order.
using InternetHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request on its way through the network module, seen by the HTTP socket: what has
// arrived of the answer so far, and the events of its progress, raised on the thread that
// sent it. Destroying the exchange ends a request still running, and no event comes after.
class HTTPExchange {
public:
    struct Events {
        std::function<void()> RequestSent;
        std::function<void()> ReadyRead;
        std::function<void(qint64 sent, qint64 total)> UploadProgress;
        // The server asks for credentials: true with the name and password to answer with.
        std::function<bool(QString& name, QString& password)> AuthenticationRequired;
        std::function<void()> Finished;
    };

    virtual ~HTTPExchange() = default;

    // Ends the request without any more events.
    virtual void Abort() = 0;
    virtual bool IsFinished() const = 0;
    // What arrived of the answer's body since the last call.
    virtual QByteArray ReadAll() = 0;
    // The HTTP status of the answer; 0 while none came.
    virtual int HTTPStatus() const = 0;
    // The length the answer announced; 0 when it announced none.
    virtual qint64 AnnouncedLength() const = 0;
    virtual InternetHeaders Headers() const = 0;
    // The network library's failure (NetworkErrors); kNoError while there is none.
    virtual int NetworkError() const = 0;
};
