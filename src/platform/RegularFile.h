#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

// A file opened for reading only when it is a regular file. Named pipes, devices, sockets and
// folders are refused before a byte is read: opening one of them as a document must neither
// wait for a writer (a named pipe blocks an ordinary open until one comes) nor read without
// end (a device reports no size). The type and the size come from the open descriptor, so they
// are those of the file that is then read, whatever happens to the name meanwhile.
//
// A symbolic link is followed unless the caller refuses links: then a link under the name is
// itself refused, as not a regular file (links to the folders on the way are still followed).
// Size() is known before a byte is read, so a caller with a limit reads nothing larger.
class RegularFile {
public:
    enum class Status {
        Open,        // a regular file, ready to be read
        Missing,     // nothing of that name, or a folder on the way is missing
        Unreadable,  // it exists but could not be opened (permissions, a loop of links, ...)
        NotRegular,  // it is a folder, a named pipe, a device, a socket or a refused link
    };
    enum class Links { Follow, Refuse };

    explicit RegularFile(const std::filesystem::path& path, Links links = Links::Follow);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status State() const { return status_; }
    // The system's error number of a failed open or read; 0 otherwise.
    int ErrorNumber() const { return error_; }
    // The system's explanation of ErrorNumber().
    QString ErrorText() const;
    // What a refused file is, as a user would call it: "a folder", "a named pipe", "a symbolic
    // link", ...
    QString KindName() const;
    // Whether what was refused is a folder.
    bool IsFolder() const;
    // The size in bytes when the file was opened.
    std::int64_t Size() const { return size_; }

    // The contents from the start, at most Size() bytes: a file that grows while it is read ends
    // where it ended when it was opened. nullopt when reading fails (ErrorNumber() then says why).
    std::optional<QByteArray> ReadAll();

private:
    int descriptor_ = -1;
    Status status_ = Status::Missing;
    int error_ = 0;
    unsigned type_ = 0;
    std::int64_t size_ = 0;
};
