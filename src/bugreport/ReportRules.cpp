/*
 * Holds the decisions and texts of a bug report as functions without state, so that the sending
 * code only moves the form along. The form's entries are first judged by RefusalMessage. Entries
 * that pass are turned by ReportFields into the named values of the post. The server's answer is
 * then weighed by CountsAsDelivered, and the failure messages word what the user sees when that
 * answer or the connection falls short.
 */
#include "bugreport/ReportRules.h"

#include "files/FileMessages.h"
#include "platform/BuildSettings.h"
#include "platform/OperatingSystem.h"

namespace ReportRules {
namespace {

const QString kFailedHeader = QStringLiteral("Report failed to be submitted!");

QString Message(const QString& header, const QString& description)
{
    return FolderItemExtension::Paragraphs({header, description});
}

}  // namespace

QString NoEMailMessage()
{
    return Message(
        QStringLiteral("Sorry, we cannot submit this report as you have not specified an e-mail address, and we need it "
                       "to process this request."),
        QStringLiteral("If we cannot reproduce this issue from the details in the report, we may need to contact you for "
                       "more information. Additionally, without specifying an e-mail address, we would not be able to "
                       "contact you when this bug has been resolved."));
}

QString NoDescriptionMessage()
{
    return Message(
        QStringLiteral("Sorry, we cannot submit this report as you have not specified any details about this issue."),
        QStringLiteral("Often reports are not enough just by themselves. We need a detailed explaination of what you were "
                       "doing when this issue occured. Every click and key press are important."));
}

QString AlreadySubmittedMessage()
{
    return Message(
        QStringLiteral("Please only submit the same bug report once."),
        QStringLiteral("Thank you for your interest in improving our products; however, unfortunately, additional "
                       "identical bug reports cannot help us resolve the bug. If you have information you would like to "
                       "add to your other bug report, please visit the applicable support ticket and append a reply."));
}

// The first rule that fails decides the message, so a form lacking both the address and the
// description is told about the address only. A crash report with both left empty passes the first
// block, yet is still refused when it is marked as already submitted.
std::optional<QString> RefusalMessage(const FormEntries& entries)
{
    if (!entries.FromCrash) {
        // Trimming makes an entry of blanks count as empty. It affects the check only:
        // ReportFields sends the text as it was typed.
        if (entries.EMail.trimmed().isEmpty())
            return NoEMailMessage();
        if (entries.Reproducing.trimmed().isEmpty())
            return NoDescriptionMessage();
    }
    if (entries.AlreadySubmitted)
        return AlreadySubmittedMessage();
    return std::nullopt;
}

QList<ReportFormEncoding::Field> ReportFields(const FormEntries& entries, const QString& systemProfile,
                                              const QString& shortVersion, const QString& sysVersion)
{
    // A report from outside a crash has been refused before this if its description is empty, so
    // the replacement sentence serves crash reports, where the user may leave the text out.
    return {
        {QStringLiteral("systemprofile"), systemProfile},
        {QStringLiteral("appname"), QStringLiteral("Tolvane")},
        {QStringLiteral("appversion"), shortVersion},
        {QStringLiteral("sysversion"), sysVersion},
        {QStringLiteral("name"), entries.Name},
        {QStringLiteral("email"), entries.EMail},
        {QStringLiteral("reporttype"), QStringLiteral("bugreport")},
        {QStringLiteral("crashlog"), entries.CrashLog},
        {QStringLiteral("featurebroken"), entries.NameOfFeature},
        {QStringLiteral("featurebrokenid"), entries.FeatureID},
        {QStringLiteral("message"),
         entries.Reproducing.isEmpty() ? QStringLiteral("No information from the user provided.") : entries.Reproducing},
    };
}

QString SystemVersionText()
{
    const OperatingSystem system = OperatingSystem::Running();
    return system.Name + QLatin1Char(' ') + system.Version;
}

bool CountsAsDelivered(const QString& reply)
{
    return reply.contains(QStringLiteral("success"), Qt::CaseInsensitive);
}

// The reply is shown word for word as the second paragraph. ReportSubmission also passes the
// reason of a failed profile through here, so the text need not come from the server.
QString FailedReplyMessage(const QString& reply)
{
    return Message(kFailedHeader, reply);
}

QString SocketErrorMessage(int code)
{
    return Message(kFailedHeader, QStringLiteral("Error Code: ") + QString::number(code));
}

QString ReportAddress()
{
    // The path brings its own leading slash, so the base address has to end without one.
    return BuildSettings::ServerBaseUrl() + QStringLiteral("/support/autocrashreporter.php?method=post");
}

QString SavedReportName(const QString& shortVersion)
{
    return QStringLiteral("Crash Log for Tolvane (") + shortVersion + QStringLiteral(").txt");
}

}  // namespace ReportRules
