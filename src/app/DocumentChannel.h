#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// How documents opened while the program runs reach it: the desktop starts a second process
// with the file paths; that process hands them to the running one over a local socket that
// only the same user can reach, and ends.
class DocumentChannel : public QObject {
    Q_OBJECT
public:
    explicit DocumentChannel(QString serverName = DefaultServerName(), QObject* parent = nullptr);
    ~DocumentChannel() override;

    // One name per user.
    static QString DefaultServerName();

    // Gives the paths to a running instance; true when one took them.
    bool SendToRunningInstance(const QStringList& paths, int timeoutMs = 2000);

    // Starts listening for paths, unless another instance already listens.
    bool Listen();

Q_SIGNALS:
    void DocumentsArrived(const QStringList& paths);

private:
    void AcceptConnection();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};
