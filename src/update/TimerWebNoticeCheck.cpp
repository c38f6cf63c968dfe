/*
 * Each firing of the timer calls GlobalMethods::CheckForWebNotices, which decides whether a
 * request is sent.
 */
#include "update/TimerWebNoticeCheck.h"

#include "update/UpdateChecks.h"

TimerWebNoticeCheck::TimerWebNoticeCheck() = default;

TimerWebNoticeCheck::~TimerWebNoticeCheck() = default;

void TimerWebNoticeCheck::Event_Action()
{
    GlobalMethods::CheckForWebNotices();
}
