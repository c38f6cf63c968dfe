#pragma once

#include <cstdint>

// The first steps of every frame: the gate, Escape, the lives, the P key and Return or keypad
// Enter, which work in every state, and the freeze while a banner is shown. Pure: the game
// surface gathers the inputs, carries out the action and stores the new key flags.
class FrameGate {
public:
    struct Inputs {
        bool isRunning = false;
        bool allowFramesAndCollisions = false;
        bool escapeDown = false;
        std::int32_t livesRemaining = 0;
        bool pDown = false;
        bool pKeyWasDown = false;  // PKeyIsDown
        bool enterDown = false;    // Return or keypad Enter
        bool enterKeyWasDown = false;  // IsEnterKeyDown
        bool paused = false;     // pause banner shown
        bool crashed = false;    // crash banner shown
        bool titleShown = false; // level title shown
    };

    enum class Action {
        Skip,           // the game does not run: nothing at all
        EndByEscape,    // end the game, no message
        EndOutOfLives,  // death sound, end with the out-of-lives message
        TogglePause,    // close the pause banner or show it; end the frame
        Respawn,        // sleigh and ring back to 4, 120 frames, sound, banner away, one life less
        DismissTitle,   // close the level title; end the frame
        EnterIgnored,   // Return pressed with no banner to answer; end the frame
        Frozen,         // a banner is shown; end the frame
        Play,           // go on with the rest of the frame
    };

    struct Decision {
        Action action;
        bool pKeyIsDown;      // the new PKeyIsDown
        bool enterKeyIsDown;  // the new IsEnterKeyDown
    };

    static Decision Decide(const Inputs& in);
    // Whether the action ends the frame before the playing steps.
    static bool EndsFrame(Action action) { return action != Action::Play; }
};
