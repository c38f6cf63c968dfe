#pragma once

#include "platform/PropertyListValue.h"

#include <QString>
#include <map>

// One preference domain's file: reading it, and replacing it with changes merged into what it
// holds by then. A file that cannot be read whole gives what could be read, is reported once in
// the system log for each state of it, and is copied aside before it is first replaced.
//
// Not safe for two threads at once: its owner makes sure that one thread at a time uses it.
class PreferenceDomainFile {
public:
    // Values by key; a nil value removes its key.
    using Changes = std::map<QString, PropertyListValue>;

    struct Outcome {
        bool written = true;       // false: the file could not be replaced (error says why)
        QString error;             // names the file
        PropertyListValue values;  // what the file held, with the changes on top
    };

    explicit PreferenceDomainFile(QString path);

    const QString& Path() const { return path_; }

    // What the file holds now, or what of it could be read; an empty dictionary for none.
    PropertyListValue Read();
    // Reads the file, puts the changes on top and, when there are any, replaces the file whole
    // (after keeping the copies asked for). Nothing is written without changes.
    Outcome Write(const Changes& changes);
    // Asks for a copy of the file, as it stands then, before it is next replaced: the copy is
    // named after it with ".<kind>-" and the time. While the copy cannot be made the file is not
    // replaced (Write fails).
    void KeepCopyBeforeNextWrite(const QString& kind);

private:
    // Makes the copies asked for before the file is replaced; false, with error, when one could
    // not be made.
    bool KeepCopiesBeforeWriting(QString& error);
    bool KeepCopy(const QString& kind, QString& error);

    QString path_;
    bool damaged_ = false;     // the file on disk could not be read whole
    QString copyBeforeWrite_;  // the kind of copy asked for; empty: none
    QString reportedDamage_;   // the file state last reported
};
