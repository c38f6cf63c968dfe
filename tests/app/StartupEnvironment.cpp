/*
 * Gives each start-up test a world of its own and takes it down again. The constructor first
 * clears the state that start-up keeps program-wide, then fills a temporary bundle and points the
 * folder lookup and the services at it; the destructor removes the windows before it clears the
 * same state. Changes a test makes to the bundle or the preference file therefore belong between
 * the construction and the start-up step that reads them.
 */
#include "StartupEnvironment.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "game/LocalSounds.h"
#include "app/Startup.h"
#include "bugreport/BugReporter.h"
#include "common/GlobalMethods.h"
#include "platform/FolderItemExtension.h"
#include "platform/Sound.h"
#include "windows/CoreEngine.h"
#include "app/AppServices.h"
#include "bugreport/ReportServices.h"
#include "common/CommonServices.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace {

const char* const kEffects[] = {"completedAllLevels.wav", "death.wav", "drop1.wav", "drop2.wav", "drop3.wav",
                                "drop4.wav", "drop5.wav", "drop6.wav", "drop7.wav", "hover.wav",
                                "levelup.wav", "respawn.wav", "smash.wav"};

// Runs before and after each environment, so it must also work when nothing was started. The
// assistant is scripted after AppServices::Reset, which would otherwise drop the script.
void ResetStartupState()
{
    Startup::Reset();
    LocalSounds::Unload();
    BugReporter::Reset();
    // What start-up and the crash reporter learn about the machine: the machine's own again.
    AppServices::Reset();
    ReportServices::Reset();
    // The user of these start-ups completes the first-run assistant unless a test says otherwise.
    ScriptSetupAssistant([] { return true; });
    ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = {}; });
    ChangeServices<PlatformServices>([&](auto& services) { services.PlaySound = {}; });
}

}  // namespace

void ScriptSetupAssistant(std::function<bool()> user)
{
    ChangeServices<AppServices>([&](auto& services) {
        // Stands in for the window: shows nothing, asks the given function and stores its answer,
        // so false leaves the setup incomplete.
        services.ShowSetupAssistant = [user = std::move(user)] {
            Prefs::CompletedInitialSetup.Write(user());
        };
    });
}

QByteArray ShippedSound(const QString& fileName)
{
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/Sounds/") + fileName);
    // An unreadable file gives empty bytes, not an error, and the constructor would then write an
    // empty effect.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

StartupEnvironment::StartupEnvironment()
{
    ResetStartupState();
    for (const char* effect : kEffects)
        WriteResource(std::filesystem::path("Sounds") / effect, ShippedSound(QString::fromLatin1(effect)));
    // Names only the folder made above; a test that lists more must add those items for start-up
    // to pass.
    WriteInventory("Sounds\n");
    bundle_.MakeFolder("bin");
    FolderItemExtension::SetBundleFolder(bundle_.Item());
    ChangeServices<ReportServices>([&](auto& services) { services.ReportsFolder = reports_.Item(); });
    ChangeServices<AppServices>([&](auto& services) {
        services.BootVolume = [] { return Startup::BootVolume{50'000'000'000LL, QStringLiteral("Test Disk")}; };
    });
}

StartupEnvironment::~StartupEnvironment()
{
    // Closing the title window would quit the program; it simply goes.
    delete CoreEngine::MainWindow();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    ResetStartupState();
    FolderItemExtension::SetBundleFolder(std::nullopt);
}

std::filesystem::path StartupEnvironment::Resources() const
{
    return bundle_.Path() / "Resources";
}

void StartupEnvironment::WriteResource(const std::filesystem::path& relative, const QByteArray& bytes) const
{
    bundle_.WriteFile(std::filesystem::path("Resources") / relative, bytes);
}

void StartupEnvironment::RemoveResource(const std::filesystem::path& relative) const
{
    // Takes a folder with all it holds as well as a file, and accepts a path that is already gone.
    std::filesystem::remove_all(Resources() / relative);
}

void StartupEnvironment::WriteInventory(const QByteArray& text) const
{
    WriteResource("ResourceInventory.txt", text);
}

void StartupEnvironment::CompleteInitialSetup() const
{
    prefs_.WriteUserFile(PreferenceFolders::PlistWith("<key>CompletedInitialSetup</key><true/>"));
}
