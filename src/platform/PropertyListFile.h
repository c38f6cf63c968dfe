#pragma once

#include "platform/PropertyListValue.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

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

// The largest file that is read. The program's own files hold some kilobytes; a file many
// times larger is damage, and read whole it could take all memory.
inline constexpr std::int64_t kLargestFile = 16 * 1024 * 1024;

struct ReadResult {
    enum class Status { Missing, Unreadable, Read };
    Status status = Status::Missing;
    ParseResult parsed;
    QString problem;  // for Unreadable: why the file could not be opened or read
};

// Reads the file at the path, through a symbolic link (the user may keep the file elsewhere).
// Only a regular file of at most kLargestFile bytes is read; anything else is Unreadable,
// found so without waiting (a named pipe is not waited at) and without reading a byte.
ReadResult Read(const QString& path);

// Writes the document through AtomicFile, so the file is either the old one or the whole new
// one. The folder is created when missing. On failure, error (when given) says why and the old
// file is untouched.
bool WriteAtomically(const QString& path, const PropertyListValue& value, QString* error = nullptr);

}  // namespace PropertyListFile
