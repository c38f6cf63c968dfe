#pragma once

#include <functional>

// What the sprite engine's frame clock polls of the system between frames: the mouse button and
// the Command key (Ctrl here). Tests install their own states.
struct SpriteServices {
    // Empty: Qt's state.
    std::function<bool()> MouseDown;
    std::function<bool()> CommandKeyDown;

    static void Install(const SpriteServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static SpriteServices Installed();
};
