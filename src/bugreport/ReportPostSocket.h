#pragma once

#include "common/FormPostSocket.h"

#include <memory>

class HTTPSocketZRQ;

// The report form's post over the program's HTTP socket (with the user's proxy preferences).
// A report waits at most a minute for the server: the crash window has no other way out while
// it sends, so a server that never answers ends the post as a socket error.
class ReportPostSocket final : public FormPostSocket {
    Q_OBJECT
public:
    static constexpr int kTimeLimitMilliseconds = 60000;
    // Tests shorten the wait (0 or less: the minute again).
    static void SetTimeLimit(int milliseconds);

    ReportPostSocket();
    ~ReportPostSocket() override;

    void Post(const QString& url, const QByteArray& body, const QString& contentType) override;
    void CloseZRQ() override;

private:
    std::unique_ptr<HTTPSocketZRQ> socket_;
};
