#pragma once

#include <functional>

// How the windows start an update check: the update checker sits beside them, so the
// application hands over, at start-up, the routine that starts one.
namespace GlobalMethods {

// interactive: every outcome is reported to the user (the "Check Now" button); otherwise only
// an available update is.
using UpdateCheckStarter = std::function<void(bool interactive)>;
void SetUpdateCheckStarter(UpdateCheckStarter starter);

// Starts a check through the installed routine; without one it only logs that none can run.
void StartUpdateCheck(bool interactive);

}  // namespace GlobalMethods
