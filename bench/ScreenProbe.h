#pragma once
// Watches an X display's screen from outside: the root window's pixels, read through the
// shared-memory extension (the server writes them into memory of ours, so a look costs one
// round trip and a copy of the screen), compared with a picture of the screen taken earlier.
#include <QString>

#include <cstdint>
#include <vector>

struct _XDisplay;
struct _XImage;

class ScreenProbe {
public:
    explicit ScreenProbe(const QString& display);
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    // Whether the display could be opened and its screen read.
    bool Up() const { return up_; }

    // Takes the screen as it is now as the picture to compare with.
    void TakeReference();
    // Whether the screen differs from the reference in any pixel now.
    bool Changed();
    // Waits until the screen differs from the reference; the seconds on the monotonic clock at
    // the first look that saw the change, or a negative value when none came within the time.
    double WaitForChange(double startSeconds, double limitSeconds);
    // Waits until the screen is the reference again; false when it is not within the time.
    bool WaitForReference(double limitSeconds);

    // A pixel of the last look, as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const;

    // The monotonic clock in seconds.
    static double Now();

private:
    bool Look();

    _XDisplay* display_ = nullptr;
    _XImage* image_ = nullptr;
    struct Segment;
    Segment* segment_ = nullptr;
    std::vector<std::uint8_t> reference_;
    bool up_ = false;
};
