#pragma once

#include "platform/MessagePresenter.h"

#include <QList>
#include <QString>

// Records every message instead of showing it, as if the user dismissed each at once.
// Installs itself for its lifetime (PlatformServices::Messages).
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
