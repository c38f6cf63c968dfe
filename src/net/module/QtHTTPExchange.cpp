/*
 * Turns the signals of one network reply into calls of the handlers given at construction, and
 * reads status, headers and body straight from that reply. The reply is held by a weak pointer, so
 * once it is deleted the queries give fallback values. Handlers that are not set are skipped.
 */
#include "net/module/QtHTTPExchange.h"

#include <QNetworkReply>

QtHTTPExchange::QtHTTPExchange(QNetworkReply* reply, Events events) : reply_(reply), events_(std::move(events))
{
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        if (events_.RequestSent)
            Raise(events_.RequestSent);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        if (events_.ReadyRead)
            Raise(events_.ReadyRead);
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        if (events_.UploadProgress)
            Raise(events_.UploadProgress, sent, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        if (events_.Finished)
            Raise(events_.Finished);
    });
}

QtHTTPExchange::~QtHTTPExchange()
{
    // Later: the exchange may go from inside one of its reply's signals.
    if (reply_) {
        // abort() emits finished at once, which would call a handler of an exchange already being
        // destroyed, so the signals are cut first.
        disconnect(reply_, nullptr, this, nullptr);
        if (!reply_->isFinished())
            reply_->abort();
        reply_->deleteLater();
    }
}

void QtHTTPExchange::Abort()
{
    if (!reply_)
        return;
    disconnect(reply_, nullptr, this, nullptr);
    // With the handlers cleared too, a later Authenticate finds none and answers false.
    events_ = Events();
    reply_->abort();
}

bool QtHTTPExchange::IsFinished() const
{
    return !reply_ || reply_->isFinished();
}

QByteArray QtHTTPExchange::ReadAll()
{
    return reply_ ? reply_->readAll() : QByteArray();
}

int QtHTTPExchange::HTTPStatus() const
{
    return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

qint64 QtHTTPExchange::AnnouncedLength() const
{
    return reply_ ? reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong() : 0;
}

InternetHeaders QtHTTPExchange::Headers() const
{
    return reply_ ? reply_->rawHeaderPairs() : InternetHeaders();
}

int QtHTTPExchange::NetworkError() const
{
    // A vanished reply counts as cancelled (5), since 0 would read as success.
    return reply_ ? static_cast<int>(reply_->error()) : static_cast<int>(QNetworkReply::OperationCanceledError);
}

bool QtHTTPExchange::Authenticate(QString& name, QString& password)
{
    // Raise takes its arguments by value; without std::ref the handler would fill in copies and
    // the credentials would be lost.
    return events_.AuthenticationRequired && Raise(events_.AuthenticationRequired, std::ref(name), std::ref(password));
}
