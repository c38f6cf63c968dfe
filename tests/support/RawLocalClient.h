#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A client of a local socket that writes whatever bytes a test gives it, where the program's
// own sender would only write well-formed messages. Every call is blocking, with a time limit.
class RawLocalClient {
public:
    explicit RawLocalClient(const QString& socketPath);
    ~RawLocalClient();
    RawLocalClient(const RawLocalClient&) = delete;
    RawLocalClient& operator=(const RawLocalClient&) = delete;

    bool Connected() const { return connected_; }
    // Writes the bytes; how many were taken before the other end closed or stopped reading.
    qint64 Write(const QByteArray& bytes);
    // Writes count bytes of "/" and "x" (a path that never ends) in pieces, without holding
    // them all; how many were taken before the other end closed or stopped reading.
    qint64 WriteEndlessPath(qint64 count);
    // The one-byte answer; nullopt when the other end closed without one or none came in time.
    std::optional<char> Answer(int timeoutMs);

private:
    int descriptor_ = -1;
    bool connected_ = false;
};
