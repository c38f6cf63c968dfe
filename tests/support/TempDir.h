#pragma once

#include "platform/FolderItem.h"

#include <QString>
#include <filesystem>

// A fresh folder for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    FolderItem Item() const { return FolderItem(path_); }

    // Creates a file (and its folders) below this folder with the given bytes.
    std::filesystem::path WriteFile(const std::filesystem::path& relative, const QByteArray& bytes = {}) const;
    std::filesystem::path MakeFolder(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};
