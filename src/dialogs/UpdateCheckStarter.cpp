/*
 * Passes the request to the installed routine, called through a copy, so installing other services
 * meanwhile cannot destroy the function while it runs.
 */
#include "dialogs/UpdateCheckStarter.h"

#include "dialogs/WindowServices.h"
#include "platform/SystemLog.h"

#include <QString>

namespace GlobalMethods {

void StartUpdateCheck(bool interactive)
{
    const UpdateCheckStarter start = WindowServices::Installed().StartUpdateCheck;
    if (!start) {
        SystemLog::Write(QStringLiteral("No update check can be started."));
        return;
    }
    start(interactive);
}

}  // namespace GlobalMethods
