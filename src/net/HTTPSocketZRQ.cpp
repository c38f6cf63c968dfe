/*
 * Sends HTTP requests and hands back their answers in two ways: by events, with one request at a
 * time kept in current_, or by blocking calls that run a local event loop. An event request goes
 * from Start through the callbacks of Watch to Deliver, which raises the closing event and then
 * drops the request; EndRequest takes a running one there early. Blocking calls go through Wait
 * and leave current_ alone. Both ways re-read the proxy preference, share one transport and record
 * the outcome in lastError_, lastStatus_ and lastHeaders_.
 */
#include "net/HTTPSocketZRQ.h"

#include "common/ProxyPreference.h"
#include "net/NetworkErrors.h"
#include "net/NetworkModule.h"
#include "platform/AtomicFile.h"
#include "net/WebAddress.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {

// HTTP statuses that Qt reports as errors; the server answered, so they are pages.
bool IsServerAnswer(int error)
{
    using namespace NetworkErrors;
    return error == kNoError || (error >= kFirstContentError && error <= kLastContentError) ||
           (error >= kFirstServerError && error <= kLastServerError);
}

// Whether the exchange ended with an answer of the server, whatever its status.
bool Answered(const HTTPExchange& exchange)
{
    // A status alone is not enough: the connection may break after the headers came, leaving a
    // status together with a network error.
    return exchange.HTTPStatus() > 0 && IsServerAnswer(exchange.NetworkError());
}

}  // namespace

// Folds the network library's errors into the socket's few codes. An error n without a case of its
// own comes back as kNetworkErrorBase + n, so it can still be told apart.
std::int32_t HTTPSocketZRQ::SocketErrorCode(int networkError)
{
    using namespace NetworkErrors;
    switch (networkError) {
    case kHostNotFound:
    case kProxyNotFound:
        return HTTPSocketZRQ::kNameResolutionError;
    case kConnectionRefused:
    case kRemoteHostClosed:
    case kTimeout:
    case kOperationCanceled:
    case kProxyConnectionRefused:
    case kProxyConnectionClosed:
    case kProxyTimeout:
        return HTTPSocketZRQ::kLostConnection;
    case kProtocolUnknown:
    case kProtocolInvalidOperation:
        return HTTPSocketZRQ::kInvalidStateError;
    default:
        return HTTPSocketZRQ::kNetworkErrorBase + static_cast<std::int32_t>(networkError);
    }
}

