/*
 * Writes a crash report in two phases, so that the second can run inside a signal handler.
 * Prepare, in ordinary code, copies the paths and the process ID into fixed global buffers; Write
 * and WriteLog then work from those buffers and return false while gPrepared is unset. Both go
 * through WriteReport, which creates the missing folders, fills and flushes a temporary file,
 * renames it and flushes the folder.
 */
#include "bugreport/CrashReportFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace CrashReportFile {
namespace {

constexpr std::size_t kPathBytes = 4096;
constexpr int kMaxFolders = 16;
constexpr int kMaxFrames = 128;

// Everything Write needs, made ready by Prepare. Write reads them only.
char gFolder[kPathBytes];
char gTempPath[kPathBytes];
char gFinalPrefix[kPathBytes];  // "<folder>/Tolvane_"
char gPidText[24];
char gMissingFolders[kMaxFolders][kPathBytes];  // outermost first
int gMissingFolderCount = 0;
// Cleared when Prepare starts and set as its last step, so a crash in between writes nothing
// instead of using half-filled buffers.
std::atomic<bool> gPrepared{false};
std::atomic<ssize_t (*)(int, const void*, std::size_t)> gWrite{::write};
std::atomic<int (*)(int)> gSync{::fsync};

// Copies text with its terminating zero; text that does not fit leaves target untouched. A
// 4096-byte buffer takes at most 4095 characters.
bool CopyText(char* target, std::size_t capacity, const std::string& text)
{
    if (text.size() + 1 > capacity)
        return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

// Decimal digits of value into buffer (async-signal-safe); returns the length.
std::size_t FormatUnsigned(unsigned long long value, char* buffer)
{
    // The digits come out lowest first and are reversed into buffer: 305 yields 5, 0, 3. The
    // do-while makes 0 come out as "0".
    char digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i)
        buffer[i] = digits[count - 1 - i];
    buffer[count] = '\0';
    return count;
}

// target must already hold a terminated string, which is why WriteReport zero-fills finalPath.
bool Append(char* target, std::size_t capacity, const char* text)
{
    const std::size_t used = std::strlen(target);
    const std::size_t more = std::strlen(text);
    if (used + more + 1 > capacity)
        return false;
    std::memcpy(target + used, text, more + 1);
    return true;
}

bool WriteAll(int fd, const char* text)
{
    std::size_t left = std::strlen(text);
    // write may take only part of the text: if it takes 60 of 100 bytes, the next round offers the
    // other 40.
    while (left > 0) {
        const ssize_t written = gWrite.load()(fd, text, left);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, since repeating a call that makes no progress might never
        // end.
        if (written <= 0)
            return false;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// An unfinished report of a process that no longer runs is what a kill or a full disk left.
void RemoveUnfinishedReports(const std::filesystem::path& folder)
{
    std::error_code error;
    // With an error code the iterator does not throw when the folder cannot be opened (it may not
    // exist yet); the loop is then skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string head = ".tolvane-";
        const std::string tail = ".crash.tmp";
        // ".tolvane-4711.crash.tmp" passes and leaves "4711"; the size test rules out a name with
        // nothing between head and tail.
        if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string pidText = name.substr(head.size(), name.size() - head.size() - tail.size());
        if (pidText.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pidText));
        // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH means it
        // is gone; EPERM means it runs under another user, so its file stays.
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

// Walks up from folder to the nearest existing ancestor, then stores the list reversed, because
// mkdir needs each parent first. If only /a exists, /a/b/c gives /a/b, then /a/b/c.
void PrepareMissingFolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, error);
         at = at.parent_path()) {
        missing.push_back(at);
        // The root is its own parent, so the walk has to stop here.
        if (at == at.parent_path())
            break;
    }
    gMissingFolderCount = 0;
    for (auto it = missing.rbegin(); it != missing.rend() && gMissingFolderCount < kMaxFolders; ++it)
        if (CopyText(gMissingFolders[gMissingFolderCount], kPathBytes, it->string()))
            ++gMissingFolderCount;
}

