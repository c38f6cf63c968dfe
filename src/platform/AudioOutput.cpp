#include "platform/AudioOutput.h"

#include "platform/PulseLibrary.h"

#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<AudioOutput*> gShared = nullptr;

// How often the thread looks at the connection, how long it waits between attempts while no
// server answers, and how long one attempt may take.
constexpr auto kWatchPeriod = std::chrono::milliseconds(20);
constexpr auto kRetryPeriod = std::chrono::milliseconds(200);
constexpr auto kAttemptLimit = std::chrono::seconds(3);

constexpr std::uint32_t kBytesPerFrame = 2;

bool Good(pa_context_state_t state)
{
    return state == PA_CONTEXT_CONNECTING || state == PA_CONTEXT_AUTHORIZING || state == PA_CONTEXT_SETTING_NAME ||
           state == PA_CONTEXT_READY;
}

}  // namespace

AudioOutput& AudioOutput::Shared()
{
    static AudioOutput* const output = [] {
        auto* made = new AudioOutput;
        gShared = made;
        return made;
    }();
    return *output;
}

AudioOutput* AudioOutput::Existing()
{
    return gShared;
}

void AudioOutput::Start()
{
    std::call_once(started_, [this] {
        unheardSince_ = Clock::now();
        nextAttempt_ = unheardSince_;
        // The server's library is opened on the output's own thread: the caller (the first
        // sound, or the start of the program) does not wait for it to load.
        std::thread([this] { Supervise(); }).detach();
    });
}

void AudioOutput::Supervise()
{
    pulse_ = PulseLibrary::System();
    if (pulse_) {
        loop_ = pulse_->threaded_mainloop_new();
        if (loop_ && pulse_->threaded_mainloop_start(loop_) < 0)
            loop_ = nullptr;
    }
    for (;;) {
        // Without the library there is never a server: the time runs on unheard.
        if (loop_) {
            pulse_->threaded_mainloop_lock(loop_);
            Step();
            pulse_->threaded_mainloop_unlock(loop_);
        }
        if (state_ != State::Playing)
            SkipUnheardTime();
        std::this_thread::sleep_for(kWatchPeriod);
    }
}

void AudioOutput::Step()
{
    const Clock::time_point now = Clock::now();
    const bool contextFailed = context_ && !Good(pulse_->context_get_state(context_));
    const bool streamFailed = stream_ && pulse_->stream_get_state(stream_) != PA_STREAM_CREATING &&
                              pulse_->stream_get_state(stream_) != PA_STREAM_READY;
    if (contextFailed || streamFailed || (state_ != State::Playing && state_ != State::Idle && now > giveUpAt_)) {
        // A server that went away may be back at once (a restart): the next attempt comes soon.
        Disconnect();
        nextAttempt_ = now + kRetryPeriod;
        return;
    }
    switch (state_.load()) {
    case State::Idle:
        if (now >= nextAttempt_)
            BeginConnecting();
        break;
    case State::Connecting:
        if (pulse_->context_get_state(context_) == PA_CONTEXT_READY)
            OpenStream();
        break;
    case State::OpeningStream:
        if (pulse_->stream_get_state(stream_) == PA_STREAM_READY)
            state_ = State::Playing;
        break;
    case State::Playing:
        break;
    }
}

void AudioOutput::BeginConnecting()
{
    pa_proplist* properties = pulse_->proplist_new();
    pulse_->proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tolvane");
    pulse_->proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "tolvane");
    context_ = pulse_->context_new_with_proplist(pulse_->threaded_mainloop_get_api(loop_), "Tolvane", properties);
    pulse_->proplist_free(properties);
    giveUpAt_ = Clock::now() + kAttemptLimit;
    if (!context_) {
        nextAttempt_ = Clock::now() + kRetryPeriod;
        return;
    }
    // Only the first attempt may have the library start a server, as any program's first
    // connection may; asking again every 200 ms must not start one each time.
    const auto flags = firstAttempt_ ? PA_CONTEXT_NOFLAGS : PA_CONTEXT_NOAUTOSPAWN;
    firstAttempt_ = false;
    if (pulse_->context_connect(context_, nullptr, flags, nullptr) < 0) {
        Disconnect();
        nextAttempt_ = Clock::now() + kRetryPeriod;
        return;
    }
    state_ = State::Connecting;
}

void AudioOutput::OpenStream()
{
    const pa_sample_spec spec{PA_SAMPLE_S16NE, std::uint32_t(AudioClip::kSampleRate), 1};
    pa_proplist* properties = pulse_->proplist_new();
    pulse_->proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    stream_ = pulse_->stream_new_with_proplist(context_, "Sound effects and music", &spec, nullptr, properties);
    pulse_->proplist_free(properties);
    if (!stream_) {
        Disconnect();
        return;
    }
    pulse_->stream_set_write_callback(stream_, &AudioOutput::Fill, this);
    pa_buffer_attr buffering{};
    buffering.maxlength = std::uint32_t(-1);
    buffering.tlength = kBufferedFrames * kBytesPerFrame;
    buffering.prebuf = std::uint32_t(-1);
    buffering.minreq = kRequestFrames * kBytesPerFrame;
    buffering.fragsize = std::uint32_t(-1);
    // The whole way to the speaker is kept to the buffered time, not only the stream's part.
    if (pulse_->stream_connect_playback(stream_, nullptr, &buffering, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
        Disconnect();
        return;
    }
    state_ = State::OpeningStream;
}

void AudioOutput::Disconnect()
{
    if (stream_) {
        pulse_->stream_set_write_callback(stream_, nullptr, nullptr);
        pulse_->stream_disconnect(stream_);
        pulse_->stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pulse_->context_disconnect(context_);
        pulse_->context_unref(context_);
        context_ = nullptr;
    }
    if (state_ == State::Playing)
        unheardSince_ = Clock::now();
    state_ = State::Idle;
}

void AudioOutput::SkipUnheardTime()
{
    const Clock::time_point now = Clock::now();
    unheardCarry_ += std::chrono::duration<double>(now - unheardSince_).count() * AudioClip::kSampleRate;
    unheardSince_ = now;
    const int frames = int(unheardCarry_);
    unheardCarry_ -= frames;
    if (frames > 0)
        mixer_.Skip(frames);
}

void AudioOutput::Fill(pa_stream* stream, std::size_t bytes, void* self)
{
    auto* output = static_cast<AudioOutput*>(self);
    while (bytes >= kBytesPerFrame) {
        void* data = nullptr;
        std::size_t chunk = bytes;
        if (output->pulse_->stream_begin_write(stream, &data, &chunk) < 0 || !data)
            return;
        const std::size_t frames = std::min(chunk, bytes) / kBytesPerFrame;
        if (frames == 0) {
            output->pulse_->stream_cancel_write(stream);
            return;
        }
        output->mixer_.Mix(static_cast<std::int16_t*>(data), int(frames));
        output->pulse_->stream_write(stream, data, frames * kBytesPerFrame, nullptr, 0, PA_SEEK_RELATIVE);
        bytes -= frames * kBytesPerFrame;
    }
}
