#pragma once

#include "net/HTTPSocketZRQ.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The program's own update checker: asks the maker's feed ("versions.php") for the newest
// version, reports the progress and the outcome to the update check's status (which keeps
// the status message and the moment of the check in the preferences and which the windows
// follow), tells the outcome of a check the user asked for, and offers a newer version in the
// update-available window. One lives for the whole run, and every check goes through it.
class PelmarUpdates : public HTTPSocketZRQ {
    Q_OBJECT
public:
    PelmarUpdates();
    ~PelmarUpdates() override;

    // True when the running (or last) check was asked for by the user.
    bool showAllNotices = false;

    // Sends the feed request; the answer comes through the socket's events.
    void SendUpdateRequest();
    // How many feed requests this checker has sent.
    int RequestsStarted() const { return requestsStarted_; }

    // Reads an answer of the feed, acts on it (a message for a check the user asked for, the
    // update-available window for a newer version) and gives the status message.
    QString ParsePage(const QByteArray& content);

    // The feed request for this copy on this system.
    static QString RequestAddress(const QString& serverBase, const QString& shortVersion, const QString& systemName,
                                  const QString& systemVersion);
    // The running version as the feed's version is compared with: "major.minor.bug".
    static QString RunningVersion();
    // The status message of a request that ended with the socket error.
    static QString ErrorStatusMessage(std::int32_t code);
    // What a check the user asked for tells when its request ended with the socket error: the
    // status message, what it means and the server that was asked.
    static QString FailureMessage(std::int32_t code);

protected:
    void Event_Connected() override;
    void Event_Error(int code) override;
    void Event_PageReceived(const QString& url, int httpStatus, const InternetHeaders& headers,
                            const QByteArray& content) override;
    void Event_ReceiveProgress(int bytesReceived, int totalBytes, const QByteArray& newData) override;

private:
    std::int32_t iTotalBytesReceived = 0;
    int requestsStarted_ = 0;
};
