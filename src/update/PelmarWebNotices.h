#pragma once

#include <QObject>

// The web-notice checker: the socket that asks the maker's server for a notice to show. Only
// what start-up and the notice check need exists so far; the request is counted, not yet sent.
class PelmarWebNotices : public QObject {
    Q_OBJECT
public:
    PelmarWebNotices();
    ~PelmarWebNotices() override;

    bool IsConnected() const { return false; }
    void SendNoticeRequest();
    int RequestsStarted() const { return requestsStarted_; }

private:
    int requestsStarted_ = 0;
};
