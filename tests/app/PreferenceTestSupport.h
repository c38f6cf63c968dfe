#pragma once

#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <QString>
#include <QStringList>
#include <filesystem>

// Points the preference store at a private pair of folders (the user's own and the one all
// users share), returns the store to its state at program start, and records the messages it
// shows. Everything is undone when the fixture ends.
class PreferenceFolders {
public:
    PreferenceFolders();
    // The two folders inside base (a full disk, say) rather than in a folder of their own.
    explicit PreferenceFolders(const std::filesystem::path& base);
    ~PreferenceFolders();

    QString UserFolder() const;
    QString AllUsersFolder() const;
    QString UserFile() const;
    QString AllUsersFile() const;
    // What the store told the user, header and description joined by an empty line.
    QStringList Messages() const;

    // Writes a property-list file with the given dictionary body into a domain's file.
    void WriteUserFile(const QByteArray& bytes) const;
    void WriteAllUsersFile(const QByteArray& bytes) const;
    static QByteArray PlistWith(const QByteArray& dictBody);

private:
    TempDir dir_;
    std::filesystem::path base_;
    MessageRecorder messages_;
};
