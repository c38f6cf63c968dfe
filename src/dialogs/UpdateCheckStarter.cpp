#include "dialogs/UpdateCheckStarter.h"

#include "platform/SystemLog.h"

#include <QString>

namespace GlobalMethods {
namespace {

UpdateCheckStarter& InstalledStarter()
{
    static UpdateCheckStarter starter;
    return starter;
}

}  // namespace

void SetUpdateCheckStarter(UpdateCheckStarter starter)
{
    InstalledStarter() = std::move(starter);
}

void StartUpdateCheck(bool interactive)
{
    if (!InstalledStarter()) {
        SystemLog::Write(QStringLiteral("No update check can be started."));
        return;
    }
    InstalledStarter()(interactive);
}

}  // namespace GlobalMethods
