#pragma once

// The application's preparation for its end without quitting (every window closed, the
// preferences saved), for the parts below the application that must ask for it: an updater
// that is about to relaunch the program. The program's wiring installs it
// (CommonServices::PrepareQuit).
namespace QuitPreparation {

// Runs the installed preparation; does nothing before one is installed.
void PerformAlmostQuit();

}  // namespace QuitPreparation
