#pragma once

#include <QObject>

// The program's own update checker: the socket that asks the maker's feed for a newer
// version. Only what start-up and the check starter need exists so far; the request is
// counted, not yet sent.
class PelmarUpdates : public QObject {
    Q_OBJECT
public:
    PelmarUpdates();
    ~PelmarUpdates() override;

    // Lets the event loop run while the socket waits.
    bool Yield = false;
    // True while the running check was asked for by the user.
    bool showAllNotices = false;

    bool IsConnected() const { return false; }
    void SendUpdateRequest();
    int RequestsStarted() const { return requestsStarted_; }

private:
    int requestsStarted_ = 0;
};
