#include "support/OwnDisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

// Reads what the server writes to the pipe until the line with its display number ends, the
// pipe closes or the time is up.
std::string ReadDisplayNumber(int fd)
{
    std::string told;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (told.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[32];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        told.append(buffer, static_cast<size_t>(got));
    }
    const size_t end = told.find('\n');
    return end == std::string::npos ? std::string() : told.substr(0, end);
}

}  // namespace

OwnDisplay::OwnDisplay()
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        problem_ = std::string("no pipe for the X server: ") + std::strerror(errno);
        return;
    }
    server_ = ::fork();
    if (server_ == 0) {
        // The server writes its display number to descriptor 3 once it accepts connections.
        ::dup2(pipeEnds[1], 3);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            ::dup2(quiet, STDERR_FILENO);
        // It ends with the test process, however that ends (a crash, a time-out's kill).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() == 1)
            ::_exit(127);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (server_ < 0) {
        ::close(pipeEnds[0]);
        problem_ = std::string("could not start Xvfb: ") + std::strerror(errno);
        return;
    }
    const std::string number = ReadDisplayNumber(pipeEnds[0]);
    ::close(pipeEnds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        problem_ = "Xvfb did not come up (is it installed?)";
        ::kill(server_, SIGKILL);
        ::waitpid(server_, nullptr, 0);
        server_ = -1;
        return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
}

OwnDisplay::~OwnDisplay()
{
    if (server_ <= 0)
        return;
    ::kill(server_, SIGTERM);
    // A server that does not end on the request is ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (::waitpid(server_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(server_, SIGKILL);
            ::waitpid(server_, &status, 0);
            return;
        }
        ::usleep(10000);
    }
}
