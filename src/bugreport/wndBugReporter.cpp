/*
 * Passes the frame and close box to the base before Constructor builds the window, since Layout
 * reads both.
 */
#include "bugreport/wndBugReporter.h"

wndBugReporter::wndBugReporter() : wndBugReporterBase(MovableModalFrame, false)
{
    Constructor();
}
