#include "net/HTTPSocketZRQ.h"

#include "common/ProxyPreference.h"
#include "platform/AtomicFile.h"
#include "net/WebAddress.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {

// HTTP statuses that Qt reports as errors; the server answered, so they are pages.
bool IsServerAnswer(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

}  // namespace

std::int32_t HTTPSocketZRQ::SocketErrorCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return HTTPSocketZRQ::kNameResolutionError;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
        return HTTPSocketZRQ::kLostConnection;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return HTTPSocketZRQ::kInvalidStateError;
    default:
        return HTTPSocketZRQ::kNetworkErrorBase + static_cast<std::int32_t>(error);
    }
}

namespace {

int ClampedInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

struct HTTPSocketZRQ::Request {
    QString url;
    std::optional<FolderItem> file;
    QPointer<QNetworkReply> reply;
    QByteArray answer;
    qint64 announced = 0;
    bool connectedRaised = false;
    bool headersRaised = false;
    // Set when the socket itself ends the request (time limit, size limit, Disconnect) or
    // refuses it before it is sent.
    std::int32_t failure = 0;
    bool delivering = false;
};

HTTPSocketZRQ::HTTPSocketZRQ()
    : manager_(std::make_unique<QNetworkAccessManager>()), deadline_(std::make_unique<QTimer>())
{
    deadline_->setSingleShot(true);
    connect(deadline_.get(), &QTimer::timeout, this, [this] { EndRequest(kLostConnection); });
    connect(manager_.get(), &QNetworkAccessManager::authenticationRequired, this, &HTTPSocketZRQ::OnAuthentication);
    // A proxy that asks for credentials gets none: proxyAuthenticationRequired stays unanswered.
}

HTTPSocketZRQ::~HTTPSocketZRQ()
{
    if (!WillBeDestroyed)
        CloseZRQ();
}

void HTTPSocketZRQ::Connect()
{
    SetProxyZRQ();
    ApplyProxy();
    if (!Address.isEmpty())
        manager_->connectToHost(Address, static_cast<quint16>(std::clamp(Port, 0, 65535)));
}

void HTTPSocketZRQ::Get(const QString& url)
{
    Start(Method::Get, url, std::nullopt);
}

void HTTPSocketZRQ::Get(const QString& url, const FolderItem& file)
{
    Start(Method::Get, url, file);
}

void HTTPSocketZRQ::Post(const QString& url)
{
    Start(Method::Post, url, std::nullopt);
}

void HTTPSocketZRQ::Post(const QString& url, const FolderItem& file)
{
    Start(Method::Post, url, file);
}

bool HTTPSocketZRQ::Get(const QString& url, const FolderItem& file, int timeoutSeconds)
{
    bool answered = false;
    const QByteArray page = Wait(Method::Get, url, timeoutSeconds, answered);
    return answered && !AtomicFile::WriteWhole(file.Path(), page);
}

QByteArray HTTPSocketZRQ::Get(const QString& url, int timeoutSeconds)
{
    bool answered = false;
    return Wait(Method::Get, url, timeoutSeconds, answered);
}

bool HTTPSocketZRQ::Post(const QString& url, const FolderItem& file, int timeoutSeconds)
{
    bool answered = false;
    const QByteArray page = Wait(Method::Post, url, timeoutSeconds, answered);
    return answered && !AtomicFile::WriteWhole(file.Path(), page);
}

QByteArray HTTPSocketZRQ::Post(const QString& url, int timeoutSeconds)
{
    bool answered = false;
    return Wait(Method::Post, url, timeoutSeconds, answered);
}

void HTTPSocketZRQ::CloseZRQ()
{
    // First, so that whatever the next steps cause (the error of the disconnect) stays here.
    WillBeDestroyed = true;
    if (IsConnected())
        Disconnect();
    Close();
}

void HTTPSocketZRQ::SetProxyZRQ()
{
    // A proxy switched off, or set up only in part, must not keep carrying the requests.
    if (const std::optional<ProxyPreference::Proxy> proxy = ProxyPreference::Configured()) {
        HTTPProxyAddress = proxy->Address;
        HTTPProxyPort = proxy->Port;
    } else {
        HTTPProxyAddress.clear();
        HTTPProxyPort = 0;
    }
}

void HTTPSocketZRQ::SetFormData(const QList<QPair<QString, QString>>& fields)
{
    SetPostContent(EncodeFormData(fields), QStringLiteral("application/x-www-form-urlencoded"));
}

void HTTPSocketZRQ::SetPostContent(const QByteArray& content, const QString& contentType)
{
    postContent_ = content;
    postContentType_ = contentType;
}

void HTTPSocketZRQ::SetRequestHeader(const QByteArray& name, const QByteArray& value)
{
    requestHeaders_.append({name, value});
}

void HTTPSocketZRQ::ClearRequestHeaders()
{
    requestHeaders_.clear();
}

QByteArray HTTPSocketZRQ::EncodeFormData(const QList<QPair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

bool HTTPSocketZRQ::IsConnected() const
{
    return current_ != nullptr;
}

void HTTPSocketZRQ::Disconnect()
{
    if (current_ && !current_->delivering)
        EndRequest(kLostConnection);
}

void HTTPSocketZRQ::Close()
{
    Disconnect();
    ClearRequestHeaders();
    postContent_.clear();
    postContentType_.clear();
}

// --- the default handlers: the owner's signals ------------------------------------------------

bool HTTPSocketZRQ::Event_AuthenticationRequired(const InternetHeaders&, QString&, QString&)
{
    return false;
}

void HTTPSocketZRQ::Event_Connected()
{
    Q_EMIT Connected();
}

void HTTPSocketZRQ::Event_DownloadComplete(const QString& url, int httpStatus, const InternetHeaders& headers,
                                           const FolderItem& file)
{
    Q_EMIT DownloadComplete(url, httpStatus, headers, file);
}

void HTTPSocketZRQ::Event_Error(int code)
{
    Q_EMIT Error(code);
}

void HTTPSocketZRQ::Event_HeadersReceived(const InternetHeaders& headers, int httpStatus)
{
    Q_EMIT HeadersReceived(headers, httpStatus);
}

void HTTPSocketZRQ::Event_PageReceived(const QString& url, int httpStatus, const InternetHeaders& headers,
                                       const QByteArray& content)
{
    Q_EMIT PageReceived(url, httpStatus, headers, content);
}

void HTTPSocketZRQ::Event_ReceiveProgress(int bytesReceived, int totalBytes, const QByteArray& newData)
{
    Q_EMIT ReceiveProgress(bytesReceived, totalBytes, newData);
}

bool HTTPSocketZRQ::Event_SendProgress(int, int)
{
    return false;
}

// --- one request ------------------------------------------------------------------------------

void HTTPSocketZRQ::Start(Method method, const QString& url, std::optional<FolderItem> file)
{
    SetProxyZRQ();
    if (IsConnected()) {
        // The running request goes on; the refusal comes as an event of its own.
        QTimer::singleShot(0, this, [this] {
            if (Passing())
                Event_Error(kInvalidStateError);
        });
        return;
    }
    current_ = std::make_unique<Request>();
    current_->url = url;
    current_->file = std::move(file);
    if (!WebAddress::IsWebAddress(url)) {
        FailLater(url, kInvalidStateError);
        return;
    }
    ApplyProxy();
    QNetworkReply* reply = Send(method, url);
    current_->reply = reply;
    Watch(reply);
    if (RequestTimeoutMs > 0)
        deadline_->start(RequestTimeoutMs);
}

QNetworkReply* HTTPSocketZRQ::Send(Method method, const QString& url)
{
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : requestHeaders_)
        request.setRawHeader(name, value);
    // Unpacked answers, so that the announced length is the length that arrives.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (method == Method::Get)
        return manager_->get(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, postContentType_);
    return manager_->post(request, postContent_);
}

void HTTPSocketZRQ::Watch(QNetworkReply* reply)
{
    connect(reply, &QNetworkReply::requestSent, this, &HTTPSocketZRQ::OnRequestSent);
    connect(reply, &QNetworkReply::readyRead, this, &HTTPSocketZRQ::OnReadyRead);
    connect(reply, &QNetworkReply::uploadProgress, this, &HTTPSocketZRQ::OnUploadProgress);
    connect(reply, &QNetworkReply::finished, this, &HTTPSocketZRQ::OnFinished);
}

void HTTPSocketZRQ::OnRequestSent()
{
    if (!current_ || current_->connectedRaised)
        return;
    current_->connectedRaised = true;
    if (Passing())
        Event_Connected();
}

void HTTPSocketZRQ::OnMetaData()
{
    Request& request = *current_;
    if (request.headersRaised || !request.reply)
        return;
    request.headersRaised = true;
    request.announced = std::max<qint64>(0, request.reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    const int status = request.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (Passing())
        Event_HeadersReceived(request.reply->rawHeaderPairs(), status);
}

void HTTPSocketZRQ::OnReadyRead()
{
    if (!current_ || !current_->reply || sender() != current_->reply)
        return;
    OnMetaData();
    if (!current_)
        return;
    Request& request = *current_;
    const QByteArray data = request.reply->readAll();
    if (request.answer.size() + data.size() > kMaximumAnswerBytes) {
        EndRequest(kOutOfMemoryError);
        return;
    }
    request.answer += data;
    if (!data.isEmpty() && Passing())
        Event_ReceiveProgress(ClampedInt(request.answer.size()), ClampedInt(request.announced), data);
}

void HTTPSocketZRQ::OnUploadProgress(qint64 sent, qint64 total)
{
    if (!current_ || total <= 0 || !Passing())
        return;
    // Qt cannot hold an upload back, so the handler's answer changes nothing.
    Event_SendProgress(ClampedInt(sent), ClampedInt(total - sent));
}

void HTTPSocketZRQ::OnAuthentication(QNetworkReply* reply, QAuthenticator* authenticator)
{
    if (!current_ || reply != current_->reply || !Passing())
        return;
    QString name;
    QString password;
    if (Event_AuthenticationRequired(reply->rawHeaderPairs(), name, password)) {
        authenticator->setUser(name);
        authenticator->setPassword(password);
    }
}

void HTTPSocketZRQ::OnFinished()
{
    if (!current_ || !current_->reply || sender() != current_->reply)
        return;
    deadline_->stop();
    Request& request = *current_;
    QNetworkReply* reply = request.reply;
    const QByteArray rest = reply->readAll();
    if (request.answer.size() + rest.size() > kMaximumAnswerBytes) {
        EndRequest(kOutOfMemoryError);
        return;
    }
    request.answer += rest;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!(status.isValid() && status.toInt() > 0 && IsServerAnswer(reply->error())))
        request.failure = SocketErrorCode(reply->error());
    else
        OnMetaData();
    if (current_)
        Deliver(*current_);
}

void HTTPSocketZRQ::EndRequest(std::int32_t failure)
{
    if (!current_ || current_->delivering)
        return;
    deadline_->stop();
    current_->failure = failure;
    if (QNetworkReply* reply = current_->reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
    Deliver(*current_);
}

void HTTPSocketZRQ::FailLater(const QString& url, std::int32_t code)
{
    current_->failure = code;
    QTimer::singleShot(0, this, [this, url] {
        if (current_ && !current_->reply && current_->url == url && !current_->delivering)
            Deliver(*current_);
    });
}

void HTTPSocketZRQ::Deliver(Request& request)
{
    request.delivering = true;
    QPointer<QNetworkReply> reply = request.reply;
    lastError_ = request.failure;
    lastStatus_ = reply && !request.failure ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    lastHeaders_ = reply && !request.failure ? reply->rawHeaderPairs() : InternetHeaders();
    // The request counts as running (IsConnected) until the handlers have returned: they may
    // open a modal box, and no second request may start on the socket meanwhile.
    if (Passing()) {
        if (request.failure) {
            Event_Error(request.failure);
        } else if (request.file) {
            if (const auto failure = AtomicFile::WriteWhole(request.file->Path(), request.answer)) {
                lastError_ = kUnwritableFile;
                Event_Error(kUnwritableFile);
            } else {
                Event_DownloadComplete(request.url, lastStatus_, lastHeaders_, *request.file);
            }
        } else {
            Event_PageReceived(request.url, lastStatus_, lastHeaders_, request.answer);
        }
    }
    if (current_.get() == &request)
        current_.reset();
    if (reply)
        reply->deleteLater();
}

QByteArray HTTPSocketZRQ::Wait(Method method, const QString& url, int timeoutSeconds, bool& answered)
{
    SetProxyZRQ();
    answered = false;
    lastStatus_ = 0;
    lastHeaders_.clear();
    if (!WebAddress::IsWebAddress(url)) {
        lastError_ = kInvalidStateError;
        return {};
    }
    ApplyProxy();
    QNetworkReply* reply = Send(method, url);
    QByteArray answer;
    std::int32_t failure = 0;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, [&] {
        failure = kLostConnection;
        loop.quit();
    });
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        answer += reply->readAll();
        if (answer.size() > kMaximumAnswerBytes) {
            failure = kOutOfMemoryError;
            loop.quit();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (timeoutSeconds > 0)
        limit.start(timeoutSeconds * 1000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(reply, nullptr, &loop, nullptr);
    if (!failure) {
        answer += reply->readAll();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() > 0 && IsServerAnswer(reply->error()) &&
            answer.size() <= kMaximumAnswerBytes) {
            lastStatus_ = status.toInt();
            lastHeaders_ = reply->rawHeaderPairs();
            answered = true;
        } else {
            failure = answer.size() > kMaximumAnswerBytes ? kOutOfMemoryError : SocketErrorCode(reply->error());
        }
    }
    reply->abort();
    reply->deleteLater();
    lastError_ = failure;
    return answered ? answer : QByteArray();
}

void HTTPSocketZRQ::ApplyProxy()
{
    if (HTTPProxyAddress.isEmpty() || HTTPProxyPort <= 0 || HTTPProxyPort > 65535)
        manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        manager_->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, HTTPProxyAddress, static_cast<quint16>(HTTPProxyPort)));
}
