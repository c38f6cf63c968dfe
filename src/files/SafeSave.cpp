#include "files/SafeSave.h"

#include "common/GlobalMethods.h"
#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "files/FolderItemExtension.h"
#include "files/TextFiles.h"
#include "platform/Random.h"
#include "platform/RuntimeException.h"
#include "platform/KnownFolder.h"

#include <QBuffer>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtension {
namespace {

constexpr char kTempAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTempNameLength = 20;

// The program's shared generator; before start-up has made it, one of our own.
Random& TempNameRandom()
{
    if (Random* shared = GlobalMethods::MasterRandom())
        return *shared;
    static Random own;  // seeded from the system's entropy
    return own;
}

int CodeFromErrno(int error)
{
    return FolderItem::ErrorCodeFromErrno(error);
}

// Opens with the flags, retrying when a signal interrupts; -1 and errno on failure.
int OpenFile(const FolderItem& file, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(file.Path().c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Closes fd, keeping the first error; returns 0 or an errno value.
int CloseKeepingError(int fd, int error)
{
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Writes bytes over an existing file that this program created and flushes them to the disk.
// Returns 0 or an errno value.
int WriteFileBytes(const FolderItem& file, const QByteArray& bytes)
{
    const int fd = OpenFile(file, O_WRONLY | O_TRUNC);
    if (fd < 0)
        return errno;
    int error = 0;
    if (!WriteAll(fd, bytes.constData(), bytes.size()) || ::fsync(fd) != 0)
        error = errno;
    return CloseKeepingError(fd, error);
}

// Copies a file's bytes into another existing file and flushes them. Returns 0 or an errno.
int CopyFileBytes(const FolderItem& from, const FolderItem& to)
{
    const int in = OpenFile(from, O_RDONLY);
    if (in < 0)
        return errno;
    const int out = OpenFile(to, O_WRONLY | O_TRUNC);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0)
            break;
        if (!WriteAll(out, buffer.data(), got)) {
            error = errno;
            break;
        }
    }
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    ::close(in);
    return CloseKeepingError(out, error);
}

int SyncFile(const FolderItem& file)
{
    const int fd = OpenFile(file, O_RDONLY);
    if (fd < 0)
        return errno;
    return CloseKeepingError(fd, ::fsync(fd) != 0 ? errno : 0);
}

// The rename is on the disk only once its folder is.
void SyncFolder(const FolderItem& folder)
{
    const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

unsigned NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

void RemoveIfPresent(const FolderItemRef& file)
{
    if (file && file->Exists())
        FolderItem(*file).Delete();
}

bool Failure(const QString& message, bool silent)
{
    ReportFileMessage(message, !silent);
    return false;
}

// What the destination had, to give the new file the same.
struct KeptAttributes {
    QString owner;
    QString group;
    unsigned permissions = 0;
};

void ApplyAttributes(FolderItem& file, const std::optional<KeptAttributes>& kept)
{
    if (!kept) {
        file.SetPermissions(NewFileMode());
        return;
    }
    // Results are not checked: a user who may not give the file its old owner still saves.
    file.SetPermissions(kept->permissions != 0 ? kept->permissions : NewFileMode());
    if (!kept->group.isEmpty() || !kept->owner.isEmpty())
        file.SetOwnerAndGroup(kept->owner, kept->group);
}

}  // namespace

QString DrawTempFileName(Random& random)
{
    QString name = QStringLiteral("ZRQTemp-");
    for (int i = 0; i < kTempNameLength; ++i)
        name += QLatin1Char(kTempAlphabet[random.InRange(0, 35)]);
    return name;
}

FolderItemRef GetTempFolderItemZRQ(bool create, const QString& extension, const FolderItemRef& folder)
{
    const FolderItem where = folder ? *folder : KnownFolder::Temporary();
    if (!where.Exists() || !where.IsFolder())
        return std::nullopt;
    for (;;) {
        QString name = DrawTempFileName(TempNameRandom());
        if (!extension.isEmpty())
            name = FileNameWithNewExtension(name, extension);
        const FolderItemRef candidate = where.Child(name);
        if (!candidate)
            return std::nullopt;
        if (candidate->Exists())
            continue;
        if (!create)
            return candidate;
        // Created exclusively: a file or link put there by someone else since the test above is
        // never written through.
        const int fd = OpenFile(*candidate, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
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
    return QStringLiteral("Failed to delete temp file: %1(%2)").arg(errorCode).arg(UnixPathZRQ(temp, false));
}

QString WriteFailedMessage(int errorNumber, const QString& errorMessage)
{
    return QStringLiteral("There was en error writing to the destination file.") + kEndOfLine + kEndOfLine +
           QStringLiteral("Error Number: %1").arg(errorNumber) + kEndOfLine +
           QStringLiteral("Error Message: ") + errorMessage;
}

bool ApplyTempFile(FolderItemRef& temp, FolderItemRef& dest, bool silent)
{
    if (!dest)
        return Failure(QStringLiteral("The destination location could not be found."), silent);
    if (!temp)
        return Failure(QStringLiteral("The source file could not be found."), silent);
    const FolderItemRef folder = dest->Parent();
    if (!folder)
        throw NilObjectException(QStringLiteral("The destination has no folder."));

    std::optional<KeptAttributes> kept;
    if (dest->Exists())
        kept = KeptAttributes{dest->Owner(), dest->Group(), dest->Permissions().value_or(0)};

    // The new content is put beside the destination first, so that the rename below replaces
    // the old file in one step and a failure before it leaves the old file whole.
    const bool besideAlready = temp->Parent() && *temp->Parent() == *folder;
    errno = 0;
    FolderItemRef staged = besideAlready ? temp : GetTempFolderItemZRQ(true, QString(), folder);
    int error = staged ? 0 : CodeFromErrno(errno != 0 ? errno : EACCES);
    if (error == 0) {
        const int copyError = besideAlready ? SyncFile(*staged) : CopyFileBytes(*temp, *staged);
        error = copyError != 0 ? CodeFromErrno(copyError) : 0;
    }
    if (error == 0) {
        ApplyAttributes(*staged, kept);
        if (::rename(staged->Path().c_str(), dest->Path().c_str()) != 0)
            error = CodeFromErrno(errno);
    }
    if (error != 0) {
        if (!besideAlready)
            RemoveIfPresent(staged);
        RemoveIfPresent(temp);
        return Failure(CopyFailedMessage(error, *temp, *dest), silent);
    }
    SyncFolder(*folder);

    const FolderItemRef fresh = folder->Child(dest->Name());
    if (!besideAlready && temp->Exists()) {
        FolderItem oldTemp = *temp;
        if (!oldTemp.Delete())
            return Failure(TempDeleteFailedMessage(oldTemp.LastErrorCode(), oldTemp), silent);
    }
    dest = fresh;
    return true;
}

bool SaveInfoToFileZRQ(const FolderItem& destination, const EncodedText& text, bool showErrors)
{
    const FolderItemRef folder = destination.Parent();
    errno = 0;
    FolderItemRef temp = folder && folder->IsFolder() ? GetTempFolderItemZRQ(true, QString(), folder) : std::nullopt;
    if (!temp) {
        const int error = errno != 0 ? errno : ENOENT;
        ReportFileMessage(WriteFailedMessage(CodeFromErrno(error), QString::fromLocal8Bit(::strerror(error))),
                          showErrors);
        return false;
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        WriteEncodingBitsZRQ(buffer, text);
        buffer.write(text.bytes);
    }
    if (const int error = WriteFileBytes(*temp, bytes); error != 0) {
        RemoveIfPresent(temp);
        ReportFileMessage(WriteFailedMessage(CodeFromErrno(error), QString::fromLocal8Bit(::strerror(error))),
                          showErrors);
        return false;
    }
    FolderItemRef dest = destination;
    return ApplyTempFile(temp, dest, false);
}

bool SaveInfoToFileZRQ(const FolderItem& destination, const QString& text, bool showErrors)
{
    return SaveInfoToFileZRQ(destination, EncodedText::FromString(text), showErrors);
}

}  // namespace FolderItemExtension
