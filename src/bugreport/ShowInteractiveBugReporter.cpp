/*
 * Opens a report window for a report the user starts without a crash. The crash log is emptied and
 * the crash mark cleared, so ReportRules::RefusalMessage will ask for an e-mail address and a
 * description.
 */
#include "bugreport/ShowInteractiveBugReporter.h"

#include "bugreport/BugReporterWindows.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "controls/TextFieldUndo.h"

namespace BugReporter {

void ShowInteractiveBugReporter(bool hideFeatureID, std::int32_t featureID, const QString& featureName)
{
    // The window deletes itself once it has closed.
    auto* window = new wndBugReporterInteractive;
    ccBugReporter& form = *window->myBugReporter();
    form.TheCrashLog.clear();
    form.FromCrash = false;
    if (hideFeatureID) {
        HideFeatureID(form);
    } else {
        form.txtFeatureID()->setText(QString::number(featureID));
        form.txtNameOfFeature()->setText(featureName);
    }
    // The controls are configured after the entries are set and before the window shows.
    form.ConfigureControls();
    window->Show(true);
}

}  // namespace BugReporter
