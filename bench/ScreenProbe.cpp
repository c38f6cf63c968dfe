/*
 * Reads the whole screen through X shared memory and compares it with a picture taken earlier, to
 * tell when it changes or comes back. The constructor sets up the segment and takes a first look,
 * whose result is kept in up_. Each Look overwrites image_, which Changed compares with reference_
 * and Pixel reads, so TakeReference must come before either wait.
 */
#include "ScreenProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstring>
#include <ctime>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <thread>

struct ScreenProbe::Segment {
    XShmSegmentInfo info{};
};

namespace {

// Between two looks the server serves the program being measured.
constexpr auto kLookPause = std::chrono::microseconds(1500);

}  // namespace

ScreenProbe::ScreenProbe(const QString& display)
{
    display_ = XOpenDisplay(display.toLocal8Bit().constData());
    if (!display_ || !XShmQueryExtension(display_))
        return;
    const int screen = DefaultScreen(display_);
    segment_ = new Segment;
    image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                             nullptr, &segment_->info, DisplayWidth(display_, screen), DisplayHeight(display_, screen));
    if (!image_)
        return;
    segment_->info.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
    if (segment_->info.shmid < 0)
        return;
    segment_->info.shmaddr = image_->data = static_cast<char*>(shmat(segment_->info.shmid, nullptr, 0));
    segment_->info.readOnly = False;
    // Marked for removal at once: it goes when both sides have let it go, however this ends.
    XShmAttach(display_, &segment_->info);
    // Makes sure the server has handled the attach before the segment is marked for removal.
    XSync(display_, False);
    shmctl(segment_->info.shmid, IPC_RMID, nullptr);
    up_ = Look();
}

ScreenProbe::~ScreenProbe()
{
    // The address is still null if the constructor returned before attaching, and then there is
    // nothing to detach.
    if (segment_ && image_ && segment_->info.shmaddr) {
        XShmDetach(display_, &segment_->info);
        XSync(display_, False);
        shmdt(segment_->info.shmaddr);
        // The memory is no longer mapped, so the image must not keep pointing at it.
        image_->data = nullptr;
    }
    if (image_)
        XDestroyImage(image_);
    delete segment_;
    if (display_)
        XCloseDisplay(display_);
}

double ScreenProbe::Now()
{
    // The monotonic clock does not jump when the time of day is set.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool ScreenProbe::Look()
{
    return XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes) != 0;
}

void ScreenProbe::TakeReference()
{
    Look();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image_->data);
    reference_.assign(bytes, bytes + std::size_t(image_->bytes_per_line) * image_->height);
}

bool ScreenProbe::Changed()
{
    return Look() && std::memcmp(image_->data, reference_.data(), reference_.size()) != 0;
}

double ScreenProbe::WaitForChange(double startSeconds, double limitSeconds)
{
    // The limit runs from the caller's start, which must come from Now, not from this call. The
    // result is a point in time: with a start of 100.0 and the change seen by a look begun at
    // 100.25, it is 100.25.
    while (Now() - startSeconds < limitSeconds) {
        // The change came before the look that saw it was served.
        const double look = Now();
        if (Changed())
            return look;
        std::this_thread::sleep_for(kLookPause);
    }
    return -1;
}

std::uint32_t ScreenProbe::Pixel(int x, int y) const
{
    // Reads the last look without taking a new one, and keeps only the low 24 bits.
    return std::uint32_t(XGetPixel(image_, x, y)) & 0xFFFFFFu;
}

bool ScreenProbe::WaitForReference(double limitSeconds)
{
    const double start = Now();
    while (Now() - start < limitSeconds) {
        if (!Changed())
            return true;
        // No moment is reported here, so a coarser pause than in WaitForChange is enough.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
