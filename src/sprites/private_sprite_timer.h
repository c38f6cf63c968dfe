#pragma once

#include "sprites/SpriteFrame.h"

#include <QPointer>
#include <QTimer>

#include <functional>

class LumoGLSpriteSurface;
class RuntimeException;

// The frame clock of one sprite surface: runs the surface's frame (its Update) once per frame
// period, from a repeating precise timer while the event loop runs (asynchronous), or in a loop
// that holds the caller until the clock stops (blocking). It stops itself when the surface is
// gone, on a mouse press while the surface's ClickToStop is set, and on Command (Ctrl here)
// held together with Q (both polled through SpriteServices). It names its surface only weakly.
class private_sprite_timer : public QTimer {
public:
    explicit private_sprite_timer(LumoGLSpriteSurface* surface);
    ~private_sprite_timer() override;

    // Asynchronous: the timer fires every Int32(FrameSpeed × 16.6666666667) ms and Run returns
    // at once. Blocking: frames run inside the call, paced by the tick counter, until the clock
    // stops; pending events are served while it waits for the next frame.
    void Run(bool asynchronous);
    // Clears the running flag; a repeating timer still runs one more frame at its next tick.
    // Inside a frame no further frame runs, not even from a modal loop that the frame opens.
    void Stop();
    // One tick: a frame, then the keep-running test. An exception a frame raises goes to the
    // application's unhandled-exception path here, so that it never unwinds through Qt.
    void Event_Action();

    bool Running() const { return private_running; }
    // 2 while the timer fires repeatedly, 0 when it is off.
    int Mode() const { return isActive() ? 2 : 0; }
    // Whether a tick or a blocking run is under way (the surface then leaves the clock's
    // deletion to the event loop).
    bool Busy() const { return busy_ > 0; }

private:
    // The keep-running test.
    bool Update();
    [[noreturn]] static void FrameFailed(const RuntimeException& error);

    QPointer<LumoGLSpriteSurface> private_surface;
    bool private_running = false;
    int busy_ = 0;
};
