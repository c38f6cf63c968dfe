#pragma once

#include "common/GlobalMethods.h"

#include <functional>

// What the helpers of every layer need of the layers above them and of the system: the program's
// message windows, the application's preparation for its end, and the system's version. The
// program's wiring (app/Wiring) installs the set; tests install members of their own for a while.
struct CommonServices {
    // Shows a message window (empty: a message is only logged).
    GlobalMethods::MessageWindowShower ShowMessage;
    // Closes every window and saves the preferences without quitting, for an updater that is about
    // to relaunch the program (empty: nothing).
    std::function<void()> PrepareQuit;
    // Where the running system's version comes from (empty: the system).
    GlobalMethods::SystemVersionSource SystemVersion;

    static void Install(const CommonServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static CommonServices Installed();
};
