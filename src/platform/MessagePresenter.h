#pragma once

#include <QList>
#include <QString>

// Where the program's messages to the user go. Without an installed presenter the program
// shows its own message windows (and plain alerts the platform's standard dialog); tests
// install a MessageRecorder to read what the user was told.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    // One message. A modal one is answered before this returns.
    virtual void Present(const QString& header, const QString& description, bool modal) = 0;

    // The installed presenter, or nullptr.
    static MessagePresenter* Installed();
    // Installs a presenter (nullptr: none); the caller keeps ownership.
    static void Install(MessagePresenter* presenter);

    // A plain alert with a header and a description, shown modally.
    static void Alert(const QString& header, const QString& description);
};

// Records every message instead of showing it, as if the user dismissed each at once.
// Installs itself for its lifetime.
class MessageRecorder final : public MessagePresenter {
public:
    struct Message {
        QString Header;
        QString Description;
        bool Modal = true;
    };

    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void Present(const QString& header, const QString& description, bool modal) override;
    const QList<Message>& Messages() const { return messages_; }

private:
    MessagePresenter* previous_;
    QList<Message> messages_;
};
