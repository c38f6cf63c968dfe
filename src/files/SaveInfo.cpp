/*
 * Writes a file's identity and paths into a small binary record and finds the file again from it.
 * Make streams the fields and Read takes them back in the same order and stream version, refusing
 * data that does not fit exactly. Resolve goes from cheap to costly: relative path, absolute path,
 * then a search by identity. For that search SearchNear chooses the starting folders and
 * SearchBelow walks each of them, with one count of entries limiting all the walks together.
 */
#include "files/SaveInfo.h"

#include <QDataStream>
#include <QIODevice>
#include <deque>
#include <sys/stat.h>

namespace SaveInfo {
namespace {

namespace fs = std::filesystem;

constexpr quint32 kMagic = 0x54534931;  // "TSI1"
// The search for a moved file stops here, so that a lookup stays quick on a large disk.
constexpr int kFoldersAbove = 2;
// The starting folder has depth 0, so folders of depth 0 to 3 are read and a file can be found up
// to four levels below the start.
constexpr int kLevelsDeep = 4;
constexpr int kMostEntries = 20000;

// All zeros stands for an identity that could not be read; Resolve does not search for it.
struct Identity {
    quint64 Device = 0;
    quint64 Inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const fs::path& path)
{
    struct stat info {};
    // lstat describes a link itself and not its target, in keeping with a search that does not
    // follow links.
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Identity{quint64(info.st_dev), quint64(info.st_ino)};
}

struct Record {
    Identity Id;
    QByteArray AbsolutePath;
    QByteArray RelativePath;
};

std::optional<Record> Read(const QByteArray& data)
{
    QDataStream in(data);
    // Fixes the byte layout, so that data written under one Qt version reads the same under
    // another. Make has to set the same version.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    Record record;
    in >> magic >> record.Id.Device >> record.Id.Inode >> record.AbsolutePath >> record.RelativePath;
    // Left-over bytes also make the data invalid. A NUL would cut the path short in system calls.
    // An empty relative path is allowed, as it means that no base was given.
    if (in.status() != QDataStream::Ok || magic != kMagic || !in.atEnd() || record.AbsolutePath.isEmpty() ||
        record.AbsolutePath.contains('\0') || record.RelativePath.contains('\0'))
        return std::nullopt;
    return record;
}

// Breadth first below folder, on its own disk, not following links.
std::optional<fs::path> SearchBelow(const fs::path& folder, const Identity& wanted, const fs::path& skip,
                                    int& entries)
{
    std::deque<std::pair<fs::path, int>> folders{{folder, 0}};
    while (!folders.empty() && entries < kMostEntries) {
        auto [current, depth] = folders.front();
        folders.pop_front();
        std::error_code error;
        // The calls that take an error do not throw: a folder that cannot be opened ends this loop
        // at once and the search goes on with the next one.
        for (fs::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
            if (++entries >= kMostEntries)
                break;
            const fs::path path = it->path();
            const std::optional<Identity> id = IdentityOf(path);
            // The entry may have vanished since the folder was read, or cannot be examined.
            if (!id)
                continue;
            if (*id == wanted)
                return path;
            // Other disks are not entered because an inode number means something only on its own
            // device. Skip is the folder walked in the round before, so climbing one level does
            // not walk it twice.
            if (id->Device == wanted.Device && depth + 1 < kLevelsDeep && path != skip &&
                it->is_directory(error) && !it->is_symlink(error))
                folders.emplace_back(path, depth + 1);
        }
    }
    return std::nullopt;
}

std::optional<fs::path> SearchNear(const fs::path& oldPath, const Identity& wanted)
{
    fs::path folder = oldPath.parent_path();
    std::error_code error;
    // Climbs to the nearest folder that still exists. The root is its own parent, so without the
    // last test the loop might not end.
    while (!folder.empty() && !fs::is_directory(folder, error) && folder != folder.root_path())
        folder = folder.parent_path();
    // Shared by all rounds: if the first one counts 15000 entries, at most 5000 more are counted
    // in the others.
    int entries = 0;
    fs::path searched;
    // For /a/b/c/f.txt with c gone, the rounds start in /a/b, then /a, then the root.
    for (int up = 0; up <= kFoldersAbove && !folder.empty(); ++up) {
        if (auto found = SearchBelow(folder, wanted, searched, entries))
            return found;
        searched = folder;
        if (folder == folder.root_path())
            break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

}  // namespace

QByteArray Make(const FolderItem& file, const FolderItemRef& base)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(file.Path(), error);
    Record record;
    // A file that cannot be examined still gets a record, which can then be found by its paths
    // alone.
    record.Id = IdentityOf(file.Path()).value_or(Identity{});
    record.AbsolutePath = QByteArray::fromStdString((error ? file.Path() : absolute).string());
    // When no relative path can be made, relative gives an empty one, which reads back as if there
    // had been no base.
    if (base)
        record.RelativePath =
            QByteArray::fromStdString(fs::relative(file.Path(), base->Path(), error).string());
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    // The order has to match the reading in Read.
    out << kMagic << record.Id.Device << record.Id.Inode << record.AbsolutePath << record.RelativePath;
    return data;
}

FolderItemRef Resolve(const QByteArray& data, const FolderItemRef& base)
{
    const std::optional<Record> record = Read(data);
    if (!record)
        return std::nullopt;
    // Tried first, so a file that moved together with its base is found: "img/a.png" recorded
    // under /p is looked for as /q/img/a.png when the base is now /q.
    if (base && !record->RelativePath.isEmpty()) {
        FolderItem relative(base->Path() / record->RelativePath.toStdString());
        if (relative.Exists())
            return relative;
    }
    const fs::path absolute = record->AbsolutePath.toStdString();
    if (FolderItem(absolute).Exists())
        return FolderItem(absolute);
    if (record->Id == Identity{})
        return std::nullopt;
    if (auto found = SearchNear(absolute, record->Id))
        return FolderItem(*found);
    return std::nullopt;
}

}  // namespace SaveInfo
