#include "platform/AtomicFile.h"

#include "platform/Random.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTempAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTempNameLength = 20;
// A folder in which this many drawn names are all taken is not one we should write into.
constexpr int kMaxNameDraws = 1000;

// Read by whichever thread writes (the preference store writes on a thread of its own) while
// a test may swap them: each call is one atomic pointer.
std::atomic<ssize_t (*)(int, const void*, std::size_t)> gWrite{::write};
std::atomic<int (*)(int)> gFsync{::fsync};

QString DefaultTempName()
{
    static std::mutex lock;
    static Random random;  // seeded from the system's entropy
    const std::lock_guard<std::mutex> hold(lock);
    return AtomicFile::DrawTempName(random);
}

// The process's umask, read without changing it (setting it to read it back would give files
// that another thread creates meanwhile the wrong mode).
mode_t CurrentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return static_cast<mode_t>(mask);
            }
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)), drawName_(DefaultTempName) {}

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::SetTempNameSource(std::function<QString()> draw)
{
    drawName_ = draw ? std::move(draw) : DefaultTempName;
}

QString AtomicFile::DrawTempName(Random& random)
{
    QString name = QStringLiteral("ZRQTemp-");
    for (int i = 0; i < kTempNameLength; ++i)
        name += QLatin1Char(kTempAlphabet[random.InRange(0, 35)]);
    return name;
}

AtomicFile::DiskCalls AtomicFile::SystemDiskCalls()
{
    return DiskCalls{::write, ::fsync};
}

void AtomicFile::UseDiskCalls(const DiskCalls& calls)
{
    gWrite.store(calls.write);
    gFsync.store(calls.fsync);
}

std::filesystem::path AtomicFile::TempPath() const
{
    if (tempName_.empty())
        return {};
    return target_.parent_path() / tempName_;
}

bool AtomicFile::Fail(Step step, int error, const QString& what)
{
    if (!failed_) {
        failed_ = true;
        const QString why = QString::fromLocal8Bit(::strerror(error));
        failure_ = Failure{step, error, QStringLiteral("%1 failed: %2").arg(what, why), TempPath()};
    }
    RemoveTemp();
    return false;
}

bool AtomicFile::Open()
{
    Discard();
    failed_ = false;
    failure_ = Failure();
    if (target_.filename().empty())
        return Fail(Step::Create, EISDIR, QStringLiteral("Writing %1").arg(PathText(target_)));
    if (!OpenFolder())
        return false;
    KeepTargetAttributes();
    return !failed_ && CreateTemp();
}

bool AtomicFile::OpenFolder()
{
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    do {
        folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (folderFd_ < 0 && errno == EINTR);
    if (folderFd_ < 0)
        return Fail(Step::Create, errno, QStringLiteral("Opening the folder %1").arg(PathText(folder)));
    return true;
}

void AtomicFile::KeepTargetAttributes()
{
    keptMode_.reset();
    keptOwner_.reset();
    keptGroup_.reset();
    struct stat info {};
    if (::fstatat(folderFd_, target_.filename().c_str(), &info, 0) != 0)
        return;  // a new file
    if (S_ISDIR(info.st_mode)) {
        Fail(Step::Create, EISDIR, QStringLiteral("Writing %1").arg(PathText(target_)));
        return;
    }
    // Mode bits read as 0 tell nothing worth keeping: the new file gets the usual mode.
    if ((info.st_mode & 07777) != 0)
        keptMode_ = info.st_mode & 07777;
    keptOwner_ = info.st_uid;
    keptGroup_ = info.st_gid;
}

bool AtomicFile::CreateTemp()
{
    for (int draw = 0; draw < kMaxNameDraws; ++draw) {
        tempName_ = drawName_().toStdString();
        if (tempName_.empty() || tempName_.find('/') != std::string::npos)
            return Fail(Step::Create, EINVAL, QStringLiteral("Naming a file beside %1").arg(PathText(target_)));
        // O_EXCL and O_NOFOLLOW: a file or link that someone put under this name is never
        // written through; private until it is complete.
        do {
            fd_ = ::openat(folderFd_, tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ >= 0)
            return true;
        if (errno != EEXIST) {
            const int error = errno;
            const QString what = QStringLiteral("Creating %1").arg(PathText(TempPath()));
            tempName_.clear();  // not ours: nothing to remove
            return Fail(Step::Create, error, what);
        }
    }
    const QString what = QStringLiteral("Creating a file beside %1").arg(PathText(target_));
    tempName_.clear();
    return Fail(Step::Create, EEXIST, what);
}

bool AtomicFile::Write(const char* data, std::size_t size)
{
    if (failed_)
        return false;
    if (fd_ < 0)
        return Fail(Step::Write, EBADF, QStringLiteral("Writing %1").arg(PathText(target_)));
    while (size > 0) {
        const ssize_t written = gWrite.load()(fd_, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(Step::Write, written < 0 ? errno : EIO, QStringLiteral("Writing %1").arg(PathText(TempPath())));
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFile::GiveAttributes()
{
    // Owner first: changing it clears the set-user and set-group bits that the mode may set.
    // Only the superuser may give a file to someone else; everyone else still saves.
    if (keptOwner_ || keptGroup_) {
        struct stat own {};
        if (::fstat(fd_, &own) == 0 && (own.st_uid != *keptOwner_ || own.st_gid != *keptGroup_))
            (void)::fchown(fd_, *keptOwner_, *keptGroup_);
    }
    const mode_t mode = keptMode_.value_or(0666 & ~CurrentUmask());
    if (::fchmod(fd_, mode) != 0)
        return Fail(Step::Write, errno, QStringLiteral("Setting the mode of %1").arg(PathText(TempPath())));
    return true;
}

bool AtomicFile::Commit()
{
    if (failed_)
        return false;
    if (fd_ < 0)
        return Fail(Step::Write, EBADF, QStringLiteral("Writing %1").arg(PathText(target_)));
    if (!GiveAttributes())
        return false;
    int synced;
    do {
        synced = gFsync.load()(fd_);
    } while (synced != 0 && errno == EINTR);
    if (synced != 0)
        return Fail(Step::Sync, errno, QStringLiteral("Flushing %1 to the disk").arg(PathText(TempPath())));
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR)
        return Fail(Step::Sync, errno, QStringLiteral("Closing %1").arg(PathText(TempPath())));
    if (::renameat(folderFd_, tempName_.c_str(), folderFd_, target_.filename().c_str()) != 0)
        return Fail(Step::Replace, errno,
                    QStringLiteral("Putting %1 in place of %2").arg(PathText(TempPath()), PathText(target_)));
    tempName_.clear();
    // The rename lasts through a power cut only once the folder is on the disk. The new file
    // stands in place already, so a failure here cannot bring the old one back: not reported.
    (void)::fsync(folderFd_);
    Close();
    return true;
}

void AtomicFile::Discard()
{
    RemoveTemp();
    Close();
}

void AtomicFile::RemoveTemp()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempName_.empty() && folderFd_ >= 0)
        ::unlinkat(folderFd_, tempName_.c_str(), 0);
    tempName_.clear();
}

void AtomicFile::Close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
}

std::optional<AtomicFile::Failure> AtomicFile::WriteWhole(const std::filesystem::path& target, const QByteArray& bytes)
{
    AtomicFile file(target);
    if (file.Open() && file.Write(bytes) && file.Commit())
        return std::nullopt;
    return file.LastFailure();
}
