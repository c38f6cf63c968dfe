/*
 * Puts finished content in a destination's place through AtomicFile and turns failures into
 * messages for the user or the log. Two routes lead in: SaveBytesZRQ takes bytes from memory,
 * ApplyTempFile takes a temporary file that is already written. Both run Open, the writes and
 * Commit in that order and stop at the first step that fails. Failures travel as errno values and
 * become FolderItem codes just before a message is chosen, because the disk-full case is
 * recognised by that code.
 */
#include "files/SafeSave.h"

#include "common/GlobalMethods.h"
#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "platform/FolderItemExtension.h"
#include "files/TextFiles.h"
#include "platform/KnownFolder.h"
#include "platform/Random.h"
#include "platform/RuntimeException.h"

#include <QBuffer>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace FolderItemExtension {
namespace {

// The program's shared generator; before start-up has made it, one of our own.
Random& TempNameRandom()
{
    // Asked anew at each call, so names switch to the shared generator as soon as it exists; the
    // local one is built at the first call that finds none.
    if (Random* shared = GlobalMethods::MasterRandom())
        return *shared;
    static Random own;  // seeded from the system's entropy
    return own;
}

int CodeFromErrno(int error)
{
    // Messages and the comparison with kDiskFull work on FolderItem codes, so a raw errno value
    // has to pass through here first.
    return FolderItem::ErrorCodeFromErrno(error);
}

QString ErrnoText(int error)
{
    // strerror may reuse its buffer at the next call; the conversion makes a copy in the local
    // encoding before that can happen.
    return QString::fromLocal8Bit(::strerror(error));
}

// Opens with the flags, never through a link, retrying when a signal interrupts; -1 and errno
// on failure.
int OpenFile(const FolderItem& file, int flags, mode_t mode = 0)
{
    int fd;
    do {
        // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link. The mode
        // counts just when the flags include O_CREAT.
        fd = ::open(file.Path().c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The safe save's temporary names are drawn as every temporary name of the program.
void DrawNamesAsTheProgram(AtomicFile& file)
{
    // The generator is looked up at each draw, not when the source is set. Both callers set it
    // before Open.
    file.SetTempNameSource([] { return DrawTempFileName(TempNameRandom()); });
}

// Streams an existing file into the writer; 0 or an errno value.
int CopyInto(const FolderItem& from, AtomicFile& to)
{
    const int in = OpenFile(from, O_RDONLY);
    if (in < 0)
        return errno;
    int error = 0;
    std::array<char, 65536> buffer{};
    for (;;) {
        // A read may give less than the buffer holds, so exactly the bytes received are passed on.
        // A file of 100000 bytes can come as 65536, then 34464, then 0, which ends the loop.
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        // Kept in a local variable at once, because the close below may change errno.
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        if (!to.Write(buffer.data(), static_cast<std::size_t>(got))) {
            // The writer keeps its own error; errno itself may have been overwritten by the time
            // Write returns.
            error = to.LastFailure().error;
            break;
        }
    }
    ::close(in);
    return error;
}

void RemoveIfPresent(const FolderItemRef& file)
{
    if (file && file->Exists())
        FolderItem(*file).Delete();
}

bool Failure(const QString& message, bool silent)
{
    // ReportFileMessage takes whether to show the message, the reverse of silent. The constant
    // false lets a caller report and return in one statement.
    ReportFileMessage(message, !silent);
    return false;
}

}  // namespace

QString DrawTempFileName(Random& random)
{
    return AtomicFile::DrawTempName(random);
}

FolderItemRef GetTempFolderItemZRQ(bool create, const QString& extension, const FolderItemRef& folder)
{
    const FolderItem where = folder ? *folder : KnownFolder::Temporary();
    // The folder is not created when it is missing; a path that leads to a plain file is refused
    // as well.
    if (!where.Exists() || !where.IsFolder())
        return std::nullopt;
    // Each round draws a fresh name, and a taken one just leads to the next round. The loop ends
    // by returning.
    for (;;) {
        QString name = DrawTempFileName(TempNameRandom());
        if (!extension.isEmpty())
            name = FileNameWithNewExtension(name, extension);
        const FolderItemRef candidate = where.Child(name);
        if (!candidate)
            return std::nullopt;
        if (candidate->Exists())
            continue;
        // Nothing reserves the name in this case: it was free at the test above and can be taken
        // before the caller uses it.
        if (!create)
            return candidate;
        // Created exclusively: a file or link put there by someone else since the test above is
        // never written through.
        const int fd = OpenFile(*candidate, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        // EEXIST means that someone took the name since the test, so another draw helps. Other
        // errors, such as a folder without write permission, would meet the next name too and end
        // the search.
        if (errno != EEXIST)
            return std::nullopt;
    }
}

QString CopyFailedMessage(int errorCode, const FolderItem& temp, const FolderItem& destination)
{
    return QStringLiteral("Failed to copy temporary file to destination file.") + kEndOfLine + kEndOfLine +
           RetrieveFolderItemErrMsg(errorCode, false) + kEndOfLine + kEndOfLine + QStringLiteral("From: ") +
           UnixPathZRQ(temp, false) + kEndOfLine + QStringLiteral("To: ") + UnixPathZRQ(destination, false);
}

QString TempDeleteFailedMessage(int errorCode, const FolderItem& temp)
{
    // The path is filled in last, so a percent sign followed by a digit in a file name is not
    // taken for a place to fill.
    return QStringLiteral("Failed to delete temp file: %1(%2)").arg(errorCode).arg(UnixPathZRQ(temp, false));
}

QString WriteFailedMessage(int errorNumber, const QString& errorMessage)
{
    return QStringLiteral("There was en error writing to the destination file.") + kEndOfLine + kEndOfLine +
           QStringLiteral("Error Number: %1").arg(errorNumber) + kEndOfLine +
           QStringLiteral("Error Message: ") + errorMessage;
}

QString DiskFullMessage(const FolderItem& destination)
{
    return Paragraphs({QLatin1Char('"') + destination.Name() + QStringLiteral("\" could not be saved: the disk is full."),
                       RetrieveFolderItemErrMsg(FolderItem::kDiskFull, true) + QLatin1Char(' ') +
                           QStringLiteral("Make room on the disk, then save again. The file as it was before is kept.")});
}

std::optional<AtomicFile::Failure> SaveBytesZRQ(const FolderItem& destination, const QByteArray& bytes)
{
    AtomicFile file(destination.Path());
    DrawNamesAsTheProgram(file);
    // The chain stops at the first step that returns false, so LastFailure describes that step. An
    // empty result means success here, the opposite of a bool.
    if (file.Open() && file.Write(bytes) && file.Commit())
        return std::nullopt;
    return file.LastFailure();
}

void ReportSaveFailure(const AtomicFile::Failure& failure, const FolderItem& destination, bool showWriteErrors,
                       bool showReplaceErrors)
{
    // The step decides which of the two flags applies: replacing errors follow showReplaceErrors,
    // those of earlier steps follow showWriteErrors.
    const bool replacing = failure.step == AtomicFile::Step::Replace;
    // Tested before the step, so a full disk gets its own message even when it was the replacing
    // that failed.
    if (CodeFromErrno(failure.error) == FolderItem::kDiskFull)
        ReportFileMessage(DiskFullMessage(destination), replacing ? showReplaceErrors : showWriteErrors);
    else if (replacing)
        ReportFileMessage(CopyFailedMessage(CodeFromErrno(failure.error), FolderItem(failure.temp), destination),
                          showReplaceErrors);
    else
        ReportFileMessage(WriteFailedMessage(CodeFromErrno(failure.error), ErrnoText(failure.error)), showWriteErrors);
}

bool ApplyTempFile(FolderItemRef& temp, FolderItemRef& dest, bool silent)
{
    // Both references are checked before anything is opened or removed, so these two failures
    // leave the files untouched.
    if (!dest)
        return Failure(QStringLiteral("The destination location could not be found."), silent);
    if (!temp)
        return Failure(QStringLiteral("The source file could not be found."), silent);
    const FolderItemRef folder = dest->Parent();
    // This case is thrown, not reported, so silent has no effect on it and the caller has to
    // expect the exception.
    if (!folder)
        throw NilObjectException(QStringLiteral("The destination has no folder."));

    // The content goes through the program's one atomic path, so that a failure at any point
    // leaves the old file whole.
    AtomicFile file(dest->Path());
    DrawNamesAsTheProgram(file);
    // An error of 0 means that the whole content was copied; only then may Commit replace the old
    // file.
    int error = file.Open() ? CopyInto(*temp, file) : file.LastFailure().error;
    if (error == 0 && !file.Commit())
        error = file.LastFailure().error;
    if (error != 0) {
        file.Discard();
        const FolderItem given = *temp;
        // The given temporary file is removed on failure too, so a caller cannot try again with
        // it. Its item was copied first because the message still names it.
        RemoveIfPresent(temp);
        if (CodeFromErrno(error) == FolderItem::kDiskFull)
            return Failure(DiskFullMessage(*dest), silent);
        return Failure(CopyFailedMessage(CodeFromErrno(error), given, *dest), silent);
    }

    FolderItem oldTemp = *temp;
    // The error code has to be read from the same item that Delete was called on, which is why the
    // copy is used for both.
    if (!oldTemp.Delete())
        return Failure(TempDeleteFailedMessage(oldTemp.LastErrorCode(), oldTemp), silent);
    // Looked up again by name in the folder found before the replacing, so that dest stands for
    // the file now there.
    dest = folder->Child(dest->Name());
    return true;
}

bool SaveInfoToFileZRQ(const FolderItem& destination, const EncodedText& text, bool showErrors)
{
    QByteArray bytes;
    {
        // The inner block ends the buffer's life before the bytes are used. The byte-order mark
        // has to be written first, as it must open the file.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        WriteEncodingBitsZRQ(buffer, text);
        buffer.write(text.bytes);
    }
    // The full content exists in memory by now, so the destination is not touched while the text
    // is still being put together.
    if (const auto failure = SaveBytesZRQ(destination, bytes)) {
        // A failure to put the file in place is always shown, as the replacing step's are.
        ReportSaveFailure(*failure, destination, showErrors, true);
        return false;
    }
    return true;
}

bool SaveInfoToFileZRQ(const FolderItem& destination, const QString& text, bool showErrors)
{
    return SaveInfoToFileZRQ(destination, EncodedText::FromString(text), showErrors);
}

}  // namespace FolderItemExtension
