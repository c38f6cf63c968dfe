#pragma once

#include "files/EncodedText.h"
#include "platform/FolderItem.h"

#include <QIODevice>
#include <cstdint>
#include <limits>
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

// How much of what ReadContentsSmartZRQ may read: a file larger than MaxBytes is not read at
// all, and with FollowLinks false a symbolic link under the file's name is refused rather
// than followed. By default any size, through links.
struct TextReadLimits {
    std::int64_t MaxBytes = std::numeric_limits<std::int64_t>::max();
    bool FollowLinks = true;
};

// The limits of a text the program ships (its resource inventory, its licence): a few pages,
// where a file many times larger is damage; a link is followed, as an installation may make one.
inline constexpr TextReadLimits kShippedTextLimits{16 * 1024 * 1024, true};

// Reads a whole file as text. A given encoding overrides what the mark says; fixLineEndings
// makes every CR, LF or CR LF the platform's end of line; ensureUTF8 converts to UTF-8. Only a
// regular file is read, and it is opened without waiting (a named pipe is refused, not waited
// at). False, with an empty text, when the file is missing, unreadable, not a regular file or
// beyond the limits: logged, and shown too with showErrors.
bool ReadContentsSmartZRQ(const FolderItemRef& file, EncodedText& text, std::optional<UnicodeEncoding> encoding,
                          bool showErrors, bool fixLineEndings, bool ensureUTF8, const TextReadLimits& limits = {});

// The failure messages of ReadContentsSmartZRQ: nothing readable of that name; no permission
// (or a folder); a named pipe, device, socket or refused link (kind says which, "a named
// pipe"); a file larger than the limit.
QString ReadNotFoundMessage();
QString ReadPermissionsMessage();
QString ReadNotRegularMessage(const QString& kind);
QString ReadTooLargeMessage(std::int64_t maxBytes);

}  // namespace FolderItemExtension
