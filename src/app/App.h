#pragma once

#include "windows/GameDocumentWindow.h"
#include "platform/FolderItem.h"
#include "platform/RunningApplication.h"

#include <QApplication>
#include <QHash>
#include <functional>

class MenuBar;
class MenuItem;
class RuntimeException;

// The application object: one for the whole run, reached everywhere through App(). It raises
// the program's application events (Open, OpenDocument, EnableMenuItems, CancelClose, Close,
// UnhandledException) and dispatches menu commands by item name.
class App : public QApplication, public RunningApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // Application events.
    virtual void Event_Open();
    virtual void Event_OpenDocument(const FolderItem& document);
    virtual void Event_EnableMenuItems();
    virtual bool Event_CancelClose();
    virtual void Event_Close();
    virtual bool Event_UnhandledException(const RuntimeException& error);

    // Menu handlers; each answers True when it handled the command.
    virtual bool WindowBringAlltoFront_Action();
    virtual bool _windowArray_Action(int index);
    virtual bool EditSpecialCharactersCarbon_Action();
    virtual bool EditPreferences_Action();
    virtual bool HelpCheckForUpdates_Action();
    virtual bool HelpAbout_Action();
    virtual bool HelpHelp_Action();
    virtual bool FileLevelEditor_Action();
    virtual bool HelpReleaseNotes_Action();
    virtual bool HelpReportaBug_Action();

    // Replays the documents held back while the program started.
    virtual void EventLoadedPrefs();
    // Closes every window and saves the preferences; run when the program quits.
    virtual void PerformAlmostQuit();

    // The menu bar that every window shows.
    class MenuBar* MenuBar() const { return menuBar_; }
    void SetMenuBar(class MenuBar* bar);

    FolderItem ExecutableFile() const;
    QString ShortVersion() const;
    // Lets pending events run (what a long task calls to keep the program responsive).
    void DoEvents();
    // Hands a document to Event_OpenDocument.
    void OpenDocument(const FolderItem& document);

    // Binds a handler to a menu item name; the handler gets the chosen item's index.
    using MenuHandler = std::function<bool(int index)>;
    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    // Runs the command of a chosen item: the front window and its focused controls first, then
    // the handler bound to the item's name. True when somebody handled it.
    bool DispatchMenuCommand(const MenuItem& item);

    // The framework's road to quitting: CancelClose may refuse, and so may any window; else
    // the windows close, Close runs and the event loop ends with exit code 0.
    void Quit();
    // Quitting has begun (CancelClose let it through); the windows are closing.
    bool Quitting() const { return quitting_; }
    // Back to the state before Quit, for a test that quit and goes on in the same process.
    void ForgetQuitting();

    bool notify(QObject* receiver, QEvent* event) override;

    // What an exception that escaped a handler or a timer comes to: the unhandled-exception
    // event, then the end of the process with exit code 1.
    [[noreturn]] void HandleEscapedException(const RuntimeException& error);
    [[noreturn]] void HandleNativeException(const RuntimeException& error);

protected:
    bool event(QEvent* event) override;

private:
    // What the lower parts of the program reach through RunningApplication.
    class MenuBar* CurrentMenuBar() const override { return menuBar_; }
    bool IsQuitting() const override { return quitting_; }
    void QuitProgram() override { Quit(); }
    bool QuitRefused() override { return Event_CancelClose(); }
    void BringAllWindowsToFront() override { WindowBringAlltoFront_Action(); }
    [[noreturn]] void EndWithEscapedException(const RuntimeException& error) override { HandleEscapedException(error); }
    QString VersionText() const override { return ShortVersion(); }

    void AppInitFailed(const QString& message);
    // The windows' part of quitting; False when one of them refused.
    bool CloseWindowsForQuit();
    bool DeliverNotification(QObject* receiver, QEvent* event);

    class MenuBar* menuBar_ = nullptr;
    QHash<QString, MenuHandler> menuHandlers_;
    bool quitting_ = false;
};

// The application object; nullptr before it is created. The function bears the class's name,
// so elsewhere the type is spelt "class App".
class App* App();
