/*
 * Picks one action per frame by testing the inputs in order of precedence, the first match
 * winning. The caller must pass the returned key flags back in with the next frame.
 */
#include "game/FrameGate.h"

FrameGate::Decision FrameGate::Decide(const Inputs& in)
{
    // Both flags start unchanged, so an early return keeps them.
    Decision d{Action::Skip, in.pKeyWasDown, in.enterKeyWasDown};
    if (!in.isRunning || !in.allowFramesAndCollisions)
        return d;
    if (in.escapeDown) {
        d.action = Action::EndByEscape;
        return d;
    }
    // At 0 lives play goes on.
    if (in.livesRemaining == -1) {
        d.action = Action::EndOutOfLives;
        return d;
    }
    // One toggle per press: a held key goes on to the next steps.
    if (in.pDown && !in.pKeyWasDown) {
        d.action = Action::TogglePause;
        d.pKeyIsDown = true;
        return d;
    }
    if (!in.pDown)
        d.pKeyIsDown = false;
    if (in.enterDown && !in.enterKeyWasDown) {
        // A crash outranks a title; a pause alone gives EnterIgnored.
        d.action = in.crashed ? Action::Respawn : in.titleShown ? Action::DismissTitle : Action::EnterIgnored;
        d.enterKeyIsDown = true;
        return d;
    }
    if (!in.enterDown)
        d.enterKeyIsDown = false;
    d.action = (in.crashed || in.titleShown || in.paused) ? Action::Frozen : Action::Play;
    return d;
}
