/*
 * Connects to a local stream socket and pushes raw bytes at it, then waits for a one-byte reply. A
 * failed connection leaves the object usable: writes then report 0 and Answer gives nullopt.
 */
#include "support/RawLocalClient.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A write that the other end neither takes nor refuses gives up after this long.
constexpr int kWriteTimeoutSeconds = 10;
}  // namespace

RawLocalClient::RawLocalClient(const QString& socketPath)
{
    descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte less than the array is copied, so the zeroed address keeps its terminator; a longer
    // path is cut.
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    const timeval limit{kWriteTimeoutSeconds, 0};
    ::setsockopt(descriptor_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    connected_ = descriptor_ >= 0 &&
                 ::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

RawLocalClient::~RawLocalClient()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

qint64 RawLocalClient::Write(const QByteArray& bytes)
{
    qint64 written = 0;
    while (connected_ && written < bytes.size()) {
        // MSG_NOSIGNAL turns a closed other end into an error here; otherwise SIGPIPE could end
        // the test process.
        const ssize_t sent = ::send(descriptor_, bytes.constData() + written, std::size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // A send timeout also lands here, and the caller gets the partial count.
        if (sent <= 0)
            break;
        written += sent;
    }
    return written;
}

qint64 RawLocalClient::WriteEndlessPath(qint64 count)
{
    qint64 written = Write("/");
    const QByteArray piece(1 << 20, 'x');
    while (written > 0 && written < count) {
        // The last piece is cut to fit: a count of 1500000 goes out as 1, 1048576 and 451423
        // bytes.
        const qsizetype size = qsizetype(std::min<qint64>(piece.size(), count - written));
        const qint64 sent = Write(piece.left(size));
        written += sent;
        if (sent < size)
            break;
    }
    return written;
}

std::optional<char> RawLocalClient::Answer(int timeoutMs)
{
    pollfd ready{descriptor_, POLLIN, 0};
    if (!connected_ || ::poll(&ready, 1, timeoutMs) != 1)
        return std::nullopt;
    char answer = 0;
    // A hang-up also wakes poll; recv then returns 0, which counts as no answer.
    if (::recv(descriptor_, &answer, 1, 0) != 1)
        return std::nullopt;
    return answer;
}
