#include "app/App.h"

#include "app/AppServices.h"
#include "app/Wiring.h"
#include "common/CorePreferences.h"
#include "game/LocalSounds.h"
#include "platform/MenuCommandTarget.h"
#include "platform/MenuItems.h"
#include "app/Startup.h"
#include "bugreport/BugReporter.h"
#include "bugreport/GlobalExceptionHandlerZRQ.h"
#include "bugreport/ShowInteractiveBugReporter.h"
#include "common/GlobalMethods.h"
#include "controls/StandardEditing.h"
#include "dialogs/WindowMenu.h"
#include "dialogs/WindowOpeners.h"
#include "editor/wndLevelEditor.h"
#include "platform/AudioOutput.h"
#include "platform/BuildSettings.h"
#include "platform/KeyState.h"
#include "platform/MenuBar.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "platform/WindowList.h"
#include "windowing/WindowArrangement.h"
#include "update/UpdateChecks.h"
#include "windowing/WindowZRQ.h"
#include "windows/CoreEngine.h"

#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

namespace {


// The frontmost shown game window.
GameDocumentWindow* FrontGameWindow()
{
    for (QWidget* window : WindowList::Windows())
        if (auto* game = dynamic_cast<GameDocumentWindow*>(window))
            return game;
    return nullptr;
}

// Ends every running game without a word; each one's window closes.
void EndRunningGames()
{
    for (QWidget* window : WindowList::Windows())
        if (auto* game = dynamic_cast<GameDocumentWindow*>(window); game && game->IsGameRunning())
            game->EndGameSilently();
}

// The focused control of the front window; nullptr when the focus is elsewhere or nowhere.
QWidget* FrontFocus()
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == WindowList::FrontWindow() ? focus : nullptr;
}

// The menu command targets a chosen item passes on its way to the application: the focused
// control and its containers, innermost first, ending with the front window.
QList<MenuCommandTarget*> CommandTargets()
{
    QList<MenuCommandTarget*> targets;
    QWidget* focus = FrontFocus();
    for (QWidget* w = focus ? focus : WindowList::FrontWindow(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* target = dynamic_cast<MenuCommandTarget*>(w))
            targets.append(target);
    return targets;
}

}  // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(BuildSettings::kProductName));
    setApplicationVersion(BuildSettings::ShortVersion());
    setOrganizationName(QString::fromLatin1(BuildSettings::kMakerName));
    setDesktopFileName(QStringLiteral("tolvane"));
    // Like a Mac program, the game goes on without windows; the title window quits it.
    setQuitOnLastWindowClosed(false);
}

App::~App()
{
    // Nothing below reaches the application object once it has begun to go.
    Wiring::RemoveApplication();
    // Module objects that hold Qt objects go while the application object still exists.
    LocalSounds::Unload();
    GlobalMethods::ReleaseUpdateMachinery();
}

class App* App()
{
    return qobject_cast<class App*>(QCoreApplication::instance());
}

void App::SetMenuBar(class MenuBar* bar)
{
    menuBar_ = bar;
    if (bar)
        bar->SetEnablingHandler([this] {
            Event_EnableMenuItems();
            // The focused text control's own editing, before the control's rules.
            StandardEditing::EnableMenuItems(FrontFocus());
            // Then the front window, then its focused control and the containers around it.
            const QList<MenuCommandTarget*> targets = CommandTargets();
            for (auto it = targets.rbegin(); it != targets.rend(); ++it)
                (*it)->EnableMenuItems();
        });
}

FolderItem App::ExecutableFile() const
{
    return FolderItem::FromQString(QCoreApplication::applicationFilePath());
}

QString App::ShortVersion() const
{
    return BuildSettings::ShortVersion();
}

void App::DoEvents()
{
    processEvents(QEventLoop::AllEvents, 10);
}

void App::OpenDocument(const FolderItem& document)
{
    Event_OpenDocument(document);
}

void App::AddMenuHandler(const QString& itemName, MenuHandler handler)
{
    menuHandlers_.insert(itemName, std::move(handler));
}

bool App::DispatchMenuCommand(const MenuItem& item)
{
    for (MenuCommandTarget* target : CommandTargets())
        if (target->MenuCommand(item))
            return true;
    if (StandardEditing::MenuCommand(FrontFocus(), item))
        return true;
    if (item.ItemKind() == MenuItem::Kind::Quit) {
        Quit();
        return true;
    }
    auto handler = menuHandlers_.constFind(item.Name);
    return handler != menuHandlers_.constEnd() && (*handler)(item.Index);
}

void App::Quit()
{
    if (quitting_ || Event_CancelClose())
        return;
    quitting_ = true;
    if (!CloseWindowsForQuit()) {
        quitting_ = false;
        return;
    }
    Event_Close();
    QCoreApplication::exit(0);
}

