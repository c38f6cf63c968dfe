/*
 * Adapts HTTPSocketZRQ to the FormPostSocket interface: posts go down to the owned socket, and its
 * signals come back as this object's own, without the headers.
 */
#include "bugreport/ReportPostSocket.h"

#include "net/HTTPSocketZRQ.h"

namespace {

// Shared by all instances and read at each Post.
int gTimeLimit = ReportPostSocket::kTimeLimitMilliseconds;

}  // namespace

void ReportPostSocket::SetTimeLimit(int milliseconds)
{
    gTimeLimit = milliseconds > 0 ? milliseconds : kTimeLimitMilliseconds;
}

ReportPostSocket::ReportPostSocket() : socket_(std::make_unique<HTTPSocketZRQ>())
{
    connect(socket_.get(), &HTTPSocketZRQ::PageReceived, this,
            [this](const QString& url, int status, const InternetHeaders&, const QByteArray& content) {
                Q_EMIT PageReceived(url, status, content);
            });
    connect(socket_.get(), &HTTPSocketZRQ::Error, this, [this](int code) { Q_EMIT Error(code); });
}

// Defined here because unique_ptr needs the complete HTTPSocketZRQ to delete it.
ReportPostSocket::~ReportPostSocket() = default;

void ReportPostSocket::Post(const QString& url, const QByteArray& body, const QString& contentType)
{
    socket_->RequestTimeoutMs = gTimeLimit;
    socket_->SetPostContent(body, contentType);
    socket_->Post(url);
}

void ReportPostSocket::CloseZRQ()
{
    socket_->CloseZRQ();
}
