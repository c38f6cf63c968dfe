#pragma once

#include "files/EncodedText.h"
#include "platform/AtomicFile.h"
#include "platform/FolderItem.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Random;

// Saving without ever leaving a half-written file: the content goes through AtomicFile, to a
// fresh temporary file beside the destination that replaces it in one rename once every write
// and the flush to the disk succeeded. The destination's owner, group and permissions are kept;
// a new file gets the usual mode under the umask.
namespace FolderItemExtension {

// A temporary file named "ZRQTemp-" and 20 random letters and digits (plus the extension, when
// not empty) directly inside folder, or the system temporary folder when folder is nullopt.
// The name was free when chosen. With create, the file is created empty, exclusively (never
// through an existing file or link) and readable by its owner only. nullopt when the folder is
// not usable or the file cannot be created.
FolderItemRef GetTempFolderItemZRQ(bool create, const QString& extension, const FolderItemRef& folder = std::nullopt);

// "ZRQTemp-" and 20 characters drawn from a to z and 0 to 9.
QString DrawTempFileName(Random& random);

// Writes the bytes in the destination's place; nullopt when it holds them. On failure the
// destination is as it was and nothing is left beside it.
std::optional<AtomicFile::Failure> SaveBytesZRQ(const FolderItem& destination, const QByteArray& bytes);
// Reports a failed save: a new file that could not be created, written or flushed with the write
// message (in the message box with showWriteErrors, else the log), one that could not be put in
// place with the copy message (in the box with showReplaceErrors); a full disk at either step
// with the disk-full message.
void ReportSaveFailure(const AtomicFile::Failure& failure, const FolderItem& destination, bool showWriteErrors,
                       bool showReplaceErrors);

// Puts the completed temporary file's content in the destination's place and removes it. On
// success dest names the written file. On failure the destination is as it was, the temporary
// files are gone, and the failure was reported (system log only when silent, else the message
// box).
bool ApplyTempFile(FolderItemRef& temp, FolderItemRef& dest, bool silent);

// Saves a text: its byte-order mark (none for UTF-8), then its bytes as they are. A failure to
// write goes to the message box with showErrors, else to the log; failures to put the file in
// place always go to the message box.
bool SaveInfoToFileZRQ(const FolderItem& destination, const EncodedText& text, bool showErrors);
bool SaveInfoToFileZRQ(const FolderItem& destination, const QString& text, bool showErrors);

// The texts the safe save reports.
QString CopyFailedMessage(int errorCode, const FolderItem& temp, const FolderItem& destination);
QString TempDeleteFailedMessage(int errorCode, const FolderItem& temp);
QString WriteFailedMessage(int errorNumber, const QString& errorMessage);
// A save that found no room on the disk, whichever step ran out of it.
QString DiskFullMessage(const FolderItem& destination);

}  // namespace FolderItemExtension
