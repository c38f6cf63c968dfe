#include "sprites/private_sprite_timer.h"

#include "common/CorePreferences.h"
#include "platform/RunningApplication.h"
#include "platform/Clock.h"
#include "platform/KeyState.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/SpriteServices.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The Mac virtual key code of Q.
constexpr int kQuitKeyCode = 12;

bool MouseButtonDown()
{
    if (const auto down = SpriteServices::Installed().MouseDown)
        return down();
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

bool CommandKeyDown()
{
    if (const auto down = SpriteServices::Installed().CommandKeyDown)
        return down();
    // The key that goes with Q to quit is Ctrl here (Qt reports the Mac's Command as Ctrl too).
    return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
}

// Counts a tick or blocking run for the lifetime of the guard.
class BusyGuard {
public:
    explicit BusyGuard(int& count) : count_(count) { ++count_; }
    ~BusyGuard() { --count_; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    int& count_;
};

}  // namespace

private_sprite_timer::private_sprite_timer(LumoGLSpriteSurface* surface) : private_surface(surface)
{
    setTimerType(Qt::PreciseTimer);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &private_sprite_timer::Event_Action);
}

private_sprite_timer::~private_sprite_timer() = default;

bool private_sprite_timer::Update()
{
    SpriteFrame::ClockInput input;
    LumoGLSpriteSurface* surface = private_surface.data();
    input.surfaceAlive = surface != nullptr;
    if (surface) {
        input.clickToStop = surface->ClickToStop();
        input.mouseDown = input.clickToStop && MouseButtonDown();
        input.commandKeyDown = CommandKeyDown();
        input.quitKeyDown = input.commandKeyDown && KeyState::Global().IsDown(kQuitKeyCode);
    }
    return SpriteFrame::KeepRunning(private_running, input);
}

void private_sprite_timer::Run(bool asynchronous)
{
    private_running = true;
    QPointer<LumoGLSpriteSurface> surface = private_surface;
    if (asynchronous) {
        const float speed = surface ? surface->FrameSpeed() : 0.0f;
        start(SpriteFrame::FramePeriodMilliseconds(speed));
        return;
    }
    BusyGuard busy(busy_);
    QCoreApplication::processEvents();
    while (Update()) {
        const std::int64_t startTick = Clock::Current().Ticks();
        surface->Update();
        // Unlike a bare busy wait, the wait serves events: Qt only learns of keys and mouse
        // presses (which the frames and the keep-running test poll) from its event queue.
        while (Update() && double(Clock::Current().Ticks()) < double(startTick) + double(surface->FrameSpeed())) {
            QCoreApplication::processEvents();
            if (Update())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void private_sprite_timer::Stop()
{
    private_running = false;
    // Stopped from inside a frame: the tick that runs it is the last. Were the timer left on
    // until the tick's end, a modal loop that the frame opens would run frames of a stopped
    // clock meanwhile.
    if (Busy())
        stop();
}

void private_sprite_timer::Event_Action()
{
    BusyGuard busy(busy_);
    try {
        LumoGLSpriteSurface* surface = private_surface.data();
        if (!surface) {
            stop();
            return;
        }
        surface->Update();
        if (!Update())
            stop();
    } catch (const RuntimeException& error) {
        FrameFailed(error);
    } catch (const std::exception& error) {
        FrameFailed(RuntimeException(QString::fromLocal8Bit(error.what())));
    }
}

void private_sprite_timer::FrameFailed(const RuntimeException& error)
{
    if (RunningApplication* app = RunningApplication::Current())
        app->EndWithEscapedException(error);
    CorePreferences::FinishWritesBeforeExit();
    std::fflush(nullptr);
    std::_Exit(1);
}
