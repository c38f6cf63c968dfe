#pragma once

#include "MonitorRecorder.h"
#include "PrivatePulseServer.h"
#include "RecordedSound.h"

#include <QString>
#include <functional>

// The private server with the program's output connected to it and its sink being recorded:
// what a test needs to hear the program.
class ListeningServer {
public:
    // Starts the server (when it does not run) and the program's output, waits until the
    // output's stream is on this server, then starts recording; false with the reason otherwise.
    bool Listen(QString* why);

    // Lets the event loop run until the test holds or the time is up.
    static bool WaitFor(const std::function<bool()>& test, int milliseconds);
    // Waits until the recording from a sample on holds count whole copies of the clip.
    bool Hears(const Samples& clip, std::size_t from, std::size_t count = 1, int milliseconds = 5000) const;
    // Waits until the recording has grown by the given number of samples.
    bool Records(std::size_t samples, int milliseconds) const;

    // The samples of a shipped sound, read straight from its file (16 bits, one channel).
    static Samples ShippedSamples(const QString& relative);

    PrivatePulseServer Server;
    MonitorRecorder Recorder;
};
