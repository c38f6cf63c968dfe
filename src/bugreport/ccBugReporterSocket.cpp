#include "bugreport/ccBugReporterSocket.h"

#include "common/FormPostSocket.h"

ccBugReporterSocket::ccBugReporterSocket()
{
    Connect();
}

void ccBugReporterSocket::Connect()
{
    socket_ = FormPostSocket::New();
    connect(socket_.get(), &FormPostSocket::PageReceived, this,
            [this](const QString& url, int status, const QByteArray& content) {
                if (!closed_)
                    Q_EMIT PageReceived(url, status, content);
            });
    connect(socket_.get(), &FormPostSocket::Error, this, [this](int code) {
        if (!closed_)
            Q_EMIT Error(code);
    });
}

ccBugReporterSocket::~ccBugReporterSocket() = default;

void ccBugReporterSocket::Post(const QString& url, const QByteArray& body, const QString& contentType)
{
    if (closed_)
        return;
    socket_->Post(url, body, contentType);
}

void ccBugReporterSocket::Abort()
{
    if (closed_)
        return;
    socket_->CloseZRQ();
    disconnect(socket_.get(), nullptr, this, nullptr);
    // Deleted later: the request being dropped may be answering from inside one of its signals.
    socket_.release()->deleteLater();
    Connect();
}

void ccBugReporterSocket::CloseZRQ()
{
    if (closed_)
        return;
    closed_ = true;
    socket_->CloseZRQ();
    disconnect(socket_.get(), nullptr, this, nullptr);
}
