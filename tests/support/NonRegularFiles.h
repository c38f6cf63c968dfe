#pragma once

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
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

// A named pipe that nobody writes into, as one left in a folder would be: a reader that opens
// it as a file waits there. So that such a reader cannot hang the test, once the patience given
// has run out a writer comes to every reader that waits and leaves at once (the reader finds
// the pipe empty); ReaderWaited() then tells the test that a reader had waited.
class PipeWithoutWriter {
public:
    PipeWithoutWriter(std::filesystem::path path, std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~PipeWithoutWriter();
    PipeWithoutWriter(const PipeWithoutWriter&) = delete;
    PipeWithoutWriter& operator=(const PipeWithoutWriter&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Whether a reader was found waiting at the pipe after the patience had run out.
    bool ReaderWaited() const { return waited_; }

private:
    void Watch(std::chrono::milliseconds patience);

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable ending_;
    bool stop_ = false;
    std::atomic<bool> waited_{false};
    std::thread watcher_;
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