// Every window is asked before any closes, from the back of the window list to the front: one
// that refuses (the setup assistant's Resume Setup, say) ends the quit with every window as it
// was. Only then do they close, none of them asked a second time.
bool App::CloseWindowsForQuit()
{
    QList<QPointer<WindowZRQ>> windows;
    const QList<QWidget*> open = WindowList::Windows();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (auto* window = qobject_cast<WindowZRQ*>(*it))
            windows.append(window);
    for (const QPointer<WindowZRQ>& window : windows)
        if (window && !window->bClosedForSure && !window->AgreesToClose(true))
            return false;
    for (const QPointer<WindowZRQ>& window : windows)
        if (window && !window->bClosedForSure)
            window->CloseAsAgreed();
    return true;
}

void App::ForgetQuitting()
{
    quitting_ = false;
    // After exit() every event loop that starts ends at once, modal ones too, until the main
    // loop has run again: it runs once, for nothing but its own end.
    QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// --- application events -------------------------------------------------------------------

void App::Event_Open()
{
    if (!Startup::LoadEssentials()) {
        AppInitFailed(QString());
        return;
    }
    if (!LocalSounds::Initialize()) {
        AppInitFailed(QStringLiteral("Failed to load sound effects. Please reinstall this product."));
        return;
    }
    if (!Startup::StandardInitialize()) {
        AppInitFailed(QString());
        return;
    }
    // The stream to the sound server opens as soon as the title window is on the screen, so
    // that the first effect is not the one that waits for it; the checks for updates and
    // notices wait until then as well.
    CoreEngine::ShowMainWindow([] {
        AudioOutput::Shared().Start();
        Startup::Finalize();
    });
}

void App::Event_OpenDocument(const FolderItem& document)
{
    if (!Startup::ApplicationStartupHandled()) {
        Startup::HaltedDocuments().append(document);
        return;
    }
    if (GameDocumentWindow* front = FrontGameWindow(); front && !front->IsGameRunning()) {
        // A game window whose game is still being set up by the road that opened it (its
        // level set announced in a message, say): that road starts the game with this set.
        front->LoadLevelSetFromFile(document);
        return;
    }
    // Ending a game closes its window, so the level set goes into a new one.
    EndRunningGames();
    const GameWindowMaker make = AppServices::Installed().MakeGameWindow;
    GameDocumentWindow* game = make ? make() : nullptr;
    if (!game) {
        SystemLog::Write(QStringLiteral("No game window to open the level set in: ") + document.NativePath());
        return;
    }
    game->LoadSettingsWithoutLevels();
    game->LoadLevelSetFromFile(document);
    if (!game->HasLevels()) {
        // The reader has told the user why; the player stays where he was.
        game->CloseWindow();
        return;
    }
    // A document opened while this one was announced may have started a game meanwhile: the
    // one whose announcement was answered last plays.
    EndRunningGames();
    game->ShowWindow();
    game->StartGame();
}

void App::Event_EnableMenuItems()
{
    if (MenuItem* item = FileLevelEditor())
        item->SetEnabled(true);
    if (MenuItem* item = EditPreferences())
        item->SetEnabled(true);
    GlobalMethods::CreateWindowMenuEnable();
    GlobalMethods::EnableGlobalMenuItems();
}

bool App::Event_CancelClose()
{
    // Before anything closes, a window with unsaved changes asks the user about them; keeping
    // them keeps the program running with every window as it was.
    for (const QPointer<QWidget> window : WindowList::OpenWindows())
        if (auto* base = qobject_cast<WindowZRQ*>(window.data()); base && base->CancelQuit())
            return true;
    return false;
}

void App::Event_Close()
{
    ::App()->PerformAlmostQuit();
}

bool App::Event_UnhandledException(const RuntimeException& error)
{
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &error, std::nullopt, QString());
    // The settings changed before the crash are kept.
    CorePreferences::FinishWritesBeforeExit();
    std::fflush(nullptr);
    std::_Exit(1);
}

void App::EventLoadedPrefs()
{
    // The count is taken once: documents that arrive meanwhile open on their own.
    const qsizetype last = Startup::HaltedDocuments().size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const FolderItemRef document = Startup::HaltedDocuments().at(i);
        if (document)
            OpenDocument(*document);
    }
}

void App::PerformAlmostQuit()
{
    // From the back of the window list to the front, so that closing one leaves the rest.
    const QList<QWidget*> windows = WindowList::Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QPointer<QWidget> window(*it);
        window->close();
        auto* base = qobject_cast<WindowZRQ*>(window.data());
        if (base && !base->bClosedForSure) {
            // It refused: its unsaved changes are let go, and it is asked once more.
            base->SetContentsChanged(false);
            base->close();
        }
    }
    // A store that never loaded holds nothing of the user's: saving it would wipe what is
    // on disk (the high-score table above all).
    if (CorePreferences::HasInitialized())
        CorePreferences::Save();
}

