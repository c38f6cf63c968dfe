#pragma once

#include <QString>
#include <functional>

// What the controls use of the system: its text-to-speech engine. The program installs the
// system's engine (linked into the program alone); tests install a handler to hear what would be
// said.
struct ControlServices {
    // Speaks a text, cutting off what is being spoken when interrupt is set (empty: nothing is
    // spoken).
    std::function<void(const QString& text, bool interrupt)> Speak;

    static void Install(const ControlServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static ControlServices Installed();
};
