/*
 * Hands out the form actions installed in ReportServices at that moment.
 */
#include "bugreport/ccBugReporterActions.h"

#include "bugreport/ReportServices.h"

ccBugReporterActions* ccBugReporterActions::Current()
{
    return ReportServices::Installed().FormActions;
}
