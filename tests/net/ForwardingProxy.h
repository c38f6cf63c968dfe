#pragma once

#include "LocalListener.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <memory>

class QTcpSocket;

// A small HTTP proxy on 127.0.0.1, on a thread of its own: it takes a request for a whole
// address ("GET http://127.0.0.1:<port>/... HTTP/1.1"), records its request line, passes the
// request on to that address and the answer back.
class ForwardingProxy {
public:
    ForwardingProxy();
    ~ForwardingProxy();
    ForwardingProxy(const ForwardingProxy&) = delete;
    ForwardingProxy& operator=(const ForwardingProxy&) = delete;

    quint16 Port() const { return listener_->Port(); }
    // The request lines of the requests it passed on, in order.
    QList<QByteArray> RequestLines() const;

private:
    void OnConnection(QTcpSocket* client);
    void Forward(QTcpSocket* client, const QByteArray& request);

    mutable QMutex mutex_;
    QList<QByteArray> lines_;
    // Last, so that it goes first.
    std::unique_ptr<LocalListener> listener_;
};
