#pragma once

#include "platform/FolderItem.h"

#include <QString>
#include <memory>

class UpdaterFramework;
struct Appcast;
struct AppcastItem;

// The update checker built on the updater framework: it turns the framework's outcomes into
// a one-line status message, which the update check's status stores with the moment of the
// check for every window that shows them, and prepares the program's end when the framework
// is about to relaunch it. The framework exists only on the Mac: LoadFramework never succeeds
// here, so start-up makes no checker and every check takes the program's own way.
class SparkleZRQ {
public:
    // Without a framework: every check does nothing.
    SparkleZRQ();
    explicit SparkleZRQ(std::unique_ptr<UpdaterFramework> framework);
    ~SparkleZRQ();
    SparkleZRQ(const SparkleZRQ&) = delete;
    SparkleZRQ& operator=(const SparkleZRQ&) = delete;

    // Loads the framework from its bundle folder; False when it cannot be loaded.
    static bool LoadFramework(const FolderItem& framework);

    bool automaticallyChecksForUpdates = false;
    QString feedURL;

    bool updateInProgress() const;
    // May throw UpdaterFrameworkException.
    void checkForUpdates();
    void checkForUpdatesInBackground();

    // The framework's outcomes.
    void Event_updaterDidNotFindUpdate();
    void Event_didFindValidUpdate(const AppcastItem& item);
    void Event_didFinishLoadingAppcast(const Appcast& appcast);
    void Event_updaterWillRelaunchApplication();

    // Records the message (the empty text removes it, so that the default shows) and this
    // moment in the update check's status.
    void UpdateGUI(const QString& message);

private:
    std::unique_ptr<UpdaterFramework> framework_;
};
