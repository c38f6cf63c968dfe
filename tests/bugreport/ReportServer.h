#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>
#include <mutex>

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
    void NeverAnswer();
    // A copy: the server may run on a thread of its own.
    QList<Request> Requests() const;

private:
    void Read(QTcpSocket* socket);

    mutable std::mutex mutex_;
    QTcpServer* server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QList<Request> requests_;
    quint16 port_ = 0;
    int status_ = 200;
    QByteArray body_ = "success";
    bool silent_ = false;
};

// A report server with an event loop of its own, for tests whose waits do not run the test's
// event loop (the real program on a display).
class ThreadedReportServer {
public:
    ThreadedReportServer();
    ~ThreadedReportServer();
    ReportServer& Server() { return *server_; }

private:
    QThread thread_;
    QObject* context_;
    ReportServer* server_ = nullptr;
};
