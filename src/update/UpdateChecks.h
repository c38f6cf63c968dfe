#pragma once

#include <QDateTime>
#include <memory>

class PelmarUpdates;
class PelmarWebNotices;
class SparkleZRQ;
class TimerWebNoticeCheck;

// The update and web-notice machinery that start-up creates and keeps for the whole run, and
// the two routines that start a check.
namespace GlobalMethods {

std::unique_ptr<PelmarUpdates>& xUpdateChecker();
std::unique_ptr<SparkleZRQ>& xSparkleChecker();
std::unique_ptr<PelmarWebNotices>& xWebNoticeChecker();
std::unique_ptr<TimerWebNoticeCheck>& tmrWebNoticeCheck();
QDateTime& LastWebNoticeCheck();
// Whether start-up loaded the Sparkle framework (never on this system).
bool& SparkleFrameworkLoaded();

// Starts an update check: Sparkle's when its checker exists and the framework loaded, else
// the program's own. Only the interactive form says that a check is already running.
void ShowCheckForUpdates(bool interactive);
// Asks for a web notice when Prefs::WebNoticesCheckEnabled is set and no request is under way.
void CheckForWebNotices();

// Drops the checkers and the timer (at program end, and between tests).
void ReleaseUpdateMachinery();

}  // namespace GlobalMethods
