#pragma once

#include <QString>

// Where the program's messages to the user go. Without an installed presenter
// (PlatformServices::Messages) the program shows its own message windows (and plain alerts the
// platform's standard dialog); tests install one that records what the user was told.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    // One message. A modal one is answered before this returns.
    virtual void Present(const QString& header, const QString& description, bool modal) = 0;

    // The installed presenter, or nullptr.
    static MessagePresenter* Installed();

    // A plain alert with a header and a description, shown modally.
    static void Alert(const QString& header, const QString& description);
};
