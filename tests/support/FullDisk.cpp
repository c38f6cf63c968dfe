/*
 * Simulates a full disk in one of two ways, chosen once in the constructor by whether the tmpfs
 * mount succeeded. Fill and MakeRoom follow that choice through mounted_, and filled_ makes
 * repeated calls harmless.
 */
#include "FullDisk.h"

#include "platform/AtomicFile.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr char kFiller[] = "filler";

ssize_t NoSpaceWrite(int, const void*, std::size_t)
{
    errno = ENOSPC;
    return -1;
}

int NoSpaceSync(int)
{
    errno = ENOSPC;
    return -1;
}

bool MayMount()
{
    return ::geteuid() == 0 && !std::getenv("TOLVANE_TEST_NO_MOUNT");
}

}  // namespace

FullDisk::FullDisk() : path_(dir_.MakeFolder("disk"))
{
    // Room for the program's small files, little enough to fill at once.
    if (MayMount())
        mounted_ = ::mount("tolvane-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0755") == 0;
}

FullDisk::~FullDisk()
{
    // The replaced disk calls belong to AtomicFile, not to this object, so they must be restored
    // before it goes.
    MakeRoom();
    // This runs before dir_ is destroyed, so the mount is detached first; MNT_DETACH works even
    // while files on it are open.
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
}

void FullDisk::Fill()
{
    if (filled_)
        return;
    // Set before the work, so that MakeRoom still cleans up if Fill throws.
    filled_ = true;
    if (!mounted_) {
        AtomicFile::UseDiskCalls({NoSpaceWrite, NoSpaceSync});
        return;
    }
    const int fd = ::open((path_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create the filler file");
    const std::array<char, 4096> block{};
    // Whole blocks first, then single bytes into the last block's rest.
    for (std::size_t size : {block.size(), std::size_t{1}})
        while (::write(fd, block.data(), size) > 0) {
        }
    ::fsync(fd);
    ::close(fd);
}

void FullDisk::MakeRoom()
{
    if (!filled_)
        return;
    filled_ = false;
    if (!mounted_) {
        AtomicFile::UseDiskCalls(AtomicFile::SystemDiskCalls());
        return;
    }
    ::unlink((path_ / kFiller).c_str());
}
