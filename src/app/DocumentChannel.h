#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QSocketNotifier;

// How documents opened while the program runs reach it: the desktop starts a second process
// with the file paths; that process hands them to the running one over a local socket that
// only the same user can reach, and ends. A second process without documents asks the running
// one to come forward.
//
// One connection carries one message: a path, or the empty text for a launch without
// documents, ended by a zero byte; the running program answers with one byte, "Y" when it took
// the message and "N" when not. A message may be at most kMaxMessageBytes long, a connection
// must deliver it within kConnectionDeadlineMs, and at most kMaxConnections are served at
// once: whatever else arrives is dropped, so that no sender can make the program hold more than
// a few kilobytes for it or keep it busy.
//
// The channel is a plain stream socket of the system's local domain, served from the event
// loop (Qt's core library alone: the network library is not loaded at start); the socket file
// only the user may use, put in place whole, as Qt's local server makes it.
class DocumentChannel : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxMessageBytes = 4096;
    static constexpr int kMaxConnections = 16;
    static constexpr int kConnectionDeadlineMs = 3000;

    // socketPath: where the socket lives; empty when no private place for it could be had.
    explicit DocumentChannel(QString socketPath, QObject* parent = nullptr);
    ~DocumentChannel() override;

    enum class Role {
        Listening,               // this process runs the channel
        AnotherInstanceListens,  // a running instance has it: hand the documents over
        Unavailable,             // no channel: the program runs on its own (why is logged)
    };
    // Takes the channel unless a running instance holds it. Which instance holds it is settled
    // by a lock that the system drops when its holder ends, so a socket left by a program that
    // was killed is replaced, and two programs started at once never both listen.
    Role Listen();

    // Gives each path, or with none the request to come forward, to the running instance,
    // waiting up to timeoutMs for it to take the channel; true when it answered every message.
    bool SendToRunningInstance(const QStringList& paths, int timeoutMs = 5000);

    // What the running instance does with a message: the path, or the empty text for a launch
    // without documents; answers whether it took it.
    using MessageHandler = std::function<bool(const QString& path)>;
    void SetMessageHandler(MessageHandler handler);

    // Connections being served now.
    int OpenConnections() const { return openConnections_; }

private:
    class Connection;

    bool OpenSocket();
    void CloseSocket();
    void AcceptConnections();
    void Serve(int descriptor);
    void ReadMessage(Connection* connection);
    void Answer(Connection* connection, const QByteArray& message);
    bool SendOne(const QByteArray& message, int timeoutMs);

    QString socketPath_;
    int listener_ = -1;
    QSocketNotifier* listenerNotifier_ = nullptr;
    int lock_ = -1;
    int openConnections_ = 0;
    MessageHandler handler_;
};
