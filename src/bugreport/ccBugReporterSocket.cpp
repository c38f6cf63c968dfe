/*
 * Hands the body and its content type to the socket first, because the inherited Post that then
 * sends the request takes only the url.
 */
#include "bugreport/ccBugReporterSocket.h"

void ccBugReporterSocket::Post(const QString& url, const QByteArray& body, const QString& contentType)
{
    SetPostContent(body, contentType);
    HTTPSocketZRQ::Post(url);
}
