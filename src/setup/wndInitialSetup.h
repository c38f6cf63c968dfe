#pragma once

#include <functional>

// The first-run setup assistant. Start-up fills it and shows it modally; when it closes,
// "CompletedInitialSetup" says whether the user finished it. Its steps are not built yet: the
// assistant runs the installed walk-through (tests install one), and without one it counts as
// finished at once.
class wndInitialSetup {
public:
    wndInitialSetup();

    void ConfigureControls();
    // Runs the assistant and returns once it has closed.
    void ShowModal();

    // The walk-through: answers True when the user finished it, False when they quit it.
    using Assistant = std::function<bool()>;
    static void SetAssistant(Assistant assistant);
};
