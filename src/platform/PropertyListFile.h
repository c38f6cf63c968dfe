#pragma once

#include "platform/PropertyListValue.h"

#include <QByteArray>
#include <QString>

// The XML property-list form of a value, and files that hold one.
//
// Reading is forgiving: a truncated or damaged document gives every value that could be read
// whole, and says that it was not complete; a value is never guessed from a half-read element.
namespace PropertyListFile {

struct ParseResult {
    PropertyListValue value;  // nil when nothing could be read
    bool complete = false;    // the whole document was a well-formed property list
    QString problem;          // what was wrong, for the log; empty when complete
};

ParseResult Parse(const QByteArray& document);
QByteArray Serialize(const PropertyListValue& value);

struct ReadResult {
    enum class Status { Missing, Unreadable, Read };
    Status status = Status::Missing;
    ParseResult parsed;
    QString problem;  // for Unreadable: why the file could not be opened or read
};

ReadResult Read(const QString& path);

// Writes the document beside the file and then renames it into place, so the file is either
// the old one or the whole new one. The folder is created when missing. On failure, error
// (when given) says why and the old file is untouched.
bool WriteAtomically(const QString& path, const PropertyListValue& value, QString* error = nullptr);

}  // namespace PropertyListFile
