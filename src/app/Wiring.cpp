/*
 * Fills the layers' sets of services with function pointers, lambdas and objects from the layers
 * above, so that a lower layer can call upward through its set. Small builder functions each
 * return one set, and the install functions share them, so the program and the tests get the same
 * wiring. Two of the sets refer to the application object and therefore depend on its lifetime.
 */
#include "app/Wiring.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "bugreport/BugReporterWindows.h"
#include "bugreport/ReportServices.h"
#include "bugreport/ReportSubmission.h"
#include "bugreport/SystemProfile.h"
#include "common/CommonServices.h"
#include "common/CorePreferences.h"
#include "common/GlobalMethods.h"
#include "controls/ControlServices.h"
#include "dialogs/WindowServices.h"
#include "dialogs/wndMsgBox.h"
#include "dialogs/wndMsgBoxModal.h"
#include "files/FileServices.h"
#include "game/GameServices.h"
#include "game/LocalPreferences.h"
#include "gl/GlServices.h"
#include "platform/PlatformServices.h"
#include "prefs/wndPreferences.h"
#include "sprites/SpriteServices.h"
#include "update/UpdateChecks.h"
#include "windowing/WindowingServices.h"
#include "windows/CoreEngine.h"

#include <memory>

namespace Wiring {
namespace {

// A message window, filled and sized, ready to show.
template <typename Window>
std::unique_ptr<Window> MakeMessageWindow(const QString& header, const QString& description,
                                          GlobalMethods::MessageInput input)
{
    auto window = std::make_unique<Window>();
    window->Constructor();
    window->Fill(header, description);
    if (input == GlobalMethods::MessageInput::SettleFirst)
        window->SettleBeforeInput();
    return window;
}

// The program's message windows: a modal one is answered before this returns; the other lives
// on until the user closes it, and then deletes itself.
void ShowMessageWindow(const QString& header, const QString& description, bool modal,
                       GlobalMethods::MessageInput input)
{
    if (modal) {
        // The temporary pointer owns the window until the end of this statement, so the window is
        // destroyed only after ShowModal has returned.
        MakeMessageWindow<wndMsgBoxModal>(header, description, input)->ShowModal();
        return;
    }
    auto window = MakeMessageWindow<wndMsgBox>(header, description, input);
    window->Show();
    // Ownership is given up only after Show has returned: until then an exception still frees the
    // window, and without the release the pointer would delete it on leaving this function.
    window.release();
}

// The parameter is spelt "class App" because the function App(), called below as ::App(), hides
// the class name.
PlatformServices ApplicationPlatform(class App& app)
{
    PlatformServices services;
    services.Application = &app;
    // Looks the application object up at each call instead of capturing it, so a command that
    // arrives when there is none is dropped.
    services.MenuCommand = [](MenuItem& item) {
        if (auto* current = ::App())
            current->DispatchMenuCommand(item);
    };
    return services;
}

CommonServices ApplicationCommon(class App& app)
{
    CommonServices services;
    services.ShowMessage = &ShowMessageWindow;
    // Captures the object by reference, so this set must be replaced before the object is
    // destroyed; RemoveApplication does that.
    services.PrepareQuit = [&app] { app.PerformAlmostQuit(); };
    return services;
}

GameServices WindowsGame()
{
    GameServices services;
    services.MakeHighScoreEntry = &CoreEngine::MakeHighScoreEntry;
    return services;
}

WindowServices WindowsWindow()
{
    WindowServices services;
    services.MakePreferencesWindow = &wndPreferences::Make;
    services.StartUpdateCheck = &GlobalMethods::ShowCheckForUpdates;
    return services;
}

ReportServices WindowsReport()
{
    // The form's sending lives as long as the process: a report may be sent until the end.
    static ReportSubmission submission;
    ReportServices services;
    services.ShowReport = &BugReporter::ShowReportWindow;
    // A plain address is handed over; it stays valid because the object is static, and repeated
    // calls pass the same one.
    services.FormActions = &submission;
    services.MakeProfile = &BugReporter::GetSystemProfile;
    return services;
}

AppServices WindowsApp()
{
    AppServices services;
    services.MakeGameWindow = &CoreEngine::MakeGameWindow;
    return services;
}

}  // namespace

void Install(class App& app, SpeechEngine speech)
{
    PlatformServices::Install(ApplicationPlatform(app));
    GlServices::Install({});
    CommonServices::Install(ApplicationCommon(app));
    CorePreferences::SetLocalPart(LocalPreferences::StorePart());
    WindowingServices::Install({});
    // The engine was taken by value and is not used again here, so it is moved in rather than
    // copied.
    ControlServices::Install({std::move(speech)});
    FileServices::Install({});
    SpriteServices::Install({});
    GameServices::Install(WindowsGame());
    WindowServices::Install(WindowsWindow());
    ReportServices::Install(WindowsReport());
    AppServices::Install(WindowsApp());
}

void InstallApplicationServices(class App& app)
{
    PlatformServices::Install(ApplicationPlatform(app));
    CommonServices::Install(ApplicationCommon(app));
    CorePreferences::SetLocalPart(LocalPreferences::StorePart());
}

void InstallWindowServices()
{
    GameServices::Install(WindowsGame());
    WindowServices::Install(WindowsWindow());
    ReportServices::Install(WindowsReport());
    AppServices::Install(WindowsApp());
}

void RemoveApplication()
{
    // Empty sets replace the two whose builders are given the application object; the other
    // builders do not receive it.
    PlatformServices::Install({});
    CommonServices::Install({});
}

void ResetForTests()
{
    PlatformServices::Reset();
    GlServices::Reset();
    CommonServices::Reset();
    WindowingServices::Reset();
    ControlServices::Reset();
    FileServices::Reset();
    SpriteServices::Reset();
    GameServices::Reset();
    WindowServices::Reset();
    ReportServices::Reset();
    AppServices::Reset();
    // Must follow the resets, which would otherwise clear these services again. The sets from
    // InstallWindowServices stay reset in either case, so a test that needs them has to install
    // them again.
    if (class App* app = ::App())
        InstallApplicationServices(*app);
}

}  // namespace Wiring
