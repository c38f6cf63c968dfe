#pragma once

#include "windowing/WindowPlacement.h"

#include <QList>
#include <cstdint>
#include <optional>

// What window placement reads of the desktop: its screens and the menu bar above the windows.
// Tests install screens and menu bars of their own.
struct WindowingServices {
    // The screens, the main screen first (nullopt: the real ones).
    std::optional<QList<WindowPlacement::ScreenArea>> Screens;
    // Menu bars sit inside the windows here, so none stands above them.
    std::int32_t MenuBarHeight = 0;

    static void Install(const WindowingServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static WindowingServices Installed();
};