// The new name is an entry of the folder, not part of the file, so it needs a flush of its own to
// be sure to survive a power loss.
void SyncFolder()
{
    const int fd = ::open(gFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        gSync.load()(fd);
        ::close(fd);
    }
}

bool WriteBody(int fd, const char* typeText)
{
    bool ok = WriteAll(fd, "------> NV Stack: Begin <------\nException Type: ") && WriteAll(fd, typeText) &&
              WriteAll(fd, "\n\n------> NV Stack: End <------\n\n------> Mac Stack: Begin <------\n");
    if (ok) {
        // backtrace_symbols_fd writes straight to the descriptor; backtrace_symbols would allocate
        // memory, which a signal handler must not do.
        void* frames[kMaxFrames];
        const int count = ::backtrace(frames, kMaxFrames);
        // Leaves out this function and Write.
        if (count > 2)
            ::backtrace_symbols_fd(frames + 2, count - 2, fd);
    }
    return ok && WriteAll(fd, "------> Mac Stack: End <------");
}

}  // namespace

void LoadUnwinder()
{
    void* frame[1];
    ::backtrace(frame, 1);
}

void Prepare(const std::filesystem::path& folder)
{
    gPrepared.store(false);
    // The first backtrace loads the unwinder; done here, it never happens in a signal handler.
    LoadUnwinder();
    const std::string pid = std::to_string(::getpid());
    const std::string folderText = folder.string();
    if (!CopyText(gPidText, sizeof gPidText, pid) || !CopyText(gFolder, kPathBytes, folderText) ||
        !CopyText(gTempPath, kPathBytes, folderText + "/.tolvane-" + pid + ".crash.tmp") ||
        !CopyText(gFinalPrefix, kPathBytes, folderText + "/Tolvane_"))
        return;
    PrepareMissingFolders(folder);
    RemoveUnfinishedReports(folder);
    gPrepared.store(true);
}

bool IsPrepared()
{
    return gPrepared.load();
}

namespace {

// The report's file: its bytes through body into the unfinished file, then under its name.
bool WriteReport(bool (*body)(int fd, const char* text), const char* text)
{
    if (!gPrepared.load())
        return false;
    // The interrupted code may be about to read errno, so it is put back at the end.
    const int savedErrno = errno;
    // Results are ignored: a folder that exists by now is fine, and a real failure shows when the
    // file is opened.
    for (int i = 0; i < gMissingFolderCount; ++i)
        ::mkdir(gMissingFolders[i], 0700);
    const int fd = ::open(gTempPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ok = body(fd, text);
        // "&& ok" stands last so that flush and close run even after a failed body, without losing
        // that failure.
        ok = gSync.load()(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    char finalPath[kPathBytes] = {};
    if (ok) {
        char number[24];
        FormatUnsigned(static_cast<unsigned long long>(::time(nullptr)), number);
        ok = Append(finalPath, sizeof finalPath, gFinalPrefix) && Append(finalPath, sizeof finalPath, number) &&
             Append(finalPath, sizeof finalPath, "_") && Append(finalPath, sizeof finalPath, gPidText) &&
             Append(finalPath, sizeof finalPath, ".crash");
    }
    if (ok)
        ok = ::rename(gTempPath, finalPath) == 0;
    // The unfinished file is removed after a failed rename as well; fd is closed by then and only
    // tells that the file was opened.
    if (ok)
        SyncFolder();
    else if (fd >= 0)
        ::unlink(gTempPath);
    errno = savedErrno;
    return ok;
}

}  // namespace

bool Write(const char* typeText)
{
    return WriteReport(WriteBody, typeText);
}

bool WriteLog(const char* crashLog)
{
    return WriteReport(WriteAll, crashLog);
}

void UseDiskCalls(const AtomicFile::DiskCalls& calls)
{
    gWrite.store(calls.write);
    gSync.store(calls.fsync);
}

}  // namespace CrashReportFile
