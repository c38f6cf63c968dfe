#pragma once

#include "net/HTTPExchange.h"

#include <QObject>
#include <QPointer>

class QNetworkReply;

// An exchange carried by Qt's network library: one reply of its access manager.
class QtHTTPExchange : public QObject, public HTTPExchange {
public:
    QtHTTPExchange(QNetworkReply* reply, Events events);
    ~QtHTTPExchange() override;

    void Abort() override;
    bool IsFinished() const override;
    QByteArray ReadAll() override;
    int HTTPStatus() const override;
    qint64 AnnouncedLength() const override;
    InternetHeaders Headers() const override;
    int NetworkError() const override;

    // The manager's request for credentials for this exchange's reply.
    bool Authenticate(QString& name, QString& password);
    QNetworkReply* Reply() const { return reply_; }

private:
    // A copy of the handler is called, so that the handler may destroy this exchange.
    template <typename Handler, typename... Arguments>
    static auto Raise(const Handler& handler, Arguments... arguments)
    {
        const Handler call = handler;
        return call(arguments...);
    }

    QPointer<QNetworkReply> reply_;
    Events events_;
};
