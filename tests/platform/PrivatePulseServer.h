#pragma once

#include <QProcess>
#include <QString>
#include <memory>

// A PulseAudio server of the test's own, with nothing of the machine's: its own runtime and
// home folders and socket, no configuration read (-n), only a null sink in the format the
// program mixes in (22050 Hz, one channel, 16 bits; so nothing is converted and what plays
// can be compared sample for sample), and the native protocol on its socket. The socket's
// place is the same for the whole test program, and PULSE_SERVER points there from the first
// server on, so that the program's output finds every later server the way it finds the
// user's after a restart.
class PrivatePulseServer {
public:
    static constexpr const char* kSink = "tolvane";

    PrivatePulseServer() = default;
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // Starts the server and waits until it takes clients; false with the reason otherwise.
    bool Start(QString* why);
    // Ends the server with a signal (SIGKILL: it vanishes, SIGTERM: it shuts down) and waits
    // until it has gone.
    void End(int signal);
    bool IsRunning() const;
    // How many playback streams the server has now (pactl asked); -1 when it does not answer.
    int PlaybackStreams() const;

    // "unix:" and the socket's path.
    static QString Address();

private:
    std::unique_ptr<QProcess> process_;
};