namespace {

// The events carry int sizes: 3000000000 becomes 2147483647 instead of wrapping to a negative
// number, and anything below zero becomes 0.
int ClampedInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// The state of one event request, from Start until Deliver has finished with it. Its mere presence
// in current_ is what IsConnected reports.
struct HTTPSocketZRQ::Request {
    QString url;
    // When set, the answer is written here and DownloadComplete is raised instead of PageReceived.
    std::optional<FolderItem> file;
    // Tells this request's callbacks from those of an earlier one.
    std::uint64_t serial = 0;
    // Null for a request refused before sending, which waits only for its error to be delivered.
    std::unique_ptr<HTTPExchange> exchange;
    QByteArray answer;
    // The announced length, 0 when unknown, so progress handlers cannot count on a total.
    qint64 announced = 0;
    bool connectedRaised = false;
    // Both OnReadyRead and OnFinished may come upon the headers first; this keeps them to one
    // event.
    bool headersRaised = false;
    // Set when the socket itself ends the request (time limit, size limit, Disconnect) or
    // refuses it before it is sent.
    std::int32_t failure = 0;
    // Set while the closing handlers run; it holds back further callbacks and keeps Disconnect
    // from delivering the request twice.
    bool delivering = false;
};

HTTPSocketZRQ::HTTPSocketZRQ() : deadline_(std::make_unique<QTimer>())
{
    deadline_->setSingleShot(true);
    connect(deadline_.get(), &QTimer::timeout, this, [this] { EndRequest(kLostConnection); });
}

HTTPSocketZRQ::~HTTPSocketZRQ()
{
    // The owner may have called CloseZRQ already.
    if (!WillBeDestroyed)
        CloseZRQ();
}

void HTTPSocketZRQ::Connect()
{
    SetProxyZRQ();
    if (Address.isEmpty() || !Transport())
        return;
    ApplyProxy();
    // Clamped before the cast, as 70000 would otherwise wrap to port 4464.
    transport_->ConnectToHost(Address, static_cast<quint16>(std::clamp(Port, 0, 65535)));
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
    // WriteWhole returns a failure, so the negation means the file was written. An error page of
    // the server, such as a 404, counts as answered and is written too.
    return answered && !AtomicFile::WriteWhole(file.Path(), page);
}

QByteArray HTTPSocketZRQ::Get(const QString& url, int timeoutSeconds)
{
    bool answered = false;
    // An empty result may be a failure or an empty page; lastError_ tells them apart.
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

// Runs before each connection and request and sets both fields either way, so a proxy put into
// them by hand lasts only until then.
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
    // Kept after the request, so later posts send the same content until it is replaced or Close
    // clears it.
    postContent_ = content;
    postContentType_ = contentType;
}

void HTTPSocketZRQ::SetRequestHeader(const QByteArray& name, const QByteArray& value)
{
    // Appends without looking for the name, so setting a header twice keeps both entries.
    requestHeaders_.append({name, value});
}

void HTTPSocketZRQ::ClearRequestHeaders()
{
    requestHeaders_.clear();
}

// The fields "a b" = "1&2" and "c" = "" become a%20b=1%262&c=, with the separators inside values
// escaped so that they cannot split a field.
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
    // During delivery the request is about to be dropped anyway, and ending it again would raise a
    // second closing event.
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
    // Without an override no credentials are offered.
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
            // Runs from the event loop, after Start has returned; with the socket as its context,
            // the call is dropped if the socket is destroyed first.
            if (Passing())
                Event_Error(kInvalidStateError);
        });
        return;
    }
    // Stored before the checks, so a refused request also counts as running until its error has
    // been delivered.
    current_ = std::make_unique<Request>();
    current_->url = url;
    current_->file = std::move(file);
    current_->serial = ++lastSerial_;
    if (!WebAddress::IsWebAddress(url)) {
        FailLater(url, kInvalidStateError);
        return;
    }
    if (!Transport()) {
        FailLater(url, kOpenDriverError);
        return;
    }
    ApplyProxy();
    // The callbacks know the request by its serial and take effect only once the exchange is
    // stored here.
    current_->exchange = transport_->Send(MakeRequest(method, url), Watch(current_->serial));
    // Limits the whole request, since arriving data does not restart it; zero or less means no
    // limit.
    if (RequestTimeoutMs > 0)
        deadline_->start(RequestTimeoutMs);
}

// Makes the transport on first need and keeps it. If that fails, the result is null and the next
// call tries again.
HTTPTransport* HTTPSocketZRQ::Transport()
{
    if (!transport_)
        if (NetworkModule* module = NetworkModule::Get())
            transport_ = module->MakeTransport();
    return transport_.get();
}

HTTPTransport::Request HTTPSocketZRQ::MakeRequest(Method method, const QString& url) const
{
    HTTPTransport::Request request;
    request.Post = method == Method::Post;
    request.Url = url;
    request.Headers = requestHeaders_;
    // The extra headers go with both methods, the stored content only with a post.
    if (request.Post) {
        request.ContentType = postContentType_;
        request.Content = postContent_;
    }
    return request;
}

// The callbacks capture the serial, not the request, which may be gone when they run: an event of
// request 4 that arrives when request 5 is current is ignored.
HTTPExchange::Events HTTPSocketZRQ::Watch(std::uint64_t serial)
{
    HTTPExchange::Events events;
    events.RequestSent = [this, serial] {
        if (IsCurrent(serial))
            OnRequestSent();
    };
    events.ReadyRead = [this, serial] {
        if (IsCurrent(serial))
            OnReadyRead();
    };
    events.UploadProgress = [this, serial](qint64 sent, qint64 total) {
        if (IsCurrent(serial))
            OnUploadProgress(sent, total);
    };
    events.AuthenticationRequired = [this, serial](QString& name, QString& password) {
        // A stale request answers false, leaving the name and password untouched.
        return IsCurrent(serial) && OnAuthentication(name, password);
    };
    events.Finished = [this, serial] {
        if (IsCurrent(serial))
            OnFinished();
    };
    return events;
}

