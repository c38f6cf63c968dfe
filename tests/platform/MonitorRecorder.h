#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Records what the private server's sink plays, as a listener would hear it: `parec` on the
// sink's monitor, in the sink's own format, read by a thread of its own that notes when each
// piece arrived. From those arrivals it tells when a recorded sample was played: the sink plays
// in real time, so sample i sounded at (start + i / rate), where start is taken from the piece
// that came soonest after its samples; any delay of the recorder only makes that later.
class MonitorRecorder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kRate = 22050;

    MonitorRecorder() = default;
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    // Starts recording and waits for the first samples; false with the reason otherwise.
    bool Start(QString* why);
    void Stop();

    std::vector<std::int16_t> Samples() const;
    std::size_t Count() const;
    // When the sample of an index sounded (an upper bound).
    Clock::time_point PlayedAt(std::size_t index) const;

private:
    void Read(int fd);

    mutable std::mutex lock_;
    std::vector<std::int16_t> samples_;
    // The earliest start that any piece's arrival allows (see above).
    Clock::time_point start_ = Clock::time_point::max();
    int pid_ = -1;
    int pipe_ = -1;
    std::thread reader_;
};
