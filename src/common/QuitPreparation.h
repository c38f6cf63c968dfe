#pragma once

#include <functional>

// The application's preparation for its end without quitting (every window closed, the
// preferences saved), for the parts below the application that must ask for it: an updater
// that is about to relaunch the program. The application installs it at start-up.
namespace QuitPreparation {

// Gives the preparation installed before.
std::function<void()> Install(std::function<void()> prepare);
// Runs the installed preparation; does nothing before one is installed.
void PerformAlmostQuit();

}  // namespace QuitPreparation
