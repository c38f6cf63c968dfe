#include "update/PelmarUpdates.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/UniversalExtension.h"
#include "common/UpdateCheckStatus.h"
#include "files/FileMessages.h"
#include "platform/BuildSettings.h"
#include "platform/OperatingSystem.h"
#include "update/CompareVersions.h"
#include "update/ErrorCodeHandler.h"
#include "update/ServerAddress.h"
#include "update/UpdateFeed.h"
#include "update/wndUpdateAvailable.h"

#include <QDateTime>
#include <QUrl>
#include <algorithm>
#include <cmath>

PelmarUpdates::PelmarUpdates() = default;

PelmarUpdates::~PelmarUpdates() = default;

void PelmarUpdates::SendUpdateRequest()
{
    ++requestsStarted_;
    const OperatingSystem system = OperatingSystem::Running();
    Get(RequestAddress(BuildSettings::ServerBaseUrl(), BuildSettings::ShortVersion(), system.Name, system.Version));
}

QString PelmarUpdates::RequestAddress(const QString& serverBase, const QString& shortVersion,
                                      const QString& systemName, const QString& systemVersion)
{
    return ServerAddress::WithQuery(serverBase, QStringLiteral("versions.php"),
                                    {{QStringLiteral("fullappname"), QString::fromLatin1(BuildSettings::kProductName)},
                                     {QStringLiteral("appversion"), shortVersion},
                                     {QStringLiteral("sysplatform"), systemName},
                                     {QStringLiteral("sysversion"), systemVersion}});
}

QString PelmarUpdates::RunningVersion()
{
    return UniversalExtension::JoinIntegerArrayZRQ(GlobalMethods::VersionParts(BuildSettings::ShortVersion()),
                                                   QStringLiteral("."));
}

QString PelmarUpdates::ErrorStatusMessage(std::int32_t code)
{
    QString title = ErrorCodeHandler::FirstLine(ErrorCodeHandler::GetSocketErrorMsg(code));
    // The socket layer has no text for a request that got no answer; the pane still says what
    // ended the check.
    if (title.isEmpty())
        title = QStringLiteral("No answer from the server (Code %1)").arg(code);
    return QStringLiteral("Error: ") + title;
}

QString PelmarUpdates::FailureMessage(std::int32_t code)
{
    const QString text = ErrorCodeHandler::GetSocketErrorMsg(code);
    const QString separator = QString(QLatin1String(FolderItemExtension::kEndOfLine)).repeated(2);
    const qsizetype explained = text.indexOf(separator);
    const QString explanation =
        explained < 0 ? QStringLiteral("The server did not answer: it refused the connection, closed it before "
                                       "answering, or sent nothing in time. Please check your Internet connection "
                                       "and try again later.")
                      : text.mid(explained + separator.size());
    const QUrl base(BuildSettings::ServerBaseUrl());
    const QString server =
        base.port() < 0 ? base.host() : base.host() + QLatin1Char(':') + QString::number(base.port());
    return FolderItemExtension::Paragraphs({QStringLiteral("Software Update check has failed."),
                                            ErrorStatusMessage(code), explanation,
                                            QStringLiteral("Server: ") + server});
}

QString PelmarUpdates::ParsePage(const QByteArray& content)
{
    const UpdateFeed feed = UpdateFeed::Read(content);
    const QString running = RunningVersion();
    const QString status = feed.StatusMessage(running);
    if (feed.Result == UpdateFeed::Reading::ProductFound && feed.Comparison(running) == 1) {
        // The window is the answer; a version the user skips is offered only when asked.
        const QString ignored = Prefs::SoftwareUpdateIgnoreVersion.Read();
        if (showAllNotices || feed.Version.compare(ignored, Qt::CaseInsensitive) != 0)
            wndUpdateAvailable::Offer(feed);
    } else if (showAllNotices) {
        GlobalMethods::MsgBoxZRQ(QStringLiteral("Software Update check has been run.\n\n") + status, false, true);
    }
    return status;
}

void PelmarUpdates::Event_Connected()
{
    iTotalBytesReceived = 0;
}

void PelmarUpdates::Event_Error(int)
{
    // A request ends once: an error, even one of a lost connection, means no answer came, and
    // the status must not stay on "Checking...".
    const std::int32_t code = LastErrorCode();
    UpdateCheckStatus::Shared().EndCheck(ErrorStatusMessage(code));
    // The user who asked gets an answer, a failure too; the check at launch stays silent. The
    // status is done first, as the box waits for the user.
    if (showAllNotices)
        GlobalMethods::MsgBoxZRQ(FailureMessage(code), false, true);
}

void PelmarUpdates::Event_PageReceived(const QString&, int, const InternetHeaders&, const QByteArray& content)
{
    // The content alone decides: an error page of the server is read like any other answer.
    const QDateTime moment = QDateTime::currentDateTime();
    UpdateCheckStatus::Shared().EndCheck(ParsePage(content), moment);
}

void PelmarUpdates::Event_ReceiveProgress(int bytesReceived, int totalBytes, const QByteArray&)
{
    iTotalBytesReceived = bytesReceived;
    UpdateCheckStatus& status = UpdateCheckStatus::Shared();
    if (totalBytes != 0) {
        // More than announced must not run the bar past its end.
        const double share = std::round(static_cast<double>(iTotalBytesReceived) / totalBytes * 100.0);
        status.ShowProgress(static_cast<int>(std::clamp(share, 0.0, 100.0)), status.ProgressMaximum());
    } else {
        // No announced length: a bar without an end.
        status.ShowProgress(0, 0);
    }
}
