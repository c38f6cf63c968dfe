/*
 * Asks the server for its current notice and decides whether the answer opens a window.
 * SendNoticeRequest starts the request; the socket hands the answer to Event_PageReceived or a
 * failure to Event_Error. A page is read by WebNotice::Read, then held against the stored answers
 * and the windows open at that moment before it is presented. No notice is remembered here, so one
 * that is neither answered nor on screen comes up again with the next request that brings it.
 */
#include "update/PelmarWebNotices.h"

#include "platform/BuildSettings.h"
#include "platform/OperatingSystem.h"
#include "platform/SystemLog.h"
#include "platform/WindowList.h"
#include "update/NoticeAnswers.h"
#include "update/ServerAddress.h"
#include "update/WebNotice.h"
#include "update/wndWebNotice.h"

#include <algorithm>

namespace {

// Whether a window shows the notice already.
bool NoticeOnScreen(std::int32_t uuid)
{
    // The open windows themselves are searched, so there is no flag to keep in step when one
    // closes. With no notice window open, any_of gives false.
    const QList<wndWebNotice*> notices = WindowList::OpenWindowsOf<wndWebNotice>();
    return std::any_of(notices.begin(), notices.end(), [uuid](const wndWebNotice* notice) { return notice->ThisUUID == uuid; });
}

}  // namespace

PelmarWebNotices::PelmarWebNotices() = default;

PelmarWebNotices::~PelmarWebNotices() = default;

void PelmarWebNotices::SendNoticeRequest()
{
    // Counted before Get, so a request that fails counts too.
    ++requestsStarted_;
    const OperatingSystem system = OperatingSystem::Running();
    Get(RequestAddress(BuildSettings::ServerBaseUrl(), BuildSettings::ShortVersion(), system.Name, system.Version));
}

QString PelmarWebNotices::RequestAddress(const QString& serverBase, const QString& shortVersion,
                                         const QString& systemName, const QString& systemVersion)
{
    // The keys differ from the ones PelmarUpdates sends to "versions.php" ("productsku" here,
    // "fullappname" there), so the two lists cannot be merged.
    return ServerAddress::WithQuery(serverBase, QStringLiteral("webnotices.php"),
                                    {{QStringLiteral("productsku"), QString::fromLatin1(BuildSettings::kProductName)},
                                     {QStringLiteral("shortversion"), shortVersion},
                                     {QStringLiteral("osname"), systemName},
                                     {QStringLiteral("osversion"), systemVersion}});
}

std::optional<QString> PelmarWebNotices::ErrorLogLine(std::int32_t code)
{
    // No answer (102) and no name resolution (103) are what being offline looks like.
    if (code == kLostConnection || code == kNameResolutionError)
        return std::nullopt;
    // Code 105, for example, logs "PelmarWebNotice Error: 105".
    return QStringLiteral("PelmarWebNotice Error: ") + QString::number(code);
}

void PelmarWebNotices::Event_Error(int)
{
    // Nothing is shown and nothing retried: the next firing of the timer tries again.
    if (const std::optional<QString> line = ErrorLogLine(LastErrorCode()))
        SystemLog::Write(*line);
}

void PelmarWebNotices::Event_PageReceived(const QString&, int, const InternetHeaders&, const QByteArray& content)
{
    // The HTTP status is not looked at; the content alone decides, as for the update feed.
    const WebNotice notice = WebNotice::Read(content);
    if (notice.Result == WebNotice::Reading::NotParsed) {
        SystemLog::Write(QStringLiteral("Web Notice XML could not be parsed."));
        return;
    }
    // The order matters: the test for NoNotice stops the chain before UUID is used, as the number
    // has a meaning only when a notice was read.
    if (notice.Result == WebNotice::Reading::NoNotice || NoticeAnswers::Answered(notice.UUID) ||
        NoticeOnScreen(notice.UUID))
        return;
    wndWebNotice::Present(notice);
}
