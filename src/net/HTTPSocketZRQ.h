#pragma once

#include "net/HTTPTransport.h"
#include "platform/FolderItem.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QTimer;

// The HTTP client of every request the program makes itself: one request at a time, answered
// later by events on the main thread. Before every request it applies the user's proxy
// preferences; its events reach the owner only until CloseZRQ has closed it for good, so that an
// owner going away never gets a late one.
//
// Every answer the server gives, whatever its HTTP status, is a page (PageReceived, or
// DownloadComplete for the file forms). A request that gets no answer ends with Error and a code
// of the socket layer: 102 when no answer came (the connection was refused, closed early or the
// time limit passed), 103 when the server's name could not be resolved, 106 for an address the
// socket cannot request or a request on a busy socket, 108 for an answer larger than the socket
// holds. Any other failure of the network gives 1000 plus Qt's network error number, and a
// download whose file could not be written 2000. The network itself is reached through the
// network module (NetworkModule), opened at the first request: without it every request ends
// with 100, the socket layer's code for a network driver that could not be opened, and the
// system log says why.
//
// Events a subclass handles are its Event_ overrides; an owner that holds a plain socket
// connects to the signals, which the default handlers emit.
class HTTPSocketZRQ : public QObject {
    Q_OBJECT
public:
    static constexpr std::int32_t kOpenDriverError = 100;
    static constexpr std::int32_t kLostConnection = 102;
    static constexpr std::int32_t kNameResolutionError = 103;
    static constexpr std::int32_t kInvalidStateError = 106;
    static constexpr std::int32_t kOutOfMemoryError = 108;
    static constexpr std::int32_t kNetworkErrorBase = 1000;
    static constexpr std::int32_t kUnwritableFile = 2000;
    // A request that has not ended after this long ends with error 102, so that a server that
    // accepts and never answers cannot hold the socket.
    static constexpr int kDefaultTimeoutMs = 15000;
    // Answers beyond this size are cut off with error 108 instead of filling the memory.
    static constexpr qint64 kMaximumAnswerBytes = 16 * 1024 * 1024;

    HTTPSocketZRQ();
    ~HTTPSocketZRQ() override;
    HTTPSocketZRQ(const HTTPSocketZRQ&) = delete;
    HTTPSocketZRQ& operator=(const HTTPSocketZRQ&) = delete;

    // Opens a connection to Address and Port ahead of a request (after the proxy rule).
    void Connect();

    // Asynchronous requests: each returns at once; the outcome comes as an event.
    void Get(const QString& url);
    void Get(const QString& url, const FolderItem& file);
    void Post(const QString& url);
    void Post(const QString& url, const FolderItem& file);
    // Synchronous requests, waiting at most timeoutSeconds (0 or less: no limit) and raising no
    // events: the file forms say whether the file was written, the others give the page (empty
    // after a failure, which LastErrorCode then names).
    bool Get(const QString& url, const FolderItem& file, int timeoutSeconds);
    QByteArray Get(const QString& url, int timeoutSeconds);
    bool Post(const QString& url, const FolderItem& file, int timeoutSeconds);
    QByteArray Post(const QString& url, int timeoutSeconds);

    // Closes the socket for good: no event reaches the owner after this, and the running
    // request, if any, is ended.
    void CloseZRQ();
    // Applies the proxy preferences: Prefs::ProxyEnabled with a non-empty Prefs::ProxyAddress
    // and a Prefs::ProxyPort from 1 to 65535 sends the requests through that HTTP proxy;
    // otherwise the socket goes direct (a proxy set for an earlier request is cleared).
    void SetProxyZRQ();

    // The body of the next Post: form fields, sent URL-encoded, or any content of a type.
    void SetFormData(const QList<QPair<QString, QString>>& fields);
    void SetPostContent(const QByteArray& content, const QString& contentType);
    void SetRequestHeader(const QByteArray& name, const QByteArray& value);
    void ClearRequestHeaders();
    static QByteArray EncodeFormData(const QList<QPair<QString, QString>>& fields);
    // The socket layer's code for a failure that Qt reports (QNetworkReply::NetworkError).
    static std::int32_t SocketErrorCode(int networkError);

