#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class FolderItem;
// A file reference that may be absent: lookups give nullopt rather than raise.
using FolderItemRef = std::optional<FolderItem>;

// A path to a file or folder, which need not exist. Operations that touch the disk set
// LastErrorCode: 0 for success, else one of the codes below.
class FolderItem {
public:
    enum ErrorCode : int {
        kNoError = 0,
        kDestDoesNotExist = 100,
        kFileNotFound = 101,
        kAccessDenied = 102,
        kNotEnoughMemory = 103,
        kFileInUse = 104,
        kInvalidName = 105,
        kDirectoryFull = -33,
        kDiskFull = -34,
    };

    explicit FolderItem(std::filesystem::path path);
    static FolderItem FromQString(const QString& path);

    const std::filesystem::path& Path() const { return path_; }
    QString NativePath() const;
    QString Name() const;

    // The containing folder; nullopt for the root.
    FolderItemRef Parent() const;
    // The item of that name inside this folder; nullopt for a name that is empty, ".", ".." or
    // holds a path separator (a name never leaves its folder).
    FolderItemRef Child(const QString& name) const;

    bool Exists() const;
    bool IsFolder() const;
    bool IsReadable() const;
    bool IsWriteable() const;
    std::int64_t Length() const;
    QDateTime ModificationDate() const;

    // The items directly inside a folder, sorted by name.
    std::vector<FolderItem> Children() const;

    bool Delete();
    bool CreateAsFolder();
    // Copies a file; when destination is an existing folder the copy goes inside it.
    bool CopyFileTo(const FolderItem& destination);
    // Moves (renames) it; when destination is an existing folder it goes inside it. A file moved
    // to another file system is copied there and then removed here.
    bool MoveFileTo(const FolderItem& destination);

    int LastErrorCode() const { return lastError_; }

    // Mode bits (rwx for owner, group, others and the special bits) and ownership.
    std::optional<unsigned> Permissions() const;
    bool SetPermissions(unsigned mode);
    QString Owner() const;
    QString Group() const;
    bool SetOwnerAndGroup(const QString& owner, const QString& group);

    // The error code that an errno value stands for.
    static int ErrorCodeFromErrno(int error);

    bool operator==(const FolderItem& other) const { return path_ == other.path_; }

private:
    bool Fail(int error);
    bool Succeed();

    std::filesystem::path path_;
    mutable int lastError_ = 0;
};
