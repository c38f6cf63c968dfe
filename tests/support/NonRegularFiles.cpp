#include "support/NonRegularFiles.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

FifoFeeder::FifoFeeder(std::filesystem::path path, QByteArray bytes) : path_(std::move(path)), bytes_(std::move(bytes))
{
    if (::mkfifo(path_.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a named pipe");
    writer_ = std::thread([this] { Feed(); });
}

FifoFeeder::~FifoFeeder()
{
    stop_ = true;
    writer_.join();
}

void FifoFeeder::Feed()
{
    // A reader that went away must not end the test program through SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!stop_ && std::chrono::steady_clock::now() < until) {
        // Without a reader this fails at once (ENXIO).
        const int out = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (out >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(out, bytes_.constData(), std::size_t(bytes_.size()));
            ::close(out);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PipeWithoutWriter::PipeWithoutWriter(std::filesystem::path path, std::chrono::milliseconds patience)
    : path_(std::move(path))
{
    if (::mkfifo(path_.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a named pipe");
    watcher_ = std::thread([this, patience] { Watch(patience); });
}

PipeWithoutWriter::~PipeWithoutWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    ending_.notify_all();
    watcher_.join();
}

void PipeWithoutWriter::Watch(std::chrono::milliseconds patience)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (ending_.wait_for(lock, patience, [this] { return stop_; }))
        return;
    // From now on every reader that waits is let go, however often it comes back, until the
    // object goes. Without a reader the open fails at once (ENXIO); with one waiting in its
    // open, it succeeds, and closing at once gives the reader an empty pipe.
    while (!stop_) {
        const int out = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (out >= 0) {
            waited_ = true;
            ::close(out);
        }
        ending_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
    }
}

BoundSocket::BoundSocket(const std::filesystem::path& path)
{
    descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (descriptor_ < 0 || ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(descriptor_, 4) != 0)
        throw std::runtime_error("cannot bind a local socket");
}

bool BoundSocket::HasWaitingConnection() const
{
    pollfd waiting{descriptor_, POLLIN, 0};
    return ::poll(&waiting, 1, 0) == 1;
}

BoundSocket::~BoundSocket()
{
    ::close(descriptor_);
}
