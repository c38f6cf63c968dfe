#pragma once

#include "PreferenceTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <functional>

// A whole start-up environment for one test: a private bundle whose Resources hold the
// shipped sound effects and a small inventory, a private preference store (its messages
// recorded), a captured system log, a roomy startup disk, and everything the start-up
// sequence keeps reset before and after.
class StartupEnvironment {
public:
    StartupEnvironment();
    ~StartupEnvironment();

    std::filesystem::path Resources() const;
    void WriteResource(const std::filesystem::path& relative, const QByteArray& bytes) const;
    void RemoveResource(const std::filesystem::path& relative) const;
    void WriteInventory(const QByteArray& text) const;
    // Marks the first-run assistant as done in the store, as on every start after the first.
    void CompleteInitialSetup() const;

    // What the user was told (header, empty line, description) and what was logged.
    QStringList Messages() const { return prefs_.Messages(); }
    const QStringList& LogLines() const { return log_.Lines(); }
    const PreferenceFolders& Prefs() const { return prefs_; }

private:
    TempDir bundle_;
    TempDir reports_;
    PreferenceFolders prefs_;
    LogCapture log_;
};

// In place of the first-run assistant's window: the user's walk through it, which answers
// whether they finished it (Done) or gave it up (Quit); the answer is stored as the window
// stores it.
void ScriptSetupAssistant(std::function<bool()> user);

// The shipped effect file of a name.
QByteArray ShippedSound(const QString& fileName);
