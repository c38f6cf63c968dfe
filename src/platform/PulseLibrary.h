#pragma once

#include <pulse/pulseaudio.h>

#include <memory>

// The sound server's client library, opened when the sound output first needs it rather than
// by the dynamic loader at the program's start: with what it pulls in (the sound file codecs,
// the system journal, a crypto library) it is some thirty libraries that every start would map
// and relocate before the first window, while the first sound comes later. The functions the
// output calls are looked up once and reached through this table.
class PulseLibrary {
public:
    // The system's library, opened at the first call from any thread; nullptr when it is not
    // installed or lacks one of the functions (the program then runs without sound).
    static const PulseLibrary* System();
    // The library of that file name (a name the dynamic loader resolves, or a path), opened
    // anew; nullptr as above.
    static std::unique_ptr<PulseLibrary> Open(const char* fileName);

    ~PulseLibrary();
    PulseLibrary(const PulseLibrary&) = delete;
    PulseLibrary& operator=(const PulseLibrary&) = delete;

    decltype(&pa_threaded_mainloop_new) threaded_mainloop_new = nullptr;
    decltype(&pa_threaded_mainloop_start) threaded_mainloop_start = nullptr;
    decltype(&pa_threaded_mainloop_lock) threaded_mainloop_lock = nullptr;
    decltype(&pa_threaded_mainloop_unlock) threaded_mainloop_unlock = nullptr;
    decltype(&pa_threaded_mainloop_get_api) threaded_mainloop_get_api = nullptr;
    decltype(&pa_proplist_new) proplist_new = nullptr;
    decltype(&pa_proplist_sets) proplist_sets = nullptr;
    decltype(&pa_proplist_free) proplist_free = nullptr;
    decltype(&pa_context_new_with_proplist) context_new_with_proplist = nullptr;
    decltype(&pa_context_connect) context_connect = nullptr;
    decltype(&pa_context_get_state) context_get_state = nullptr;
    decltype(&pa_context_disconnect) context_disconnect = nullptr;
    decltype(&pa_context_unref) context_unref = nullptr;
    decltype(&pa_stream_new_with_proplist) stream_new_with_proplist = nullptr;
    decltype(&pa_stream_set_write_callback) stream_set_write_callback = nullptr;
    decltype(&pa_stream_connect_playback) stream_connect_playback = nullptr;
    decltype(&pa_stream_get_state) stream_get_state = nullptr;
    decltype(&pa_stream_begin_write) stream_begin_write = nullptr;
    decltype(&pa_stream_cancel_write) stream_cancel_write = nullptr;
    decltype(&pa_stream_write) stream_write = nullptr;
    decltype(&pa_stream_disconnect) stream_disconnect = nullptr;
    decltype(&pa_stream_unref) stream_unref = nullptr;

private:
    explicit PulseLibrary(void* handle) : handle_(handle) {}
    // Whether every function above was found.
    bool Resolve();

    void* handle_ = nullptr;
};
