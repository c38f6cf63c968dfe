#include "bugreport/ccBugReporterActions.h"

namespace {
ccBugReporterActions* gActions = nullptr;
}  // namespace

ccBugReporterActions* ccBugReporterActions::Current()
{
    return gActions;
}

void ccBugReporterActions::Install(ccBugReporterActions* actions)
{
    gActions = actions;
}
