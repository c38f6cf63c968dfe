#pragma once

#include "platform/FolderItem.h"

#include <QString>

// The update checker built on the Sparkle updater framework. That framework exists only on
// the Mac: LoadFramework never succeeds here, so no checker is made and every check takes
// the program's own way.
class SparkleZRQ {
public:
    SparkleZRQ();

    // Loads the framework from its bundle folder; False when it cannot be loaded.
    static bool LoadFramework(const FolderItem& framework);

    bool automaticallyChecksForUpdates = false;
    QString feedURL;
};
