#pragma once

#include "platform/FolderItem.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The crash reports that earlier runs of the program left in the user's diagnostic reports
// folder: the newest is offered to the user once, the others go.
namespace BugReporter {

// Offers the newest crash report of an earlier run in a modal report window, when the network
// is connected and the report is at most 14 days old; afterwards no report of this program is
// left in the folder. Other programs' files and folders are never touched; without a network
// connection nothing is. Only regular files are reports: an entry of a report's name that is
// none (a named pipe, a symbolic link, ...) is removed unread, and so is a report too large
// to be one (ReadReport).
void CrashLogCheck();

// An entry of the reports folder found by CrashLogCheck: its file, its creation time in seconds
// (0: none) and whether it is a regular file; a symbolic link is taken as itself, never as what
// it points to.
struct ReportFile {
    FolderItem File;
    double CreationSeconds = 0;
    bool Regular = true;
};
// The one report to offer: the newest; the rest go into stale. nullopt when the list is empty
// or the newest is older than the age limit at nowSeconds (it then goes into stale too).
std::optional<FolderItem> NewestFreshReport(std::vector<ReportFile> reports, double nowSeconds,
                                            std::vector<FolderItem>& stale);

// The entries of this program in a folder (names that begin with the program's name, in any
// letter case; folders are never reports, links to folders are entries), with their creation
// times.
std::vector<ReportFile> ReportsIn(const FolderItem& folder);

// Where the user's diagnostic reports are kept ("DiagnosticReports" in the user's logs
// folder, $XDG_STATE_HOME or ~/.local/state); tests put another in its place
// (ReportServices::ReportsFolder).
FolderItemRef DiagnosticReportsFolder();

// Whether a network connection is up: an interface other than the loopback one that is up,
// running and has an address. TOLVANE_NETWORK_CONNECTED in the environment ("0": offline, any
// other value: online) settles it instead; tests may also put their own answer in place
// (ReportServices::NetworkCheck). The age rule's clock is ReportServices::CrashLogClock.
bool NetworkIsConnected();

// Shows the crash log of an earlier run to the user and returns when the window has closed.
// The program's report window is the default; tests put their own in place
// (ReportServices::OfferEarlierReport).
using EarlierReportOffer = std::function<void(const QString& crashLog)>;

}  // namespace BugReporter
