#include "bugreport/CrashLogCheck.h"

#include "bugreport/BugReporter.h"
#include "bugreport/BugReporterWindows.h"
#include "bugreport/ReportServices.h"
#include "files/TextFiles.h"
#include "platform/BuildSettings.h"

#include <QDateTime>
#include <algorithm>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace BugReporter {
namespace {

constexpr double kAgeLimitSeconds = 1209600;  // 14 days

FolderItemRef UserLogsFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty())
        return FolderItem::FromQString(state);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return std::nullopt;
    return FolderItem::FromQString(home + QStringLiteral("/.local/state"));
}

double Now()
{
    if (const auto clock = ReportServices::Installed().CrashLogClock)
        return clock();
    return double(QDateTime::currentSecsSinceEpoch());
}

void DeleteAll(std::vector<FolderItem>& files)
{
    // A file that cannot be deleted stays and is found again at the next start.
    for (FolderItem& file : files)
        if (file.Exists())
            file.Delete();
}

void Offer(const QString& crashLog)
{
    if (const EarlierReportOffer offer = ReportServices::Installed().OfferEarlierReport)
        offer(crashLog);
    else
        ShowEarlierCrashReport(crashLog);
}

}  // namespace

std::optional<FolderItem> NewestFreshReport(std::vector<ReportFile> reports, double nowSeconds,
                                            std::vector<FolderItem>& stale)
{
    if (reports.empty())
        return std::nullopt;
    std::stable_sort(reports.begin(), reports.end(),
                     [](const ReportFile& a, const ReportFile& b) { return a.CreationSeconds < b.CreationSeconds; });
    for (std::size_t i = 0; i + 1 < reports.size(); ++i)
        stale.push_back(reports[i].File);
    const ReportFile& newest = reports.back();
    // A report without a creation date is never too old.
    if (newest.CreationSeconds != 0 && newest.CreationSeconds + kAgeLimitSeconds < nowSeconds) {
        stale.push_back(newest.File);
        return std::nullopt;
    }
    return newest.File;
}

std::vector<ReportFile> ReportsIn(const FolderItem& folder)
{
    const QString name = QLatin1String(BuildSettings::kProductName);
    std::vector<ReportFile> reports;
    for (const FolderItem& item : folder.Children()) {
        if (!item.Name().startsWith(name, Qt::CaseInsensitive))
            continue;
        // The entry itself, not what a link points to; an entry gone meanwhile is passed over.
        struct statx info {};
        if (::statx(AT_FDCWD, item.Path().c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_BTIME, &info) != 0 ||
            S_ISDIR(info.stx_mode))
            continue;
        const double born = (info.stx_mask & STATX_BTIME) ? double(info.stx_btime.tv_sec) : 0.0;
        reports.push_back({item, born, S_ISREG(info.stx_mode)});
    }
    return reports;
}

void CrashLogCheck()
{
    if (!NetworkIsConnected())
        return;
    const FolderItemRef folder = DiagnosticReportsFolder();
    if (!folder || !folder->Exists() || !folder->IsFolder())
        return;
    std::vector<FolderItem> done;
    std::vector<ReportFile> reports;
    for (ReportFile& entry : ReportsIn(*folder)) {
        if (entry.Regular)
            reports.push_back(std::move(entry));
        else
            done.push_back(entry.File);  // no report, and never opened
    }
    const std::optional<FolderItem> newest = NewestFreshReport(std::move(reports), Now(), done);
    if (newest) {
        // The report goes only once the user has seen it: a program that ends while the window
        // is open offers it again at the next start. One that cannot be read (it is no longer a
        // regular file, or far too large) goes unseen.
        const std::optional<QString> text = BugReporter::ReadReport(*newest);
        if (text && !text->isEmpty())
            Offer(*text);
        done.push_back(*newest);
    }
    DeleteAll(done);
}

FolderItemRef DiagnosticReportsFolder()
{
    if (FolderItemRef installed = ReportServices::Installed().ReportsFolder)
        return installed;
    const FolderItemRef logs = UserLogsFolder();
    return logs ? logs->Child(QStringLiteral("DiagnosticReports")) : std::nullopt;
}

bool NetworkIsConnected()
{
    if (const auto check = ReportServices::Installed().NetworkCheck)
        return check();
    // The environment may settle it (the runs of the program in tests, which see only what
    // their machine has).
    if (qEnvironmentVariableIsSet("TOLVANE_NETWORK_CONNECTED"))
        return qEnvironmentVariable("TOLVANE_NETWORK_CONNECTED") != QLatin1String("0");
    // An interface that is up and running, not the loopback, with an address of its own. The
    // system's list, not the network module's: this runs at every start.
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return false;
    bool connected = false;
    for (const ifaddrs* i = interfaces; i && !connected; i = i->ifa_next) {
        const bool hasAddress = i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        connected = hasAddress && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return connected;
}


}  // namespace BugReporter
