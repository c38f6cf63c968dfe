/*
 * Passes update checks on to an updater framework and turns its callbacks into status messages.
 * The check methods only start the framework; the outcome arrives through the Event_ methods, and
 * UpdateGUI records it in the shared UpdateCheckStatus. Without a framework the check methods
 * return at once and record nothing.
 */
#include "update/SparkleZRQ.h"

#include "common/GlobalMethods.h"
#include "common/QuitPreparation.h"
#include "common/UpdateCheckStatus.h"
#include "platform/SystemLog.h"
#include "update/UpdaterFramework.h"

#include <QDateTime>

namespace {

void DebugLog(const QString& line)
{
    if (GlobalMethods::DebuggingEnabledZRQ())
        SystemLog::Write(line);
}

}  // namespace

SparkleZRQ::SparkleZRQ() = default;

SparkleZRQ::SparkleZRQ(std::unique_ptr<UpdaterFramework> framework) : framework_(std::move(framework)) {}

// Defined here and not in the header, where UpdaterFramework is only declared: unique_ptr needs
// the full type to delete it.
SparkleZRQ::~SparkleZRQ() = default;

bool SparkleZRQ::LoadFramework(const FolderItem&)
{
    // A Mac framework bundle holds no library this system can load.
    return false;
}

bool SparkleZRQ::updateInProgress() const
{
    // False without a framework, so GlobalMethods::CheckThroughFramework goes on to a check that
    // then does nothing.
    return framework_ && framework_->updateInProgress();
}

void SparkleZRQ::checkForUpdates()
{
    // feedURL is handed over with each check, so a changed address counts from the next one. An
    // UpdaterFrameworkException is not caught here; CheckThroughFramework turns it into the status
    // message.
    if (framework_)
        framework_->checkForUpdates(feedURL);
}

void SparkleZRQ::checkForUpdatesInBackground()
{
    if (framework_)
        framework_->checkForUpdatesInBackground(feedURL);
}

void SparkleZRQ::Event_updaterDidNotFindUpdate()
{
    DebugLog(QStringLiteral("updaterDidNotFindUpdate"));
    UpdateGUI(QStringLiteral("No updates are available."));
}

void SparkleZRQ::Event_didFindValidUpdate(const AppcastItem& item)
{
    DebugLog(QStringLiteral("didFindValidUpdate"));
    UpdateGUI(QStringLiteral("Update to version ") + item.displayVersionString + QStringLiteral(" available!"));
}

void SparkleZRQ::Event_didFinishLoadingAppcast(const Appcast& appcast)
{
    // With an item list, the outcome comes through one of the two events above.
    if (!appcast.items)
        UpdateGUI(QStringLiteral("Software update information not found!"));
}

void SparkleZRQ::Event_updaterWillRelaunchApplication()
{
    QuitPreparation::PerformAlmostQuit();
}

void SparkleZRQ::UpdateGUI(const QString& message)
{
    UpdateCheckStatus::Shared().Record(message, QDateTime::currentDateTime());
}