bool HTTPSocketZRQ::IsCurrent(std::uint64_t serial) const
{
    return current_ && current_->serial == serial && current_->exchange && !current_->delivering;
}

void HTTPSocketZRQ::OnRequestSent()
{
    if (current_->connectedRaised)
        return;
    // Set before the handler runs, since a handler that opens a modal box lets further events in.
    current_->connectedRaised = true;
    if (Passing())
        Event_Connected();
}

void HTTPSocketZRQ::OnMetaData()
{
    Request& request = *current_;
    if (request.headersRaised || !request.exchange)
        return;
    request.headersRaised = true;
    request.announced = std::max<qint64>(0, request.exchange->AnnouncedLength());
    // Nothing may touch request after this, as the handler can call Disconnect, which destroys it.
    if (Passing())
        Event_HeadersReceived(request.exchange->Headers(), request.exchange->HTTPStatus());
}

void HTTPSocketZRQ::OnReadyRead()
{
    OnMetaData();
    // The headers' handler may have ended the request, so current_ is looked at again before a
    // reference is taken.
    if (!current_ || !current_->exchange)
        return;
    Request& request = *current_;
    const QByteArray data = request.exchange->ReadAll();
    // Checked before appending, so the stored answer stays within the limit; an answer exactly at
    // the limit passes.
    if (request.answer.size() + data.size() > kMaximumAnswerBytes) {
        EndRequest(kOutOfMemoryError);
        return;
    }
    request.answer += data;
    if (!data.isEmpty() && Passing())
        Event_ReceiveProgress(ClampedInt(request.answer.size()), ClampedInt(request.announced), data);
}

// The handler gets the bytes sent and the bytes left, not the total: 300 of 1000 gives 300 and
// 700. An unknown or zero total raises no event.
void HTTPSocketZRQ::OnUploadProgress(qint64 sent, qint64 total)
{
    if (total <= 0 || !Passing())
        return;
    // Qt cannot hold an upload back, so the handler's answer changes nothing.
    Event_SendProgress(ClampedInt(sent), ClampedInt(total - sent));
}

bool HTTPSocketZRQ::OnAuthentication(QString& name, QString& password)
{
    return Passing() && Event_AuthenticationRequired(current_->exchange->Headers(), name, password);
}

void HTTPSocketZRQ::OnFinished()
{
    // Stopped before any handler runs, as a modal box there could let the deadline expire and end
    // a request that has already finished.
    deadline_->stop();
    Request& request = *current_;
    HTTPExchange& exchange = *request.exchange;
    // Takes what came after the last ReadyRead; these bytes join the answer without a progress
    // event.
    const QByteArray rest = exchange.ReadAll();
    if (request.answer.size() + rest.size() > kMaximumAnswerBytes) {
        EndRequest(kOutOfMemoryError);
        return;
    }
    request.answer += rest;
    // Headers are announced here when no data came to do it earlier, so an answer with an empty
    // body has them too.
    if (!Answered(exchange))
        request.failure = SocketErrorCode(exchange.NetworkError());
    else
        OnMetaData();
    // The headers' handler may have disconnected, in which case the request was already delivered
    // and removed.
    if (current_)
        Deliver(*current_);
}

void HTTPSocketZRQ::EndRequest(std::int32_t failure)
{
    if (!current_ || current_->delivering)
        return;
    deadline_->stop();
    // Recorded before the delivery, which picks the error event by it and leaves status and
    // headers empty.
    current_->failure = failure;
    if (current_->exchange)
        current_->exchange->Abort();
    Deliver(*current_);
}

