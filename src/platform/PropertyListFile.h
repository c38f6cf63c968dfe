#pragma once

#include "platform/PropertyListValue.h"

#include <QByteArray>
#include <QString>

// The XML property-list form of a value, and files that hold one.
//
// Reading is forgiving: a truncated or damaged document gives every value that could be read
// whole, and says that it was not complete; a value is never guessed from a half-read element.
namespace PropertyListFile {

// The deepest nesting of arrays and dictionaries that is read; deeper ones are damage (the
// program's own values are nested a few levels at most).
inline constexpr int kMaxDepth = 64;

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

// Writes the document through AtomicFile, so the file is either the old one or the whole new
// one. The folder is created when missing. On failure, error (when given) says why and the old
// file is untouched.
bool WriteAtomically(const QString& path, const PropertyListValue& value, QString* error = nullptr);

}  // namespace PropertyListFile
