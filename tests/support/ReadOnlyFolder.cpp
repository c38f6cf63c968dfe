/*
 * Write-protects a folder for the object's lifetime, by the means that binds the current user.
 */
#include "ReadOnlyFolder.h"

#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : path_(folder.toStdString())
{
    if (::geteuid() == 0) {
        // The folder must first be bound onto itself: the read-only remount needs a mount point
        // and then affects this mount alone.
        mounted_ = ::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    } else {
        std::filesystem::permissions(path_, std::filesystem::perms(0555));
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (::geteuid() == 0)
        ::umount2(path_.c_str(), MNT_DETACH);
    else
        std::filesystem::permissions(path_, std::filesystem::perms(0755));
}

bool ReadOnlyFolder::Applied() const
{
    // For other users a failed permission change has already thrown in the constructor.
    return ::geteuid() != 0 || mounted_;
}
