#include "app/App.h"

#include "app/MenuCommandTarget.h"
#include "app/MenuItems.h"
#include "platform/BuildSettings.h"
#include "platform/KeyState.h"
#include "platform/MenuBar.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "platform/UrlOpener.h"
#include "platform/WindowList.h"

#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QThread>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

namespace {

// The menu command targets a chosen item passes on its way to the application: the focused
// control and its containers, innermost first, ending with the front window.
QList<MenuCommandTarget*> CommandTargets()
{
    QList<MenuCommandTarget*> targets;
    QWidget* front = WindowList::FrontWindow();
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != front)
        focus = nullptr;
    for (QWidget* w = focus ? focus : front; w; w = w->isWindow() ? nullptr : w->parentWidget())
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

App::~App() = default;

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
    Event_Close();
    QCoreApplication::exit(0);
}

// --- application events -------------------------------------------------------------------

void App::Event_Open()
{
    // Until the start-up sequence and the title window exist, the program opens a plain
    // window with the menu bar.
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromLatin1(BuildSettings::kProductName));
    if (menuBar_)
        window->setMenuBar(menuBar_->CreateWidget(window));
    auto* label = new QLabel(QStringLiteral("Tolvane"), window);
    label->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(label);
    window->resize(640, 480);
    window->show();
}

void App::Event_OpenDocument(const FolderItem& document)
{
    SystemLog::Write(QStringLiteral("Document opened: ") + document.NativePath());
}

void App::Event_EnableMenuItems()
{
    if (MenuItem* item = FileLevelEditor())
        item->SetEnabled(true);
    if (MenuItem* item = EditPreferences())
        item->SetEnabled(true);
}

bool App::Event_CancelClose()
{
    return false;
}

void App::Event_Close()
{
    ::App()->PerformAlmostQuit();
}

bool App::Event_UnhandledException(const RuntimeException& error)
{
    SystemLog::Write(QStringLiteral("Unhandled ") + error.ClassName() + QStringLiteral(": ") +
                     error.Message());
    return true;
}

void App::EventLoadedPrefs() {}

void App::PerformAlmostQuit()
{
    // From the back of the window list to the front, so that closing one leaves the rest.
    const QList<QWidget*> windows = WindowList::Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
}

void App::AppInitFailed(const QString& message)
{
    if (!message.isEmpty())
        SystemLog::Write(message);
    std::fflush(nullptr);
    std::_Exit(1);
}

// --- menu handlers --------------------------------------------------------------------------

bool App::WindowBringAlltoFront_Action()
{
    const QList<QWidget*> windows = WindowList::Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->raise();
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
            window->show();
            window->raise();
            window->activateWindow();
            break;
        }
    }
    return true;
}

bool App::EditSpecialCharactersCarbon_Action() { return true; }
bool App::EditPreferences_Action() { return true; }
bool App::HelpCheckForUpdates_Action() { return true; }
bool App::HelpAbout_Action() { return true; }

bool App::HelpHelp_Action()
{
    UrlOpener::ShowURL(BuildSettings::ServerBaseUrl() + QStringLiteral("/support/wiki/index.php/Tolvane"));
    return true;
}

bool App::FileLevelEditor_Action() { return true; }
bool App::HelpReleaseNotes_Action() { return true; }
bool App::HelpReportaBug_Action() { return true; }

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
        HandleEscapedException(RuntimeException(QString::fromLocal8Bit(error.what())));
    }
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
    return QApplication::notify(receiver, event);
}

void App::HandleEscapedException(const RuntimeException& error)
{
    Event_UnhandledException(error);
    // The process ends here whatever the handler answered.
    std::fflush(nullptr);
    std::_Exit(1);
}
