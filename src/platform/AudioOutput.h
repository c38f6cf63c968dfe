#pragma once

#include "platform/AudioMixer.h"

#include <atomic>
#include <chrono>
#include <mutex>

class PulseLibrary;
struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// The program's one stream to the sound server, playing what the mixer makes. It talks to the
// server through the server's own client library (PulseAudio's, which PipeWire's server also
// answers), so that the buffering is the program's to set: the server holds about 45 ms and
// asks for more every 5 ms, enough to ride out a busy moment and little enough that a sound
// is heard well within 50 ms of its event. The stream stays open for the whole run, so a sound
// starts with the next piece the server asks for. A thread of its own opens the library
// (PulseLibrary) and the stream, notices when it fails (the server went away) and opens it
// again as soon as a server answers; while there is none, or no library, the mixer's time
// runs on unheard, so that a sound started meanwhile does not play late, and the game never
// waits for any of it.
class AudioOutput {
public:
    // What the server is asked to hold, and how much it asks for at a time.
    static constexpr int kBufferedFrames = 992;
    static constexpr int kRequestFrames = 110;

    static AudioOutput& Shared();
    // The shared output when something has made it, without making it.
    static AudioOutput* Existing();

    AudioMixer& Mixer() { return mixer_; }
    // Begins connecting, once; later calls do nothing.
    void Start();
    // Whether a stream to a server is open and playing.
    bool IsConnected() const { return state_ == State::Playing; }

private:
    enum class State { Idle, Connecting, OpeningStream, Playing };

    AudioOutput() = default;
    // The output outlives every caller: its threads use it to the end of the process.
    ~AudioOutput() = delete;

    void Supervise();
    // One step of connecting or watching, with the server library's lock held.
    void Step();
    void BeginConnecting();
    void OpenStream();
    void Disconnect();
    // Hands the time since the last call to the mixer as unheard time.
    void SkipUnheardTime();
    static void Fill(pa_stream* stream, std::size_t bytes, void* self);

    AudioMixer mixer_;
    std::once_flag started_;
    // The server's library, opened by the output's thread; nullptr without it.
    const PulseLibrary* pulse_ = nullptr;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::atomic<State> state_ = State::Idle;
    bool firstAttempt_ = true;
    std::chrono::steady_clock::time_point nextAttempt_;
    std::chrono::steady_clock::time_point giveUpAt_;
    std::chrono::steady_clock::time_point unheardSince_;
    double unheardCarry_ = 0;
};
