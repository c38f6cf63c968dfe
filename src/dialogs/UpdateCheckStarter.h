#pragma once

#include <functional>

// How the windows start an update check: the update checker sits beside them, so the program's
// wiring installs the routine that starts one (WindowServices::StartUpdateCheck).
namespace GlobalMethods {

// interactive: every outcome is reported to the user (the "Check Now" button); otherwise only
// an available update is.
using UpdateCheckStarter = std::function<void(bool interactive)>;

// Starts a check through the installed routine; without one it only logs that none can run.
void StartUpdateCheck(bool interactive);

}  // namespace GlobalMethods
