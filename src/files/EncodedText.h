#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The Unicode encodings that text files are written and recognised in. Utf16 is UTF-16 with
// no byte order of its own (a byte-order mark, else the machine's order).
enum class UnicodeEncoding { Utf8, Utf16BE, Utf16LE, Utf32BE, Utf32LE, Utf16 };

// A text as bytes, marked with the encoding they are in or with none. Marking never converts.
struct EncodedText {
    QByteArray bytes;
    std::optional<UnicodeEncoding> encoding;

    static EncodedText FromString(const QString& text) { return {text.toUtf8(), UnicodeEncoding::Utf8}; }

    // The text converted to UTF-8 and marked so (what every reader of the program wants).
    EncodedText ToUtf8() const;
    QString ToString() const { return QString::fromUtf8(ToUtf8().bytes); }

    bool operator==(const EncodedText&) const = default;
};
