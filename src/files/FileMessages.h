#pragma once

#include <QString>
#include <QStringList>

// Texts about files for the user: error codes explained, byte counts with units.
namespace FolderItemExtension {

// The platform's end of line, which the message box and the text readers share.
inline constexpr char kEndOfLine[] = "\n";

// Parts of a message joined by empty lines: the message box shows the first as its header.
QString Paragraphs(const QStringList& parts);

// The message for a file error code (FolderItem::LastErrorCode or a file-system result code):
// a first line naming the error and its code, an empty line, and an explanation; a code
// without an explanation gives only "Unknown File System Error (Code N).". firstLineOnly
// keeps only the first line.
QString RetrieveFolderItemErrMsg(int code, bool firstLineOnly);

// A byte count as text: mode 0 picks bytes, KB, MB, GB or TB by size (powers of 1,000); modes
// 1 to 9 fix the unit (bytes, KB, KiB, MB, MiB, GB, GiB, TB, TiB); any other mode gives the
// empty text and -1 gives "--". The sign is never shown.
QString FormatFileSize(double bytes, int mode);

}  // namespace FolderItemExtension
