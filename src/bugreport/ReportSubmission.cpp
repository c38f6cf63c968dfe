/*
 * Takes a report form from its entries to a delivered report, switching between the form, sending
 * and thank-you pages. SubmitReport starts a worker and a timer, and PollWorker looks at the
 * worker on each tick until it has ended and the profile can be reviewed and posted. The socket's
 * outcome then arrives as PageReceived or SocketError. Worker, timer, socket and page all belong
 * to the form, so this class keeps no state between calls.
 */
#include "bugreport/ReportSubmission.h"

#include "bugreport/ProfileReview.h"
#include "bugreport/ReportFormEncoding.h"
#include "bugreport/ReportRules.h"
#include "bugreport/ReportServices.h"
#include "bugreport/SystemProfile.h"
#include "bugreport/SystemProfileSources.h"
#include "bugreport/ThreadSystemReport.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/ccBugReporterSocket.h"
#include "bugreport/ccBugReporterTimer.h"
#include "controls/TextAreaUndo.h"
#include "controls/TextFieldUndo.h"
#include "common/GlobalMethods.h"
#include "common/UniversalExtension.h"
#include "files/SafeSave.h"
#include "files/SavePanel.h"
#include "platform/BuildSettings.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace {

// The values follow the member order of FormEntries. Most neighbours are strings, so a changed
// order would still compile and send texts under the wrong names.
ReportRules::FormEntries EntriesOf(ccBugReporter& form)
{
    return {form.FromCrash,
            form.txtName()->text(),
            form.txtEMail()->text(),
            form.txtReproducing()->toPlainText(),
            form.txtNameOfFeature()->text(),
            form.txtFeatureID()->text(),
            form.TheCrashLog,
            form.chkAlreadySubmitted()->isChecked()};
}

}  // namespace

void ReportSubmission::SubmitReport(ccBugReporter& form)
{
    if (const std::optional<QString> refusal = ReportRules::RefusalMessage(EntriesOf(form))) {
        GlobalMethods::MsgBoxZRQ(*refusal, false, true);
        return;
    }
    form.panMain()->setCurrentIndex(ccBugReporter::SendingPage);
    // Widgets may be counted on the GUI thread only, so the number is stored before the worker
    // starts.
    BugReporter::CountLiveObjects();
    std::unique_ptr<ThreadSystemReport>& worker = form.xSystemProfilerThread();
    // The assignment destroys the worker of an earlier attempt. The profile choice must be set
    // before Run, because the thread starts working from there.
    worker = std::make_unique<ThreadSystemReport>();
    worker->ObtainProfile = form.chkIncludeProfile()->isChecked();
    worker->Run();
    form.tmrThreadCheckFinished()->SetMode(Timer::ModeMultiple);
}

void ReportSubmission::PollWorker(ccBugReporter& form)
{
    ThreadSystemReport* worker = form.xSystemProfilerThread().get();
    if (!worker) {
        form.tmrThreadCheckFinished()->SetMode(Timer::ModeOff);
        return;
    }
    if (worker->WaitsForGUIUpdate()) {
        // The sending page is on the screen before the slow part of the worker begins.
        form.repaint();
        worker->GUIUpdateDone();
        return;
    }
    // The failure and the result are read only after the thread has ended, so the two threads do
    // not touch them at the same time.
    if (worker->State() != ThreadZRQ::NotRunning)
        return;
    // The timer stops before any message or review opens, so a later tick cannot handle the same
    // finished worker again.
    form.tmrThreadCheckFinished()->SetMode(Timer::ModeOff);
    BugReporter::ShowPendingProfileMessages();
    if (const std::optional<QString> failure = worker->ProfileFailure()) {
        BackToForm(form, ReportRules::FailedReplyMessage(*failure));
        return;
    }
    const QString profile = worker->SystemProfileResult;
    // An empty profile needs no review and is posted as an empty field. Declining the review
    // returns to the form without a message.
    if (!profile.isEmpty() && !ProfileReview::Ask(profile, form.window())) {
        form.panMain()->setCurrentIndex(ccBugReporter::FormPage);
        return;
    }
    Post(form, profile);
}

void ReportSubmission::Post(ccBugReporter& form, const QString& profile)
{
    const QList<ReportFormEncoding::Field> fields = ReportRules::ReportFields(
        EntriesOf(form), profile, BuildSettings::ShortVersion(), ReportRules::SystemVersionText());
    // A limit of 500 is used as it is, while 0 or -1 gives 60000.
    const int limit = ReportServices::Installed().SubmissionTimeLimit;
    form.sktReport()->RequestTimeoutMs = limit > 0 ? limit : kTimeLimitMilliseconds;
    form.sktReport()->Post(ReportRules::ReportAddress(), ReportFormEncoding::Body(fields),
                           QStringLiteral("application/x-www-form-urlencoded"));
}

void ReportSubmission::BackToForm(ccBugReporter& form, const QString& message)
{
    // The form page comes back first, so it is already in place when the message appears.
    form.panMain()->setCurrentIndex(ccBugReporter::FormPage);
    GlobalMethods::MsgBoxZRQ(message, false, true);
}

void ReportSubmission::PageReceived(ccBugReporter& form, const QByteArray& content)
{
    const QString reply = UniversalExtension::EnsureUTF8EncodingZRQ(content);
    if (ReportRules::CountsAsDelivered(reply)) {
        form.panMain()->setCurrentIndex(ccBugReporter::ThankYouPage);
        return;
    }
    BackToForm(form, ReportRules::FailedReplyMessage(reply));
}

void ReportSubmission::SocketError(ccBugReporter& form, int code)
{
    BackToForm(form, ReportRules::SocketErrorMessage(code));
}

void ReportSubmission::SaveReport(ccBugReporter& form)
{
    const FolderItemRef file = FolderItemExtension::GetSaveFileZRQ(
        QString(), QString(), ReportRules::SavedReportName(BuildSettings::ShortVersion()), std::nullopt, {});
    if (!file)
        return;
    // The safe save reports its own failures; the form stays as it is either way.
    FolderItemExtension::SaveInfoToFileZRQ(*file, form.TheCrashLog, true);
}
