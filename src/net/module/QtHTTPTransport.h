#pragma once

#include "net/HTTPTransport.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>

#include <memory>

class QtHTTPExchange;

// The transport of one HTTP socket: an access manager of Qt's network library.
class QtHTTPTransport : public HTTPTransport {
public:
    QtHTTPTransport();
    ~QtHTTPTransport() override;

    void SetProxy(const QString& address, quint16 port) override;
    void ConnectToHost(const QString& address, quint16 port) override;
    std::unique_ptr<HTTPExchange> Send(const Request& request, HTTPExchange::Events events) override;

private:
    // The exchange of each running reply, for the manager's requests for credentials; it goes
    // after the manager, whose replies take themselves out of it as they go.
    QHash<QNetworkReply*, QPointer<QtHTTPExchange>> exchanges_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};
