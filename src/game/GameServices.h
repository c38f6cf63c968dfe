#pragma once

#include "game/HighScoreEntry.h"

// What the game needs of the windows above it: the window that takes a new high score's name.
// The program's wiring installs the windows' own; tests install their own entries.
struct GameServices {
    // Makes a new, not yet shown entry (empty: none can be made).
    HighScoreEntry::Maker MakeHighScoreEntry;

    static void Install(const GameServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static GameServices Installed();
};
