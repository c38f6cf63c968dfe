#pragma once

#include "bugreport/ccBugReporterPaneChild.h"
#include "net/HTTPSocketZRQ.h"

#include <QByteArray>
#include <QString>

// The bug report form's socket: the program's HTTP socket, held by the form with its index and
// owning window. Its answers reach the form until CloseZRQ; after that a late page or error
// reaches nobody.
class ccBugReporterSocket : public HTTPSocketZRQ, public ccBugReporterPaneChild {
    Q_OBJECT
public:
    ccBugReporterSocket() = default;

    using HTTPSocketZRQ::Post;
    // Posts body to url with the given Content-type (the socket adds the Content-length).
    void Post(const QString& url, const QByteArray& body, const QString& contentType);
};
