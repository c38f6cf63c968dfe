/*
 * Checks the gate that picks the one action a frame starts with, from the keys and the state of
 * the game. The decision also reports P and return as down or not, and the caller passes these
 * back as the was-down inputs of the next frame, which is how a held key acts only once. Where
 * several reasons meet, the table fixes the order: escape beats running out of lives, that beats
 * P, P beats return, and a fresh return beats the pause.
 */
#include "game/FrameGate.h"

#include <gtest/gtest.h>

using Action = FrameGate::Action;
using Inputs = FrameGate::Inputs;

namespace {

// The inputs of ordinary play, which alone give Action::Play. Fields not set here keep the
// defaults of Inputs, and the rows count on those meaning no key down and no banner shown.
Inputs Running()
{
    Inputs in;
    in.isRunning = true;
    in.allowFramesAndCollisions = true;
    in.livesRemaining = 3;
    return in;
}

struct Case {
    const char* name;
    Inputs in;
    Action action;
    bool pKeyIsDown;
    bool enterKeyIsDown;
};

// Builds a row's inputs from a fresh copy of the running state, so a row names only what it
// changes and cannot affect another row.
template <typename F>
Inputs With(F change)
{
    Inputs in = Running();
    change(in);
    return in;
}

}  // namespace

TEST(FrameGate, DecidesTheFirstStepsOfAFrame)
{
    // The reported key states are not just the raw keys. A frame that ends by running out of lives
    // reports P as up even when it is down, and a P press leaves return unreported, so a return
    // still held in the next frame counts as a new press.
    const std::vector<Case> cases = {
        {"not running", With([](Inputs& i) { i.isRunning = false; i.escapeDown = true; }), Action::Skip, false, false},
        {"frames held back", With([](Inputs& i) { i.allowFramesAndCollisions = false; }), Action::Skip, false, false},
        {"escape", With([](Inputs& i) { i.escapeDown = true; i.livesRemaining = -1; }), Action::EndByEscape, false,
         false},
        {"escape on the title", With([](Inputs& i) { i.escapeDown = true; i.titleShown = true; }),
         Action::EndByEscape, false, false},
        {"out of lives", With([](Inputs& i) { i.livesRemaining = -1; i.pDown = true; }), Action::EndOutOfLives,
         false, false},
        {"no life left is still playing", With([](Inputs& i) { i.livesRemaining = 0; }), Action::Play, false, false},
        {"P pressed pauses", With([](Inputs& i) { i.pDown = true; }), Action::TogglePause, true, false},
        {"P pressed resumes", With([](Inputs& i) { i.pDown = true; i.paused = true; }), Action::TogglePause, true,
         false},
        {"P held: no second toggle, still paused",
         With([](Inputs& i) { i.pDown = true; i.pKeyWasDown = true; i.paused = true; }), Action::Frozen, true, false},
        {"P held while playing goes on",
         With([](Inputs& i) { i.pDown = true; i.pKeyWasDown = true; }), Action::Play, true, false},
        {"P released", With([](Inputs& i) { i.pKeyWasDown = true; }), Action::Play, false, false},
        {"return on a crash respawns", With([](Inputs& i) { i.enterDown = true; i.crashed = true; i.titleShown = true; }),
         Action::Respawn, false, true},
        {"return while paused still respawns",
         With([](Inputs& i) { i.enterDown = true; i.crashed = true; i.paused = true; }), Action::Respawn, false, true},
        {"return on the title", With([](Inputs& i) { i.enterDown = true; i.titleShown = true; }),
         Action::DismissTitle, false, true},
        {"return with no banner", With([](Inputs& i) { i.enterDown = true; }), Action::EnterIgnored, false, true},
        {"return held", With([](Inputs& i) { i.enterDown = true; i.enterKeyWasDown = true; i.crashed = true; }),
         Action::Frozen, false, true},
        {"return released", With([](Inputs& i) { i.enterKeyWasDown = true; }), Action::Play, false, false},
        {"P press comes before return",
         With([](Inputs& i) { i.pDown = true; i.enterDown = true; i.crashed = true; }), Action::TogglePause, true,
         false},
        {"paused", With([](Inputs& i) { i.paused = true; }), Action::Frozen, false, false},
        {"crashed", With([](Inputs& i) { i.crashed = true; }), Action::Frozen, false, false},
        {"title", With([](Inputs& i) { i.titleShown = true; }), Action::Frozen, false, false},
        {"playing", Running(), Action::Play, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameGate::Decision d = FrameGate::Decide(c.in);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.pKeyIsDown, c.pKeyIsDown);
        EXPECT_EQ(d.enterKeyIsDown, c.enterKeyIsDown);
        // Play alone lets the rest of the frame run; even EnterIgnored, a return press with no
        // banner to act on, ends it.
        EXPECT_EQ(FrameGate::EndsFrame(d.action), c.action != Action::Play);
    }
}

// P held over many frames toggles once; released and pressed again toggles again.
TEST(FrameGate, PauseTogglesOncePerPress)
{
    Inputs in = Running();
    int toggles = 0;
    // Two presses, in frames 1 to 3 and 6 to 7. Frame 1 pauses and frame 6 resumes, so two toggles
    // leave the game unpaused; without the memory of the last frame there would be five.
    const bool pressed[] = {true, true, true, false, false, true, true, false};
    for (bool p : pressed) {
        in.pDown = p;
        const FrameGate::Decision d = FrameGate::Decide(in);
        if (d.action == Action::TogglePause) {
            ++toggles;
            // The gate only asks for the toggle; flipping the flag is left to the caller.
            in.paused = !in.paused;
        }
        in.pKeyWasDown = d.pKeyIsDown;
    }
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(in.paused);
}
