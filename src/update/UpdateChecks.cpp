#include "update/UpdateChecks.h"

#include "common/CorePreferences.h"
#include "common/GlobalMethods.h"
#include "update/PelmarUpdates.h"
#include "update/PelmarWebNotices.h"
#include "update/SparkleZRQ.h"
#include "update/TimerWebNoticeCheck.h"

namespace GlobalMethods {
namespace {
std::unique_ptr<PelmarUpdates> gUpdateChecker;
std::unique_ptr<SparkleZRQ> gSparkleChecker;
std::unique_ptr<PelmarWebNotices> gWebNoticeChecker;
std::unique_ptr<TimerWebNoticeCheck> gNoticeTimer;
QDateTime gLastWebNoticeCheck;
}  // namespace

std::unique_ptr<PelmarUpdates>& xUpdateChecker() { return gUpdateChecker; }
std::unique_ptr<SparkleZRQ>& xSparkleChecker() { return gSparkleChecker; }

bool& SparkleFrameworkLoaded()
{
    static bool loaded = false;
    return loaded;
}

std::unique_ptr<PelmarWebNotices>& xWebNoticeChecker() { return gWebNoticeChecker; }
std::unique_ptr<TimerWebNoticeCheck>& tmrWebNoticeCheck() { return gNoticeTimer; }
QDateTime& LastWebNoticeCheck() { return gLastWebNoticeCheck; }

void ShowCheckForUpdates(bool interactive)
{
    if (gSparkleChecker && SparkleFrameworkLoaded())
        return;  // Sparkle checks on its own; it never loads on this system.
    if (!gUpdateChecker) {
        MsgBoxZRQ(QStringLiteral("Cannot check for updates as this copy of Tolvane is damaged.\n\n"
                                 "Please redownload this product from our web site."),
                  false, true);
        return;
    }
    if (gUpdateChecker->IsConnected()) {
        if (interactive)
            MsgBoxZRQ(QStringLiteral("Cannot check for updates while another update checking process is still active."),
                      false, true);
        return;
    }
    gUpdateChecker->showAllNotices = interactive;
    gUpdateChecker->SendUpdateRequest();
}

void CheckForWebNotices()
{
    if (!CorePreferences::GetPrefsBoolValue(QStringLiteral("WebNoticesCheckEnabled")))
        return;
    if (!gWebNoticeChecker || gWebNoticeChecker->IsConnected())
        return;
    gWebNoticeChecker->SendNoticeRequest();
    gLastWebNoticeCheck = QDateTime::currentDateTime();
}

void ReleaseUpdateMachinery()
{
    gNoticeTimer.reset();
    gUpdateChecker.reset();
    gSparkleChecker.reset();
    gWebNoticeChecker.reset();
    gLastWebNoticeCheck = QDateTime();
}

}  // namespace GlobalMethods
