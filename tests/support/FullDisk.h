#pragma once

#include "TempDir.h"

#include <filesystem>

// A folder on a disk that can be made full. When the tests run as root it is a small file
// system of its own (tmpfs, mounted for the test and unmounted after it), and Fill writes a
// filler file until not one more byte fits. Otherwise, or when TOLVANE_TEST_NO_MOUNT is set, it
// is an ordinary folder, and while it is filled every write and flush through the program's
// atomic file path fails with ENOSPC, as on a full disk. MakeRoom frees the space again.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool IsRealFileSystem() const { return mounted_; }

    void Fill();
    void MakeRoom();

private:
    TempDir dir_;
    std::filesystem::path path_;
    bool mounted_ = false;
    bool filled_ = false;
};