void App::AppInitFailed(const QString& message)
{
    if (!message.isEmpty()) {
        SystemLog::Write(message);
        GlobalMethods::MsgBoxZRQ(message, false, true);
    }
    GlobalMethods::ForceQuit();
}

// --- menu handlers --------------------------------------------------------------------------

bool App::WindowBringAlltoFront_Action()
{
    GlobalMethods::BringAllWindowsToFront();
    return true;
}

bool App::_windowArray_Action(int index)
{
    MenuItem* item = windowArray(index);
    if (!item)
        return true;
    const qint64 handle = item->Tag.toLongLong();
    for (QWidget* window : WindowList::Windows()) {
        if (WindowList::HandleOf(window) == handle) {
            // Every window of the program is a WindowZRQ, brought forward as every other road does.
            if (auto* own = qobject_cast<WindowZRQ*>(window)) {
                own->Show(true);
            } else {
                window->show();
                window->raise();
                window->activateWindow();
            }
            break;
        }
    }
    return true;
}

bool App::EditSpecialCharactersCarbon_Action()
{
    GlobalMethods::ShowSpecialCharacters();
    return true;
}

bool App::EditPreferences_Action()
{
    GlobalMethods::ShowPreferencesWindow(false);
    return true;
}

bool App::HelpCheckForUpdates_Action()
{
    GlobalMethods::ShowCheckForUpdates(true);
    return true;
}

bool App::HelpAbout_Action()
{
    GlobalMethods::ShowAboutWindow(false);
    return true;
}

bool App::HelpHelp_Action()
{
    GlobalMethods::OpenAddress(BuildSettings::SupportPageUrl());
    return true;
}

// There is at most one level editor: an open one comes forward, else a new one starts on a
// blank level with its first row selected.
bool App::FileLevelEditor_Action()
{
    if (auto* open = WindowList::FirstOpenOf<wndLevelEditor>()) {
        open->Show(true);
        return true;
    }
    auto* editor = new wndLevelEditor;
    editor->Constructor();
    editor->ToolbarInitialize();
    editor->DisplayLevel(0, 0);
    editor->Show(true);
    return true;
}

bool App::HelpReleaseNotes_Action()
{
    GlobalMethods::ShowReleaseNotes();
    return true;
}

bool App::HelpReportaBug_Action()
{
    BugReporter::ShowInteractiveBugReporter(true, 0, QString());
    return true;
}

// --- event plumbing -------------------------------------------------------------------------

bool App::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        OpenDocument(FolderItem::FromQString(static_cast<QFileOpenEvent*>(event)->file()));
        return true;
    }
    return QApplication::event(event);
}

bool App::notify(QObject* receiver, QEvent* event)
{
    try {
        return DeliverNotification(receiver, event);
    } catch (const RuntimeException& error) {
        HandleEscapedException(error);
    } catch (const std::exception& error) {
        HandleNativeException(RuntimeException(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        HandleNativeException(RuntimeException(QStringLiteral("An exception of unknown type")));
    }
}

// A C++ exception that is not the program's own takes the native-exception handler's road once
// the bug reporter has made it (it reports a "C++ exception" and ends the process).
void App::HandleNativeException(const RuntimeException& error)
{
    if (GlobalExceptionHandlerZRQ* handler = GlobalExceptionHandlerZRQ::Instance())
        handler->GotException();
    HandleEscapedException(error);
}

bool App::DeliverNotification(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Qt hands a key event to notify once and walks it up to the window itself.
        KeyState::Global().HandleKeyEvent(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::ShortcutOverride:
        // Items start every pass disabled unless enabled; run the pass before a shortcut acts.
        if (menuBar_ && QThread::currentThread() == thread())
            menuBar_->RunEnablingPass();
        break;
    case QEvent::WindowDeactivate:
        KeyState::Global().Clear();
        break;
    default:
        break;
    }
    WindowList::Observe(receiver, event);
    if (event->type() != QEvent::Show || event->spontaneous() || !receiver->isWidgetType() ||
        !static_cast<QWidget*>(receiver)->isWindow())
        return QApplication::notify(receiver, event);
    // The window's own show handling places it first; then it takes its place among the others,
    // still before the window system maps it.
    QPointer<QWidget> window(static_cast<QWidget*>(receiver));
    const bool handled = QApplication::notify(receiver, event);
    if (window)
        WindowArrangement::WindowShown(window);
    return handled;
}

void App::HandleEscapedException(const RuntimeException& error)
{
    Event_UnhandledException(error);
    // The process ends here whatever the handler answered.
    CorePreferences::FinishWritesBeforeExit();
    std::fflush(nullptr);
    std::_Exit(1);
}