void HTTPSocketZRQ::FailLater(const QString& url, std::int32_t code)
{
    current_->failure = code;
    QTimer::singleShot(0, this, [this, url] {
        // Disconnect may have delivered the refusal before the timer fired; a request that was
        // really sent has an exchange and is left alone.
        if (current_ && !current_->exchange && current_->url == url && !current_->delivering)
            Deliver(*current_);
    });
}

void HTTPSocketZRQ::Deliver(Request& request)
{
    // Set first, so that nothing the handlers cause can enter the delivery again.
    request.delivering = true;
    const bool answered = request.exchange && !request.failure;
    // The outcome is stored before the handlers run, so it is in place while they do.
    lastError_ = request.failure;
    lastStatus_ = answered ? request.exchange->HTTPStatus() : 0;
    lastHeaders_ = answered ? request.exchange->Headers() : InternetHeaders();
    // The request counts as running (IsConnected) until the handlers have returned: they may
    // open a modal box, and no second request may start on the socket meanwhile.
    if (Passing()) {
        if (request.failure) {
            Event_Error(request.failure);
        } else if (request.file) {
            // The file is written before any event, so DownloadComplete comes only when it is in
            // place. If writing fails, the error is replaced but the server's status and headers
            // stay.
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
    // The exchange goes with the request, later than its own event that may be running now.
    if (current_.get() == &request)
        current_.reset();
}

// Sends a request and waits for its end without raising the socket's events. It does not look at
// current_, so an event request may be running at the same time; both write the same last results.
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
    if (!Transport()) {
        lastError_ = kOpenDriverError;
        return {};
    }
    ApplyProxy();
    QByteArray answer;
    std::int32_t failure = 0;
    QEventLoop loop;
    HTTPExchange* running = nullptr;
    HTTPExchange::Events events;
    events.ReadyRead = [&] {
        answer += running->ReadAll();
        // Leaves the loop as soon as the limit is passed instead of reading the rest.
        if (answer.size() > kMaximumAnswerBytes) {
            failure = kOutOfMemoryError;
            loop.quit();
        }
    };
    events.Finished = [&] { loop.quit(); };
    const std::unique_ptr<HTTPExchange> exchange = transport_->Send(MakeRequest(method, url), std::move(events));
    // Must be set before the loop runs, because the ReadyRead callback reads through it.
    running = exchange.get();
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, [&] {
        failure = kLostConnection;
        loop.quit();
    });
    // Seconds become milliseconds, 30 giving 30000; zero or less waits without a limit.
    if (timeoutSeconds > 0)
        limit.start(timeoutSeconds * 1000);
    // If the exchange has finished already, its quit() is past and the loop would wait for an
    // event that does not come again. User input is held back while waiting, but timers and
    // network events still run.
    if (!exchange->IsFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!failure) {
        // Collects what no ReadyRead announced, which is why the size is checked once more below.
        answer += exchange->ReadAll();
        if (Answered(*exchange) && answer.size() <= kMaximumAnswerBytes) {
            lastStatus_ = exchange->HTTPStatus();
            lastHeaders_ = exchange->Headers();
            answered = true;
        } else {
            failure = answer.size() > kMaximumAnswerBytes ? kOutOfMemoryError : SocketErrorCode(exchange->NetworkError());
        }
    }
    // The callbacks hold references to this function's locals, so the request must raise no more
    // events once they go.
    exchange->Abort();
    lastError_ = failure;
    // A partial answer is not handed out; after a failure the caller gets an empty array.
    return answered ? answer : QByteArray();
}

void HTTPSocketZRQ::ApplyProxy()
{
    // An address without a port from 1 to 65535 counts as no proxy, and the empty setting replaces
    // one applied earlier. Callers make sure of the transport first, as it is used here unchecked.
    if (HTTPProxyAddress.isEmpty() || HTTPProxyPort <= 0 || HTTPProxyPort > 65535)
        transport_->SetProxy(QString(), 0);
    else
        transport_->SetProxy(HTTPProxyAddress, static_cast<quint16>(HTTPProxyPort));
}
