#pragma once

#include "bugreport/ReportFormEncoding.h"

#include <QList>
#include <QString>
#include <optional>

// What a bug report sends and when: the checks before it goes, its eleven fields, the reply
// that counts as delivered, and the messages of each outcome.
namespace ReportRules {

// What the user filled in, read from the form.
struct FormEntries {
    bool FromCrash = false;
    QString Name;
    QString EMail;
    QString Reproducing;
    QString NameOfFeature;
    QString FeatureID;
    QString CrashLog;
    bool AlreadySubmitted = false;
};

// The message that refuses a submission, nullopt when it may go. Outside a crash an e-mail
// address and a description are needed; a report marked as already sent never goes.
std::optional<QString> RefusalMessage(const FormEntries& entries);
QString NoEMailMessage();
QString NoDescriptionMessage();
QString AlreadySubmittedMessage();

// The fields of the post, in order. sysVersion: the system's name, a blank and its version.
QList<ReportFormEncoding::Field> ReportFields(const FormEntries& entries, const QString& systemProfile,
                                              const QString& shortVersion, const QString& sysVersion);
// The system's name and version as the report names them.
QString SystemVersionText();

// A reply counts as delivered when it holds "success" anywhere, in any letter case.
bool CountsAsDelivered(const QString& reply);
QString FailedReplyMessage(const QString& reply);
QString SocketErrorMessage(int code);

// Where reports go: the maker's web server (https unless the server setting says otherwise).
QString ReportAddress();

// The name Save Report... offers: "Crash Log for Tolvane (<version>).txt".
QString SavedReportName(const QString& shortVersion);

}  // namespace ReportRules
