/*
 * Opens the bug report form for a crash, either the one happening now or one from an earlier run.
 * Both paths create a window, fill its form, hide the feature ID, configure the controls and then
 * block until the modal loop ends.
 */
#include "bugreport/BugReporterWindows.h"

#include "bugreport/BugReporter.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "controls/TextFieldUndo.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace BugReporter {
void HideFeatureID(ccBugReporter& form)
{
    form.txtFeatureID()->setVisible(false);
    form.lblID()->setVisible(false);
    // With the ID hidden, the name field takes the width of the e-mail field and keeps its own
    // height.
    form.txtNameOfFeature()->resize(form.txtEMail()->width(), form.txtNameOfFeature()->height());
}

namespace {

void ShowModalAndWait(wndBugReporter* window)
{
    // QPointer turns null when the window is destroyed, so the check after the loop never touches
    // a deleted object.
    QPointer<wndBugReporter> held(window);
    window->ShowModal();
    // Closed windows delete themselves; one that did not close (the loop was ended) goes here.
    if (held)
        held->deleteLater();
}

}  // namespace

void ShowCrashWindow(const QString& crashLog)
{
    auto* window = new wndBugReporter;
    ccBugReporter& form = *window->myBugReporter();
    // The log and the flag are set first, so they are in place when ConfigureControls runs.
    form.TheCrashLog = crashLog;
    form.FromCrash = true;
    HideFeatureID(form);
    form.ConfigureControls();
    ShowModalAndWait(window);
}

void ShowEarlierCrashReport(const QString& crashLog)
{
    auto* window = new wndBugReporter;
    ccBugReporter& form = *window->myBugReporter();
    form.TheCrashLog = crashLog;
    form.FromCrash = false;
    form.lblBigBoldInfo()->setText(QStringLiteral("Tolvane crashed last time it was used."));
    form.lblShortHelp()->setText(QStringLiteral("Please report this error so we can fix it in the future. Fill out "
                                                "the form below as completely as possible."));
    HideFeatureID(form);
    form.btnCloseDone()->setText(QStringLiteral("Ignore"));
    form.ConfigureControls();
    ShowModalAndWait(window);
}

void ShowReportWindow(const QString& crashLog, bool fromCrash)
{
    if (fromCrash)
        ShowCrashWindow(crashLog);
    else
        ShowEarlierCrashReport(crashLog);
}

}  // namespace BugReporter
