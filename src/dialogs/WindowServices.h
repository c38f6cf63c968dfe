#pragma once

#include "dialogs/PreferencesWindow.h"
#include "dialogs/UpdateCheckStarter.h"

// What the openers of this layer and the windows beside each other need of windows they cannot
// include: the preferences window (prefs/) that the menu's opener makes, and the update check
// (update/) that the preferences window starts. The program's wiring installs the windows' own;
// tests install their own.
struct WindowServices {
    // Makes a new preferences window (empty: none can be made).
    PreferencesWindowMaker MakePreferencesWindow;
    // Starts an update check (empty: none can run).
    GlobalMethods::UpdateCheckStarter StartUpdateCheck;

    static void Install(const WindowServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static WindowServices Installed();
};
