#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/types.h>

class Random;

// The one way the program writes a file: at every moment, and after a crash or a kill at any
// point, the file is either the old one byte for byte or the whole new one.
//
// The bytes go to a new file beside the target, created exclusively (never through a file or
// link that already stands under its name). Every write, the mode and owner, the flush to the
// disk and the close are done and checked through that file's own descriptor; only when all
// of them succeeded does one rename put it in the target's place, and the folder is flushed
// too. Any failure removes the new file, leaves the target untouched and says why.
//
// The target's mode, owner and group are kept when it exists (an owner the user may not give
// is not given); a new file gets 0666 less the umask.
class AtomicFile {
public:
    // Where a write failed.
    enum class Step { Create, Write, Sync, Replace };

    struct Failure {
        Step step = Step::Create;
        int error = 0;  // the errno value
        QString text;   // one sentence for the log or a message: what failed, where and why
        std::filesystem::path temp;  // the file beside the target (removed by now), if one was made
    };

    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();  // a file not committed is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The names tried for the file beside the target; by default DrawTempName with a generator
    // of its own. A name that is taken is never used: the next one is drawn.
    void SetTempNameSource(std::function<QString()> draw);
    // "ZRQTemp-" and 20 characters drawn from a to z and 0 to 9.
    static QString DrawTempName(Random& random);

    bool Open();
    bool Write(const char* data, std::size_t size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), static_cast<std::size_t>(bytes.size())); }
    // Puts the written file in the target's place; false, with the file removed, on failure.
    bool Commit();
    // Removes the file written so far; the target stays as it was.
    void Discard();

    // The first failure since Open; only meaningful after an operation answered false.
    const Failure& LastFailure() const { return failure_; }
    const std::filesystem::path& Target() const { return target_; }
    // The file beside the target that the bytes go to (empty before Open).
    std::filesystem::path TempPath() const;

    // Open, Write and Commit for one block of bytes; nullopt when the target holds them.
    static std::optional<Failure> WriteWhole(const std::filesystem::path& target, const QByteArray& bytes);

    // The calls that put bytes on the disk. Tests replace them to make the disk fail where a
    // real file system cannot be filled; the program always uses the system's.
    struct DiskCalls {
        ssize_t (*write)(int fd, const void* data, std::size_t size);
        int (*fsync)(int fd);
    };
    static DiskCalls SystemDiskCalls();
    static void UseDiskCalls(const DiskCalls& calls);

private:
    bool Fail(Step step, int error, const QString& what);
    bool OpenFolder();
    void KeepTargetAttributes();
    bool CreateTemp();
    bool GiveAttributes();
    void Close();
    void RemoveTemp();

    std::filesystem::path target_;
    std::function<QString()> drawName_;
    int folderFd_ = -1;
    int fd_ = -1;
    std::string tempName_;
    bool failed_ = false;
    Failure failure_;
    std::optional<mode_t> keptMode_;
    std::optional<uid_t> keptOwner_;
    std::optional<gid_t> keptGroup_;
};
