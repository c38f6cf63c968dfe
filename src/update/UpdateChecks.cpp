/*
 * Owns the update checkers, the notice checker and the notice timer, and starts checks through
 * them. The accessors give references to the owning pointers, so start-up can fill them; until
 * then they are empty, and the check routines test for that. ShowCheckForUpdates picks one of two
 * ways to check, and CheckForWebNotices sends a notice request. Outcomes do not come back as
 * return values but through the checkers' events. ReleaseUpdateMachinery empties the pointers
 * again.
 */
#include "update/UpdateChecks.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/UpdateCheckStatus.h"
#include "update/PelmarUpdates.h"
#include "update/PelmarWebNotices.h"
#include "update/SparkleZRQ.h"
#include "update/TimerWebNoticeCheck.h"
#include "update/UpdaterFramework.h"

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

namespace {

void CheckThroughFramework(SparkleZRQ& checker, bool interactive)
{
    if (checker.updateInProgress()) {
        if (interactive)
            MsgBoxZRQ(QStringLiteral("Cannot check for updates while an update is in progress.\n\n"
                                     "Please wait for the existing update check to complete and try again."),
                      false, true);
        return;
    }
    try {
        if (interactive)
            checker.checkForUpdates();
        else
            checker.checkForUpdatesInBackground();
    } catch (const UpdaterFrameworkException& error) {
        // A throw from either call above ends here. Its message becomes the status text, for a
        // background check too, which shows no box.
        checker.UpdateGUI(error.message);
    }
}

}  // namespace

void ShowCheckForUpdates(bool interactive)
{
    // Both are needed: a checker without the loaded flag, or the flag without a checker, leads to
    // the program's own check below.
    if (gSparkleChecker && SparkleFrameworkLoaded()) {
        CheckThroughFramework(*gSparkleChecker, interactive);
        return;
    }
    if (!gUpdateChecker) {
        MsgBoxZRQ(QStringLiteral("Cannot check for updates as this copy of Tolvane is damaged.\n\n"
                                 "Please redownload this product from our web site."),
                  false, true);
        return;
    }
    // One socket carries every check of this kind. Returning here also leaves showAllNotices
    // alone, so a silent check cannot take the answer away from a user who is waiting for one.
    if (gUpdateChecker->IsConnected()) {
        if (interactive)
            MsgBoxZRQ(QStringLiteral("Cannot check for updates while another update checking process is still active."),
                      false, true);
        return;
    }
    // The status and the flag are set before the request goes out, because the socket's events use
    // both: they end the check begun here and read showAllNotices to choose between a box and
    // silence. Set afterwards, an early event would act on the value of the check before.
    UpdateCheckStatus::Shared().BeginCheck();
    gUpdateChecker->showAllNotices = interactive;
    gUpdateChecker->SendUpdateRequest();
}

void CheckForWebNotices()
{
    // Read at each call, so a changed setting counts from the next firing of the timer without
    // restarting it.
    if (!Prefs::WebNoticesCheckEnabled.Read())
        return;
    if (!gWebNoticeChecker || gWebNoticeChecker->IsConnected())
        return;
    gWebNoticeChecker->SendNoticeRequest();
    // The moment of sending, not of the answer. The returns above leave the former moment in
    // place.
    gLastWebNoticeCheck = QDateTime::currentDateTime();
}

void ReleaseUpdateMachinery()
{
    // The timer goes first, as its firing starts notice checks. reset on an empty pointer does
    // nothing, so a second call does no harm. SparkleFrameworkLoaded keeps its value, but without
    // gSparkleChecker it has no effect.
    gNoticeTimer.reset();
    gUpdateChecker.reset();
    gSparkleChecker.reset();
    gWebNoticeChecker.reset();
    gLastWebNoticeCheck = QDateTime();
    // Without its checker no check can go on running.
    UpdateCheckStatus::Shared().Reset();
}

}  // namespace GlobalMethods
