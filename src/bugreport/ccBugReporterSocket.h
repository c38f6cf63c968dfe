#pragma once

#include "bugreport/ccBugReporterPaneChild.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class FormPostSocket;
class QWidget;

// The bug report form's socket: the program's HTTP socket (through FormPostSocket), held by the
// form with its index and owning window. It passes the socket's answers on until CloseZRQ; after
// that a late page or error reaches nobody.
class ccBugReporterSocket : public QObject, public ccBugReporterPaneChild {
    Q_OBJECT
public:
    ccBugReporterSocket();
    ~ccBugReporterSocket() override;

    // Posts body to url (the socket adds the Content-length).
    void Post(const QString& url, const QByteArray& body, const QString& contentType);
    void CloseZRQ();
    bool IsClosed() const { return closed_; }
    // Drops the request in flight, whose answer then never arrives; the socket stays open for
    // the next post.
    void Abort();

Q_SIGNALS:
    void PageReceived(const QString& url, int httpStatus, const QByteArray& content);
    void Error(int code);

private:
    void Connect();

    std::unique_ptr<FormPostSocket> socket_;
    bool closed_ = false;
};