    // The code of the last error, 0 when the last request got an answer.
    std::int32_t ErrorCode() const { return lastError_; }
    std::int32_t LastErrorCode() const { return lastError_; }
    // The HTTP status and the headers of the last answer.
    int HTTPStatusCode() const { return lastStatus_; }
    const InternetHeaders& PageHeaders() const { return lastHeaders_; }
    // True from the start of a request until its outcome has been delivered.
    bool IsConnected() const;
    // Ends the running request, which then ends with error 102.
    void Disconnect();
    // Ends the running request and forgets the request headers and the body.
    void Close();

    // The HTTP proxy the requests go through; an empty address or port 0 means none.
    QString HTTPProxyAddress;
    std::int32_t HTTPProxyPort = 0;
    // Where Connect connects to.
    QString Address;
    std::int32_t Port = 80;
    // Kept for the owners that set it: the event loop always runs while a request waits here.
    bool Yield = false;
    // The time limit of the asynchronous requests.
    int RequestTimeoutMs = kDefaultTimeoutMs;

Q_SIGNALS:
    void Connected();
    void DownloadComplete(const QString& url, int httpStatus, const InternetHeaders& headers, const FolderItem& file);
    void Error(int code);
    void HeadersReceived(const InternetHeaders& headers, int httpStatus);
    void PageReceived(const QString& url, int httpStatus, const InternetHeaders& headers, const QByteArray& content);
    void ReceiveProgress(int bytesReceived, int totalBytes, const QByteArray& newData);

protected:
    // The events, raised only while the socket is open. The two with a result answer False
    // when not handled.
    virtual bool Event_AuthenticationRequired(const InternetHeaders& headers, QString& name, QString& password);
    virtual void Event_Connected();
    virtual void Event_DownloadComplete(const QString& url, int httpStatus, const InternetHeaders& headers,
                                        const FolderItem& file);
    virtual void Event_Error(int code);
    virtual void Event_HeadersReceived(const InternetHeaders& headers, int httpStatus);
    virtual void Event_PageReceived(const QString& url, int httpStatus, const InternetHeaders& headers,
                                    const QByteArray& content);
    virtual void Event_ReceiveProgress(int bytesReceived, int totalBytes, const QByteArray& newData);
    virtual bool Event_SendProgress(int bytesSent, int bytesLeft);

private:
    struct Request;
    enum class Method { Get, Post };

    void Start(Method method, const QString& url, std::optional<FolderItem> file);
    // The network module's transport, made at the first request; nullptr without the module.
    HTTPTransport* Transport();
    HTTPTransport::Request MakeRequest(Method method, const QString& url) const;
    // The events of the request of that serial number, passed on while it is the current one.
    HTTPExchange::Events Watch(std::uint64_t serial);
    bool IsCurrent(std::uint64_t serial) const;
    void OnRequestSent();
    void OnMetaData();
    void OnReadyRead();
    void OnUploadProgress(qint64 sent, qint64 total);
    bool OnAuthentication(QString& name, QString& password);
    void OnFinished();
    void EndRequest(std::int32_t failure);
    void FailLater(const QString& url, std::int32_t code);
    void Deliver(Request& request);
    QByteArray Wait(Method method, const QString& url, int timeoutSeconds, bool& answered);
    void ApplyProxy();
    bool Passing() const { return !WillBeDestroyed; }

    // Set by the first CloseZRQ and never reset: no event is passed on any more.
    bool WillBeDestroyed = false;
    std::unique_ptr<HTTPTransport> transport_;
    std::uint64_t lastSerial_ = 0;
    std::unique_ptr<Request> current_;
    std::unique_ptr<QTimer> deadline_;
    QList<QPair<QByteArray, QByteArray>> requestHeaders_;
    QByteArray postContent_;
    QString postContentType_;
    std::int32_t lastError_ = 0;
    int lastStatus_ = 0;
    InternetHeaders lastHeaders_;
};
