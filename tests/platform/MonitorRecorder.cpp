/*
 * Runs parec as a child process and collects the raw sound it writes to a pipe. Start spawns it
 * and begins a thread that runs Read, which appends samples and refines the start time under
 * lock_; Samples, Count and PlayedAt take the same lock, so they may be called while recording
 * goes on. Stop ends the child, and the end of the pipe then ends the thread.
 */
#include "MonitorRecorder.h"

#include "PrivatePulseServer.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

MonitorRecorder::~MonitorRecorder()
{
    // Destroying a std::thread that is still joinable terminates the program, so the reader has to
    // be joined first.
    Stop();
}

bool MonitorRecorder::Start(QString* why)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (program.isEmpty()) {
        *why = QStringLiteral("parec is not installed (scripts/setup.sh installs it)");
        return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        *why = QStringLiteral("no pipe for parec");
        return false;
    }
    const std::string path = program.toStdString();
    const std::string server = "--server=" + PrivatePulseServer::Address().toStdString();
    const std::string device = std::string("--device=") + PrivatePulseServer::kSink + ".monitor";
    // Read decodes 16-bit little-endian values of one channel and counts time by kRate; the format
    // options and that code must change together.
    std::vector<std::string> args = {path,          server,          device,        "--raw",
                                     "--format=s16le", "--rate=22050", "--channels=1", "--latency-msec=5"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn is
    // done.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the write end becomes the standard output, and both original descriptors are
    // closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's own write end is closed next: while it stayed open, Read would never see the
    // end of the pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        *why = QStringLiteral("parec did not start");
        return false;
    }
    pid_ = pid;
    pipe_ = fds[0];
    reader_ = std::thread([this] { Read(pipe_); });
    QElapsedTimer clock;
    clock.start();
    // On a timeout the child and the thread are still there; Stop or the destructor ends them.
    while (Count() == 0) {
        if (clock.elapsed() > 10000) {
            *why = QStringLiteral("parec recorded nothing from ") + PrivatePulseServer::Address();
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

void MonitorRecorder::Stop()
{
    // The order matters: the child's end closes the pipe's last writer, that lets the thread leave
    // read, and only then may the descriptor be closed. The reset fields make a second call
    // harmless.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (reader_.joinable())
        reader_.join();
    if (pipe_ >= 0) {
        ::close(pipe_);
        pipe_ = -1;
    }
}

void MonitorRecorder::Read(int fd)
{
    std::vector<char> buffer(4096);
    std::vector<char> pending;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0)
            return;
        // Taken before the lock, so that waiting for it does not make the arrival look later.
        const Clock::time_point arrived = Clock::now();
        pending.insert(pending.end(), buffer.begin(), buffer.begin() + got);
        // A read can end inside a sample: of 5 bytes, 4 are decoded and the last stays in pending
        // for the next round.
        const std::size_t whole = pending.size() / 2 * 2;
        std::lock_guard guard(lock_);
        // The low byte comes first, so 0x34 0x12 gives 0x1234. Going through uint8_t keeps a
        // negative char from spreading its sign into the high byte.
        for (std::size_t at = 0; at < whole; at += 2)
            samples_.push_back(std::int16_t(std::uint16_t(std::uint8_t(pending[at])) |
                                            std::uint16_t(std::uint8_t(pending[at + 1])) << 8));
        pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(whole));
        // With 22050 samples in all, the piece ends one second after the start, so its arrival
        // less one second is a possible start.
        const auto played = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(samples_.size()) / kRate));
        start_ = std::min(start_, arrived - played);
    }
}

std::vector<std::int16_t> MonitorRecorder::Samples() const
{
    std::lock_guard guard(lock_);
    return samples_;
}

std::size_t MonitorRecorder::Count() const
{
    std::lock_guard guard(lock_);
    return samples_.size();
}

MonitorRecorder::Clock::time_point MonitorRecorder::PlayedAt(std::size_t index) const
{
    std::lock_guard guard(lock_);
    // Sample 11025 gives half a second after start_. Until a first piece has arrived start_ is the
    // largest time there is, so ask only after Start has succeeded.
    return start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(index) / kRate));
}
