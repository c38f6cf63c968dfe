#pragma once

#include "net/HTTPSocketZRQ.h"

#include <QString>
#include <cstdint>
#include <optional>

// The web-notice checker: asks the maker's server ("/webnotices.php") for its current notice
// and shows it in a notice window unless the user has answered it with Done or Ignore or a
// window for it is open already. Failures are logged, never shown. One lives for the whole
// run and carries every request.
class PelmarWebNotices : public HTTPSocketZRQ {
    Q_OBJECT
public:
    PelmarWebNotices();
    ~PelmarWebNotices() override;

    // Sends the notice request; the answer comes through the socket's events.
    void SendNoticeRequest();
    // How many notice requests this checker has sent.
    int RequestsStarted() const { return requestsStarted_; }

    // The notice request for this copy on this system.
    static QString RequestAddress(const QString& serverBase, const QString& shortVersion, const QString& systemName,
                                  const QString& systemVersion);

    // The line a failed request logs; none when it looks like being offline.
    static std::optional<QString> ErrorLogLine(std::int32_t code);

protected:
    void Event_Error(int code) override;
    void Event_PageReceived(const QString& url, int httpStatus, const InternetHeaders& headers,
                            const QByteArray& content) override;

private:
    int requestsStarted_ = 0;
};
