#pragma once

#include <QByteArray>
#include <atomic>
#include <filesystem>
#include <thread>

// What a document road must refuse rather than read: files that are not regular files.

// A named pipe at the path, with a writer that frees a reader stuck in a blocking open: for a
// few seconds it looks for a reader and, when one waits, writes the given bytes and closes.
// A reader that never blocks is left alone, so a test of such a reader ends at once and a test
// of one that blocks still ends (with the pipe's bytes read) instead of hanging.
class FifoFeeder {
public:
    FifoFeeder(std::filesystem::path path, QByteArray bytes);
    ~FifoFeeder();
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    void Feed();

    std::filesystem::path path_;
    QByteArray bytes_;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

// A listening local socket bound at the path, for as long as the object lives.
class BoundSocket {
public:
    explicit BoundSocket(const std::filesystem::path& path);
    ~BoundSocket();
    // Whether somebody has connected and waits to be accepted.
    bool HasWaitingConnection() const;
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int descriptor_ = -1;
};
