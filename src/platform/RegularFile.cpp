/*
 * Opens a path for reading and settles in the constructor whether it may be read, leaving the
 * outcome in the status, the system's error number and the file type. ReadAll works only when that
 * status is Open; the text functions put the stored error and type into words. The descriptor
 * stays open until destruction, even for a refused file.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const std::filesystem::path& path, Links links)
{
    // Without O_NONBLOCK, opening a named pipe waits until somebody opens it for writing.
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal
    // opened by mistake from becoming the controlling one.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow);
    if (descriptor_ < 0) {
        // Saved at once, since the lstat or stat below may overwrite errno.
        error_ = errno;
        status_ = (error_ == ENOENT || error_ == ENOTDIR) ? Status::Missing : Status::Unreadable;
        // A socket cannot be opened at all, nor a link that is refused; each is said to be
        // what it is.
        struct stat info {};
        // lstat describes the link itself, where stat would describe its target and hide that a
        // link was refused.
        const bool known = links == Links::Refuse ? ::lstat(path.c_str(), &info) == 0 : ::stat(path.c_str(), &info) == 0;
        if (status_ == Status::Unreadable && known && !S_ISREG(info.st_mode)) {
            type_ = info.st_mode & S_IFMT;
            status_ = Status::NotRegular;
        }
        return;
    }
    struct stat info {};
    if (::fstat(descriptor_, &info) != 0) {
        error_ = errno;
        status_ = Status::Unreadable;
        return;
    }
    type_ = info.st_mode & S_IFMT;
    if (!S_ISREG(info.st_mode)) {
        status_ = Status::NotRegular;
        return;
    }
    size_ = info.st_size;
    status_ = Status::Open;
}

RegularFile::~RegularFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

QString RegularFile::ErrorText() const
{
    return QString::fromLocal8Bit(std::strerror(error_));
}

QString RegularFile::KindName() const
{
    switch (type_) {
    case S_IFDIR: return QStringLiteral("a folder");
    case S_IFIFO: return QStringLiteral("a named pipe");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("a device");
    case S_IFSOCK: return QStringLiteral("a socket");
    case S_IFLNK: return QStringLiteral("a symbolic link");
    // Also the answer while the type is still 0, as after a failed open whose type could not be
    // learned.
    default: return QStringLiteral("a special file");
    }
}

bool RegularFile::IsFolder() const
{
    return type_ == S_IFDIR;
}

std::optional<QByteArray> RegularFile::ReadAll()
{
    if (status_ != Status::Open)
        return std::nullopt;
    QByteArray bytes(qsizetype(size_), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        // pread takes its offset explicitly and leaves the file position alone, so a second
        // ReadAll starts at the beginning again.
        const ssize_t got = ::pread(descriptor_, bytes.data() + filled, std::size_t(bytes.size() - filled), off_t(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error_ = errno;
            return std::nullopt;
        }
        if (got == 0)
            break;  // the file shrank since it was opened
        filled += got;
    }
    // Drops the uninitialised tail: if 100 bytes were expected and 60 arrived, 60 are returned.
    bytes.truncate(filled);
    return bytes;
}
