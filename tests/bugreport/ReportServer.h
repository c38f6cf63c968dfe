#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the report tests: it records every request and answers
// each with the reply it was given, or keeps the connection open without a word.
class ReportServer : public QObject {
public:
    struct Request {
        QByteArray Method;
        QByteArray Target;
        QHash<QByteArray, QByteArray> Headers;  // names in lower case
        QByteArray Body;
    };

    ReportServer();
    ~ReportServer() override;

    // The base address the program is pointed at ("http://127.0.0.1:<port>").
    QString BaseUrl() const;
    void Reply(int status, const QByteArray& body);
    void NeverAnswer() { silent_ = true; }
    const QList<Request>& Requests() const { return requests_; }

private:
    void Read(QTcpSocket* socket);

    QTcpServer* server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QList<Request> requests_;
    int status_ = 200;
    QByteArray body_ = "success";
    bool silent_ = false;
};
