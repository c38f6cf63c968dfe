/*
 * Passes the document frame and close box to the base before Constructor builds the window.
 */
#include "bugreport/wndBugReporterInteractive.h"

wndBugReporterInteractive::wndBugReporterInteractive() : wndBugReporterBase(DocumentFrame, true)
{
    Constructor();
}
