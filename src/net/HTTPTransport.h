#pragma once

#include "net/HTTPExchange.h"

#include <memory>

// What carries the HTTP socket's requests: the network module's access to the network (Qt's
// network library), made for each socket when it sends its first request.
class HTTPTransport {
public:
    struct Request {
        bool Post = false;
        QString Url;
        InternetHeaders Headers;
        // The body and its type, for a Post.
        QString ContentType;
        QByteArray Content;
    };

    virtual ~HTTPTransport() = default;

    // The HTTP proxy of the next requests; an empty address means none.
    virtual void SetProxy(const QString& address, quint16 port) = 0;
    // Opens a connection ahead of a request.
    virtual void ConnectToHost(const QString& address, quint16 port) = 0;
    // Sends the request (no redirect to a less safe address, nothing from a cache, the answer
    // unpacked as it was sent); its events come as the network answers.
    virtual std::unique_ptr<HTTPExchange> Send(const Request& request, HTTPExchange::Events events) = 0;
};
