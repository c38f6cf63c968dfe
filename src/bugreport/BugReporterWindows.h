#pragma once

#include <QString>

class ccBugReporter;

// The report windows that the crash handling opens.
namespace BugReporter {

// The crash window in crash mode with the crash log, shown modally; returns once it has closed.
void ShowCrashWindow(const QString& crashLog);
// The crash window for the crash report of an earlier run, shown modally; returns once it has
// closed.
void ShowEarlierCrashReport(const QString& crashLog);
// Hides the form's feature-ID label and field and widens its summary field to the width of the
// e-mail field: what every opener does that has no feature to name.
void HideFeatureID(ccBugReporter& form);
// The report window of a crash log (fromCrash: the crash window, else the one of an earlier
// run): what the program's wiring installs for HandleCrash (ReportServices::ShowReport).
void ShowReportWindow(const QString& crashLog, bool fromCrash);

}  // namespace BugReporter
