#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// An HTTP socket that posts one form body and answers with the page it got back or an error:
// what the bug report form needs of the program's HTTP socket, which lives in a folder the
// form may not include. The program installs the maker of its socket at start-up; until then
// (and in tests that install none) New gives a socket whose every post fails with kNoSocket.
class FormPostSocket : public QObject {
    Q_OBJECT
public:
    // The error code of a post made while no socket was installed.
    static constexpr int kNoSocket = -1;

    using Maker = std::function<std::unique_ptr<FormPostSocket>()>;
    static void SetMaker(Maker maker);
    static std::unique_ptr<FormPostSocket> New();

    // Posts body to url with the Content-type contentType (the socket adds Content-length).
    virtual void Post(const QString& url, const QByteArray& body, const QString& contentType) = 0;
    // Disconnects; from now on the socket raises no signal.
    virtual void CloseZRQ() = 0;

Q_SIGNALS:
    void PageReceived(const QString& url, int httpStatus, const QByteArray& content);
    void Error(int code);
};
