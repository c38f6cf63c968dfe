#include "bugreport/ccBugReporterSocket.h"

void ccBugReporterSocket::Post(const QString& url, const QByteArray& body, const QString& contentType)
{
    SetPostContent(body, contentType);
    HTTPSocketZRQ::Post(url);
}

void ccBugReporterSocket::Abort()
{
    // The socket ends a dropped request at once, with an error that is not passed on.
    aborting_ = true;
    Disconnect();
    aborting_ = false;
}

void ccBugReporterSocket::Event_Error(int code)
{
    if (!aborting_)
        HTTPSocketZRQ::Event_Error(code);
}

void ccBugReporterSocket::Event_PageReceived(const QString& url, int httpStatus, const InternetHeaders& headers,
                                             const QByteArray& content)
{
    if (!aborting_)
        HTTPSocketZRQ::Event_PageReceived(url, httpStatus, headers, content);
}
