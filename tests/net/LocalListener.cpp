/*
 * Runs a server on its own thread: the constructor builds it there and waits, so the port is known
 * on return, and the destructor takes it down there before ending the thread. The destructor must
 * not run on that thread, which would then wait for itself.
 */
#include "LocalListener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

LocalListener::LocalListener(std::function<void(QTcpSocket* connection)> onConnection)
{
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        context_,
        [this, onConnection = std::move(onConnection)] {
            server_ = new QTcpServer;
            server_->listen(QHostAddress::LocalHost, 0);
            port_ = server_->serverPort();
            QObject::connect(server_, &QTcpServer::newConnection, server_, [this, onConnection] {
                while (QTcpSocket* connection = server_->nextPendingConnection()) {
                    // Connected before the handover, so a connection that the handler closes is
                    // deleted too.
                    QObject::connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
                    onConnection(connection);
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

LocalListener::~LocalListener()
{
    // The accepted connections are the server's children and go with it.
    QMetaObject::invokeMethod(
        context_,
        [this] {
            delete server_;
            delete context_;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}
