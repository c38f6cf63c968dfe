#pragma once

#include <QThread>
#include <functional>

class QObject;
class QTcpServer;
class QTcpSocket;

// A TCP listener on 127.0.0.1 at a port of its own, on a thread of its own: every connection
// is handed to the given handler there. The connections go when the listener goes.
class LocalListener {
public:
    explicit LocalListener(std::function<void(QTcpSocket* connection)> onConnection);
    ~LocalListener();
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    quint16 Port() const { return port_; }

private:
    QThread thread_;
    QObject* context_ = nullptr;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
};
