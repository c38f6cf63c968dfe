/*
 * Wraps one path and carries out file operations on it through std::filesystem and POSIX calls.
 * Queries answer with an empty, zero or false value when the disk call fails. Operations that
 * change the disk end in Fail or Succeed, which record the outcome in lastError_ and return the
 * matching bool. Errno values pass through ErrorCodeFromErrno on the way, so callers see the
 * program's own codes.
 */
#include "platform/FolderItem.h"

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

FolderItem FolderItem::FromQString(const QString& path)
{
    return FolderItem(fs::path(path.toStdString()));
}

QString FolderItem::NativePath() const
{
    return QString::fromStdString(path_.string());
}

QString FolderItem::Name() const
{
    fs::path name = path_.filename();
    if (name.empty())
        name = path_.parent_path().filename();  // "folder/" names the folder
    return QString::fromStdString(name.string());
}

FolderItemRef FolderItem::Parent() const
{
    // A trailing slash is dropped first: the parent of "/a/b/" would otherwise come out as "/a/b",
    // the same folder. The root and a bare relative name such as "b" have no parent here.
    fs::path trimmed = path_;
    if (!trimmed.has_filename() && trimmed.has_parent_path() && trimmed != trimmed.root_path())
        trimmed = trimmed.parent_path();
    if (trimmed == trimmed.root_path() || !trimmed.has_parent_path())
        return std::nullopt;
    return FolderItem(trimmed.parent_path());
}

FolderItemRef FolderItem::Child(const QString& name) const
{
    // A zero character is refused too, since the system calls take C strings and would cut the
    // path off there.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return std::nullopt;
    return FolderItem(path_ / name.toStdString());
}

bool FolderItem::Exists() const
{
    // The link itself is examined, so a link whose target is gone still exists. IsFolder, by
    // contrast, follows links.
    std::error_code error;
    return fs::exists(fs::symlink_status(path_, error)) && !error;
}

bool FolderItem::IsFolder() const
{
    std::error_code error;
    return fs::is_directory(path_, error);
}

bool FolderItem::IsReadable() const
{
    // access checks against the process's real user, and says nothing about whether a later open
    // will succeed.
    return ::access(path_.c_str(), R_OK) == 0;
}

bool FolderItem::IsWriteable() const
{
    return ::access(path_.c_str(), W_OK) == 0;
}

std::int64_t FolderItem::Length() const
{
    std::error_code error;
    auto size = fs::file_size(path_, error);
    // 0 can mean an empty file or one that could not be measured.
    return error ? 0 : static_cast<std::int64_t>(size);
}

QDateTime FolderItem::ModificationDate() const
{
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(info.st_mtime);
}

std::vector<FolderItem> FolderItem::Children() const
{
    std::vector<FolderItem> items;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error part way ends the walk with
    // the items read so far.
    for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error))
        items.emplace_back(it->path());
    // The directory iterator promises no order; the items share a folder, so comparing paths
    // orders them by name.
    std::sort(items.begin(), items.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.path_ < b.path_; });
    return items;
}

bool FolderItem::Delete()
{
    if (!Exists())
        return Fail(ENOENT);
    // A link goes itself, whatever it points to: a link to a folder is no folder to remove.
    std::error_code error;
    const bool folder = fs::is_directory(fs::symlink_status(path_, error));
    // rmdir removes empty folders and nothing else; a folder with contents fails with ENOTEMPTY,
    // reported as kFileInUse.
    if (folder ? ::rmdir(path_.c_str()) != 0 : ::unlink(path_.c_str()) != 0)
        return Fail(errno);
    return Succeed();
}

bool FolderItem::CreateAsFolder()
{
    // Makes one level, with the mode narrowed by the process's umask. An existing item of that
    // name is a failure, reported as kFileInUse.
    if (::mkdir(path_.c_str(), 0777) != 0)
        return Fail(errno);
    return Succeed();
}

