#pragma once

#include <QList>
#include <QString>
#include <exception>
#include <optional>
#include <string>

// One version that the updater framework found in its appcast.
struct AppcastItem {
    QString displayVersionString;
};

// The appcast the framework loaded; no item list at all is not the same as an empty one.
struct Appcast {
    std::optional<QList<AppcastItem>> items;
};

// What the framework raises when it cannot do what it was asked.
class UpdaterFrameworkException : public std::exception {
public:
    UpdaterFrameworkException(QString name, QString message, QString reason);
    const char* what() const noexcept override { return what_.c_str(); }

    QString name;
    QString message;
    QString reason;

private:
    std::string what_;
};

// The updater framework that fetches and judges its own appcast, installs an update and
// relaunches the program. Such a framework exists only on the Mac; the checker drives it
// through this, and tests give it a fake one. The framework reports back through the checker's
// Event_ handlers.
class UpdaterFramework {
public:
    virtual ~UpdaterFramework() = default;

    virtual bool updateInProgress() const = 0;
    // A check whose every step the user sees, and one in the background; both may throw
    // UpdaterFrameworkException.
    virtual void checkForUpdates(const QString& feedURL) = 0;
    virtual void checkForUpdatesInBackground(const QString& feedURL) = 0;
};
