#pragma once

#include "files/EncodedText.h"
#include "platform/FolderItem.h"

#include <QIODevice>
#include <optional>

// Text files with byte-order marks: written with the mark of their Unicode encoding (none for
// UTF-8), read by the mark they carry (or, without one, a zero byte among the first two).
namespace FolderItemExtension {

// Writes the mark for the text's encoding at the stream's position: FE FF, FF FE, 00 00 FE FF,
// FF FE 00 00, or nothing for UTF-8 and unmarked text. Raises IOException when writing fails.
void WriteEncodingBitsZRQ(QIODevice& stream, const EncodedText& text);

// Looks at the first four bytes of the stream and names their encoding; the stream is left
// just behind the mark (at 0 when there is none). nullopt when nothing tells.
std::optional<UnicodeEncoding> ReadEncodingBitsZRQ(QIODevice& stream);

// The bytes from the stream's position to its end, marked with the encoding (not converted).
EncodedText ReadRemainderZRQ(QIODevice& stream, std::optional<UnicodeEncoding> encoding);

// Reads a whole file as text. A given encoding overrides what the mark says; fixLineEndings
// makes every CR, LF or CR LF the platform's end of line; ensureUTF8 converts to UTF-8. False,
// with an empty text, when the file is missing or unreadable: logged, and shown too with
// showErrors.
bool ReadContentsSmartZRQ(const FolderItemRef& file, EncodedText& text, std::optional<UnicodeEncoding> encoding,
                          bool showErrors, bool fixLineEndings, bool ensureUTF8);

// The two failure messages of ReadContentsSmartZRQ.
QString ReadNotFoundMessage();
QString ReadPermissionsMessage();

}  // namespace FolderItemExtension