bool FolderItem::CopyFileTo(const FolderItem& destination)
{
    fs::path target = destination.IsFolder() ? destination.path_ / path_.filename() : destination.path_;
    if (!destination.IsFolder()) {
        // Checked ahead of the copy, because a missing destination folder would come back as
        // ENOENT and read as kFileNotFound, as if the source were missing.
        auto parent = destination.Parent();
        if (!parent || !parent->IsFolder()) {
            lastError_ = kDestDoesNotExist;
            return false;
        }
    }
    std::error_code error;
    fs::copy_file(path_, target, fs::copy_options::overwrite_existing, error);
    if (error)
        return Fail(error.value());
    return Succeed();
}

bool FolderItem::MoveFileTo(const FolderItem& destination)
{
    fs::path target = destination.IsFolder() ? destination.path_ / path_.filename() : destination.path_;
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        // errno is saved before IsFolder makes system calls that may change it. A folder is not
        // copied across file systems: on Linux its EXDEV (18) is reported as 1018.
        const int error = errno;
        if (error != EXDEV || IsFolder())
            return Fail(error);
        // rename(2) stays on one file system; across two the file is copied, then removed.
        FolderItem moved(target);
        if (!CopyFileTo(moved))
            return false;
        // When the original cannot be removed, the new copy is taken away again and the caller
        // gets the error from the removal.
        if (!Delete()) {
            const int code = lastError_;
            moved.Delete();
            lastError_ = code;
            return false;
        }
    }
    // The object follows the file: from here on it names the new place. The failure paths above
    // leave path_ as it was.
    path_ = target;
    return Succeed();
}

std::optional<unsigned> FolderItem::Permissions() const
{
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        lastError_ = ErrorCodeFromErrno(errno);
        return std::nullopt;
    }
    // The mask keeps the permission and special bits and drops the file type that st_mode also
    // holds.
    return static_cast<unsigned>(info.st_mode & 07777);
}

bool FolderItem::SetPermissions(unsigned mode)
{
    if (::chmod(path_.c_str(), static_cast<mode_t>(mode & 07777)) != 0)
        return Fail(errno);
    return Succeed();
}

QString FolderItem::Owner() const
{
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return {};
    const passwd* entry = ::getpwuid(info.st_uid);
    // An id without an account entry is shown as its number, for instance "1005".
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(info.st_uid);
}

QString FolderItem::Group() const
{
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return {};
    const group* entry = ::getgrgid(info.st_gid);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(info.st_gid);
}

bool FolderItem::SetOwnerAndGroup(const QString& owner, const QString& group)
{
    // An id of -1 tells chown to leave that side as it is, so an empty owner or group name changes
    // nothing there.
    uid_t uid = static_cast<uid_t>(-1);
    gid_t gid = static_cast<gid_t>(-1);
    if (!owner.isEmpty()) {
        if (const passwd* entry = ::getpwnam(owner.toLocal8Bit().constData()))
            uid = entry->pw_uid;
    }
    if (!group.isEmpty()) {
        if (const struct group* entry = ::getgrnam(group.toLocal8Bit().constData()))
            gid = entry->gr_gid;
    }
    if (::chown(path_.c_str(), uid, gid) != 0)
        return Fail(errno);
    return Succeed();
}

// Several errno values share one code, so the mapping cannot be turned back. One without a code of
// its own keeps its number: EIO (5) gives 1005.
int FolderItem::ErrorCodeFromErrno(int error)
{
    switch (error) {
    case 0: return kNoError;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kDestDoesNotExist;
    case EACCES:
    case EPERM:
    case EROFS: return kAccessDenied;
    case ENOMEM: return kNotEnoughMemory;
    case EBUSY:
    case ETXTBSY:
    case ENOTEMPTY: return kFileInUse;
    case EEXIST: return kFileInUse;
    // The name given stands for a folder (or cannot be followed to a file).
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
    case EINVAL: return kInvalidName;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EMLINK: return kDirectoryFull;
    // Other errors keep their errno, moved clear of the codes above.
    default: return 1000 + error;
    }
}

// Takes an errno value, not an ErrorCode; returning false lets callers end with "return
// Fail(errno)".
bool FolderItem::Fail(int error)
{
    lastError_ = ErrorCodeFromErrno(error);
    return false;
}

bool FolderItem::Succeed()
{
    lastError_ = kNoError;
    return true;
}
