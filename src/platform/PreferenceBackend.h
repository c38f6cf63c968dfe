#pragma once

#include "platform/PropertyListValue.h"

#include <QHash>
#include <QString>
#include <map>

// The program's preference domains, each one XML property-list file named after the program's
// identifier: the current user's own (in the user's configuration folder) and the one that all
// users of this computer share (in the system's configuration folder).
//
// Values are kept in memory per domain; SetValue changes memory only, and Synchronize writes
// the changes (merged into what the file holds by then) and reads back what other processes
// wrote. A file that cannot be read whole gives what could be read, is reported once in the
// system log, and is copied aside before it is first written again.
class PreferenceBackend {
public:
    enum class Domain { CurrentUser, AllUsers };

    PreferenceBackend(QString userFolder, QString allUsersFolder);

    // The program's backend over the standard folders.
    static PreferenceBackend& Shared();
    // Points the shared backend at other folders and forgets what it held (tests use this
    // so that they never touch the real configuration).
    static void UseFolders(const QString& userFolder, const QString& allUsersFolder);
    static QString DefaultUserFolder();
    static QString DefaultAllUsersFolder();

    QString FilePath(Domain domain) const;

    // The stored value; nil when the key has none.
    PropertyListValue CopyValue(const QString& key, Domain domain);
    // A nil value removes the key.
    void SetValue(const QString& key, const PropertyListValue& value, Domain domain);
    // Writes the domain's pending changes and reloads it; false when the file could not be
    // written (LastError says why), the changes then stay pending in memory.
    bool Synchronize(Domain domain);
    // Drops the domain's pending changes and reloads it from its file.
    void Discard(Domain domain);
    // Asks for a copy of the domain's file, as it stands then, before it is next written: the
    // copy is named after it with ".<kind>-" and the time. While the copy cannot be made the file
    // is not written (Synchronize fails and the changes stay pending).
    void KeepCopyBeforeNextWrite(Domain domain, const QString& kind);
    QString LastError() const { return lastError_; }

private:
    struct State {
        bool loaded = false;
        PropertyListValue values = PropertyListValue::EmptyDictionary();
        std::map<QString, PropertyListValue> pending;  // nil: remove
        bool damaged = false;                          // the file on disk could not be read whole
        QString copyBeforeWrite;                       // the kind of copy asked for; empty: none
        QString reportedDamage;                        // the file state last reported
    };

    State& StateOf(Domain domain);
    // Reads the file; returns what it holds (or what of it could be read).
    PropertyListValue ReadFile(Domain domain, State& state);
    // Makes the copies asked for before the file is replaced; false when one could not be made.
    bool KeepCopiesBeforeWriting(Domain domain, State& state);
    bool KeepCopy(Domain domain, const QString& kind);

    QString userFolder_;
    QString allUsersFolder_;
    State user_;
    State allUsers_;
    QString lastError_;
};
