/*
 * Runs the launch checks in order, a failing one returning false so that the later ones do not
 * run, and builds the update objects that GlobalMethods holds. LoadEssentials settles the resource
 * inventory, which another thread may have checked already; StandardInitialize loads the
 * preferences before its later steps read them; Finalize then acts on the update preference. The
 * boot volume, executable and build date that the checks use come from a source installed in
 * AppServices, else from the running system. The inventory future, the handled flag and the
 * held-back documents are shared at file level, and Reset puts them back.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "app/BuildDate.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/MenuItems.h"
#include "app/wndSuggestUpgrade.h"
#include "bugreport/BugReporter.h"
#include "bugreport/SystemProfile.h"
#include "common/GlobalMethods.h"
#include "files/EncodedText.h"
#include "platform/FolderItemExtension.h"
#include "files/TextFiles.h"
#include "platform/BuildSettings.h"
#include "platform/OperatingSystem.h"
#include "platform/MenuItem.h"
#include "platform/Random.h"
#include "platform/SystemLog.h"
#include "setup/wndInitialSetup.h"
#include "update/PelmarUpdates.h"
#include "update/PelmarWebNotices.h"
#include "update/SparkleZRQ.h"
#include "update/TimerWebNoticeCheck.h"
#include "update/UpdateChecks.h"

#include <QApplication>
#include <QPalette>
#include <QStorageInfo>
#include <QUrl>
#include <filesystem>
#include <future>
#include <memory>

namespace Startup {
namespace {

const QString kEndOfLine = QStringLiteral("\n");
// In milliseconds: 6 x 60 x 60 x 1000.
constexpr int kWebNoticePeriod = 21600000;  // six hours

// Set by StandardInitialize once its checks have passed, and cleared by Reset.
bool gApplicationStartupHandled = false;
QList<FolderItemRef> gHaltedDocuments;

QString ProductName()
{
    return QString::fromLatin1(BuildSettings::kProductName);
}

QString MakerName()
{
    return QString::fromLatin1(BuildSettings::kMakerName);
}

// A message of a header and a description, shown modally.
void Tell(const QString& header, const QString& description)
{
    GlobalMethods::MsgBoxZRQ(header + kEndOfLine + kEndOfLine + description, false, true);
}

QString DamagedCopyDescription()
{
    return QStringLiteral("This copy of ") + ProductName() +
           QStringLiteral(" is likely damaged. Please download and install a fresh copy from the ") + MakerName() +
           QStringLiteral(" web site.");
}

BootVolume TheBootVolume()
{
    if (const auto source = AppServices::Installed().BootVolume)
        return source();
    // The bytes this user may still write, which can be fewer than the disk has free; a volume
    // that cannot be queried gives -1 and so fails the free-space check.
    const QStorageInfo root = QStorageInfo::root();
    return {root.bytesAvailable(), root.displayName()};
}

FolderItemRef TheExecutable()
{
    if (const auto source = AppServices::Installed().Executable)
        return source();
    if (class App* app = App())
        return app->ExecutableFile();
    // No application object and no installed source: CheckInstallation treats this like an
    // executable that does not exist.
    return std::nullopt;
}

std::optional<QDateTime> TheBuildDate()
{
    if (const auto source = AppServices::Installed().BuildDate)
        return source();
    return BuildDate();
}

// A shipped resource is a file or a folder (through a link, as an installation may make one).
// Anything else in its place (a named pipe, a device) is damage that would hold up whatever
// opens it later.
bool IsFileOrFolder(const FolderItem& item)
{
    // The overload with an error code does not throw, so a path that cannot be examined simply
    // counts as neither file nor folder. A link whose target is gone ends the same way.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(item.Path(), error);
    return !error && (std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status));
}

// What the resource inventory check found: whether the inventory could be read, and the
// first of its lines that names an item that is missing or cannot be read.
struct InventoryCheck {
    // Stays false on the early return, and then Missing says nothing about the items.
    bool Readable = false;
    std::optional<QString> Missing;
};

// Valid from CheckResourceInventoryAhead until CheckResourceInventory takes the result or Reset
// drops it.
std::future<InventoryCheck> gInventoryAhead;

// Every non-empty line of the inventory must name a readable item directly in Resources.
InventoryCheck CheckInventoryItems()
{
    InventoryCheck check;
    const FolderItemRef inventory =
        FolderItemExtension::GetLocalSupportFile(false, {QStringLiteral("ResourceInventory.txt")});
    EncodedText contents;
    if (!inventory || !inventory->Exists() ||
        !FolderItemExtension::ReadContentsSmartZRQ(inventory, contents, std::nullopt, false, true, true,
                                                   FolderItemExtension::kShippedTextLimits))
        return check;
    check.Readable = true;
    const FolderItemRef resources = FolderItemExtension::GetLocalSupportFile(false, QStringList());
    // With the lines "a.png", "" and "b.png" and no b.png in the folder, the first passes, the
    // empty one is skipped and Missing becomes "b.png". Later lines are not looked at, since one
    // missing item is enough to stop the launch.
    for (const QString& line : contents.ToString().split(kEndOfLine)) {
        if (line.isEmpty())
            continue;
        // Without a Resources folder there is no item, so the first non-empty line is reported as
        // missing.
        const FolderItemRef item = resources ? resources->Child(line) : std::nullopt;
        if (!item || !item->Exists() || !item->IsReadable() || !IsFileOrFolder(*item)) {
            check.Missing = line;
            break;
        }
    }
    return check;
}

bool CheckResourceInventory()
{
    // Taking the result waits for the thread if it is still reading, and leaves the future
    // invalid; a second call therefore does the whole check on the calling thread. The messages
    // are shown here and not in the check, because windows belong to the main thread.
    const InventoryCheck check = gInventoryAhead.valid() ? gInventoryAhead.get() : CheckInventoryItems();
    if (!check.Readable) {
        Tell(ProductName() +
                 QStringLiteral(" could not be launched as the internal resource inventory file could not be found or read."),
             DamagedCopyDescription());
        return false;
    }
    if (check.Missing) {
        Tell(ProductName() + QStringLiteral(" could not be launched as the internal resource \"") + *check.Missing +
                 QStringLiteral("\" was missing or could not be read."),
             DamagedCopyDescription());
        return false;
    }
    return true;
}

bool CheckFreeSpace()
{
    const BootVolume volume = TheBootVolume();
    // The limit itself is enough: 100000000 bytes pass, 99999999 do not.
    if (volume.FreeBytes >= kMinimumFreeBytes)
        return true;
    SystemLog::Write(QStringLiteral("Failed to launch: Insufficient boot volume free disk space!"));
    Tell(QStringLiteral("A minium of 100 MB of free hard drive space is required on the startup disk \"") +
             volume.DisplayName + QStringLiteral("\" to use ") + ProductName() + QStringLiteral("."),
         QStringLiteral("Please free up disk space and try again."));
    return false;
}

void CreateUpdateMachinery()
{
    // GlobalMethods owns these objects; assigning a new one destroys the one held before. The
    // timer gets its period and mode before it is handed over.
    GlobalMethods::xWebNoticeChecker() = std::make_unique<PelmarWebNotices>();
    auto timer = std::make_unique<TimerWebNoticeCheck>();
    timer->SetPeriod(kWebNoticePeriod);
    timer->SetMode(TimerWebNoticeCheck::ModeMultiple);
    GlobalMethods::tmrWebNoticeCheck() = std::move(timer);
    auto updates = std::make_unique<PelmarUpdates>();
    updates->Yield = true;
    GlobalMethods::xUpdateChecker() = std::move(updates);
}

bool CheckInstallation()
{
    const FolderItemRef executable = TheExecutable();
    if (!executable || !executable->Exists()) {
        const QString sentence =
            QStringLiteral("This application was unable to find the executable file from where it was launched.");
        SystemLog::Write(sentence);
        Tell(sentence, QStringLiteral("Please report this error to ") + MakerName() +
                           QStringLiteral(" along with details about the installation of this application."));
        return false;
    }
    const std::optional<QDateTime> built = TheBuildDate();
    // A source may answer with a date that is present but invalid, which counts as no date.
    if (!built || !built->isValid()) {
        const QString sentence = QStringLiteral("Unable to determine build date for this application.");
        SystemLog::Write(sentence);
        Tell(sentence, QStringLiteral("Please redownload this program."));
        return false;
    }
    return true;
}

// Shows the first-run assistant modally; returns once it has closed. Start-up keeps nothing of
// the window: its one result is the preference it stored.
void ShowSetupAssistant()
{
    // An installed replacement is shown instead of the real window; either way the caller learns
    // the outcome from the preference alone.
    if (const auto show = AppServices::Installed().ShowSetupAssistant) {
        show();
        return;
    }
    const auto assistant = std::make_unique<wndInitialSetup>();
    assistant->Constructor();
    assistant->ConfigureControls();
    assistant->ShowModal();
}

// False when the user left the assistant unfinished.
bool RunSetupAssistantWhenNeeded()
{
    if (Prefs::CompletedInitialSetup.Read())
        return true;
    ShowSetupAssistant();
    // Read again because the assistant returns nothing: if it was closed before the preference was
    // stored, this is still false and StandardInitialize stops.
    return Prefs::CompletedInitialSetup.Read();
}

void WarnOfUnsupportedSystem()
{
    if (!Prefs::ShowUnsupportedWarning.Read() ||
        GlobalMethods::IsSupportedOnOS())
        return;
    auto* warning = new wndSuggestUpgrade;
    // No variable keeps the window after this function, so it deletes itself when closed.
    warning->setAttribute(Qt::WA_DeleteOnClose);
    warning->Constructor();
    warning->ShowModal();
}

void LoadSparkle(const QString& feed)
{
    // A missing framework is logged but does not stop the launch; the Sparkle checker is then not
    // created, which Finalize allows for.
    const FolderItemRef framework = FolderItemExtension::GetFramework(QStringLiteral("Sparkle.framework"));
    if (!framework || !framework->Exists()) {
        SystemLog::Write(QStringLiteral("Failed to load Sparkle updater framework as it could not be found!"));
        return;
    }
    GlobalMethods::SparkleFrameworkLoaded() = SparkleZRQ::LoadFramework(*framework);
    if (!GlobalMethods::SparkleFrameworkLoaded())
        return;
    auto checker = std::make_unique<SparkleZRQ>();
    // Held off until Finalize sets it from the user's preference.
    checker->automaticallyChecksForUpdates = false;
    checker->feedURL = feed;
    GlobalMethods::xSparkleChecker() = std::move(checker);
}

QString UrlEncoded(const QString& value)
{
    // Percent-encoding yields plain ASCII, so reading it as Latin-1 loses nothing. An "&" in a
    // value becomes "%26" and cannot start another parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

void CheckResourceInventoryAhead()
{
    // Replacing a future from an earlier call blocks until that call's check has finished.
    gInventoryAhead = std::async(std::launch::async, &CheckInventoryItems);
}

bool LoadEssentials()
{
    StandardInitialize_LoadColors();
    GlobalMethods::SetMasterRandom(std::make_unique<Random>());
    BugReporter::Initialize();
    BugReporter::ProgramFacts facts = BugReporter::DefaultProgramFacts();
    facts.BuildDate = BuildDate();
    BugReporter::SetProgramFacts(facts);
    // Comes last, as the one step here whose result can stop the launch; the colours, random
    // source and bug reporter are in place by then.
    return CheckResourceInventory();
}

void StandardInitialize_LoadColors()
{
    const QPalette palette = QApplication::palette();
    GlobalMethods::SetInactiveHighlightColor(palette.color(QPalette::Inactive, QPalette::Highlight));
    // The colour called dark is the highlight of active windows.
    GlobalMethods::SetDarkHighlightColor(palette.color(QPalette::Active, QPalette::Highlight));
}

bool StandardInitialize()
{
    // Must come first: the setup assistant step and the warning about the system both read
    // preferences.
    CorePreferences::Load();
    if (GlobalMethods::DebuggingEnabledZRQ())
        SystemLog::Write(QStringLiteral("Debugging Enabled: ") + GlobalMethods::GetBundleName());
    if (!CheckFreeSpace())
        return false;
    CreateUpdateMachinery();
    // The menu item may not exist, for instance when no menu bar has been made.
    if (MenuItem* item = EditSpecialCharactersCarbon())
        item->SetVisible(false);
    if (!CheckInstallation())
        return false;
    if (!RunSetupAssistantWhenNeeded())
        return false;
    WarnOfUnsupportedSystem();
    LoadSparkle(AppcastAddress());
    // Set before the application is told, so that whatever EventLoadedPrefs runs already sees
    // start-up as handled.
    gApplicationStartupHandled = true;
    if (class App* app = App())
        app->EventLoadedPrefs();
    BugReporter::CrashLogCheck();
    return true;
}

void Finalize()
{
    // Read once, so that the check made now and Sparkle's automatic checks follow the same answer.
    const bool checkAtStart = Prefs::CheckUpdatesAtStartup.Read();
    if (checkAtStart)
        GlobalMethods::ShowCheckForUpdates(false);
    // Empty when the framework was not found or did not load.
    if (const auto& sparkle = GlobalMethods::xSparkleChecker())
        sparkle->automaticallyChecksForUpdates = checkAtStart;
    GlobalMethods::CheckForWebNotices();
}

bool ApplicationStartupHandled()
{
    return gApplicationStartupHandled;
}

QList<FolderItemRef>& HaltedDocuments()
{
    // The list itself, not a copy: callers add to it directly.
    return gHaltedDocuments;
}

bool SparkleLoaded()
{
    return GlobalMethods::SparkleFrameworkLoaded();
}

QString AppcastAddress()
{
    const OperatingSystem system = OperatingSystem::Running();
    return AppcastAddress(BuildSettings::ServerBaseUrl(), BuildSettings::ShortVersion(), system.Name, system.Version);
}

QString AppcastAddress(const QString& serverBase, const QString& version, const QString& platform,
                       const QString& systemVersion)
{
    // The base goes in unencoded and without a final slash. With base "S", version "1.2", platform
    // "Linux" and system version "6 1" the result is
    // "S/versions-sparkle.php?appname=tolvane&appversion=1.2&sysplatform=Linux&sysversion=6%201".
    return serverBase + QStringLiteral("/versions-sparkle.php?appname=") + UrlEncoded(QStringLiteral("tolvane")).toLower() +
           QStringLiteral("&appversion=") + UrlEncoded(version) + QStringLiteral("&sysplatform=") + UrlEncoded(platform) +
           QStringLiteral("&sysversion=") + UrlEncoded(systemVersion);
}

void Reset()
{
    // A check still running is waited for, so that none outlives the reset.
    if (gInventoryAhead.valid())
        gInventoryAhead.wait();
    gInventoryAhead = {};
    gApplicationStartupHandled = false;
    gHaltedDocuments.clear();
    GlobalMethods::SparkleFrameworkLoaded() = false;
    GlobalMethods::ReleaseUpdateMachinery();
}

}  // namespace Startup
