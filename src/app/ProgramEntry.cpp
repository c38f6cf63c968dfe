#include "app/ProgramEntry.h"

#include "app/App.h"
#include "app/DocumentChannel.h"
#include "app/FileTypes.h"
#include "app/menuMain.h"
#include "windows/CoreEngine.h"

#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ProgramEntry {
namespace {

int gTerminationPipe[2] = {-1, -1};

// Only writes a byte that is already prepared: the main thread does the quitting.
void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gTerminationPipe[1], &byte, 1);
}

}  // namespace

void QuitOnTerminationRequest(class App& app)
{
    if (::pipe2(gTerminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(gTerminationPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        while (::read(gTerminationPipe[0], &byte, 1) == 1) {
        }
        app.Quit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

void InitFileTypes()
{
    FileTypes::Initialize();
}

void NewAppInstance(class App& app)
{
    app.SetMenuBar(menuMain());
    MenuItem::SetChosenHandler([](MenuItem& item) {
        if (auto* current = App())
            current->DispatchMenuCommand(item);
    });
}

void ApplicationAddMenuHandlers(class App& app)
{
    class App* a = &app;
    app.AddMenuHandler(QStringLiteral("WindowBringAlltoFront"), [a](int) { return a->WindowBringAlltoFront_Action(); });
    app.AddMenuHandler(QStringLiteral("windowArray"), [a](int index) { return a->_windowArray_Action(index); });
    app.AddMenuHandler(QStringLiteral("EditSpecialCharactersCarbon"), [a](int) { return a->EditSpecialCharactersCarbon_Action(); });
    app.AddMenuHandler(QStringLiteral("EditPreferences"), [a](int) { return a->EditPreferences_Action(); });
    app.AddMenuHandler(QStringLiteral("HelpCheckForUpdates"), [a](int) { return a->HelpCheckForUpdates_Action(); });
    app.AddMenuHandler(QStringLiteral("HelpAbout"), [a](int) { return a->HelpAbout_Action(); });
    app.AddMenuHandler(QStringLiteral("HelpHelp"), [a](int) { return a->HelpHelp_Action(); });
    app.AddMenuHandler(QStringLiteral("FileLevelEditor"), [a](int) { return a->FileLevelEditor_Action(); });
    app.AddMenuHandler(QStringLiteral("HelpReleaseNotes"), [a](int) { return a->HelpReleaseNotes_Action(); });
    app.AddMenuHandler(QStringLiteral("HelpReportaBug"), [a](int) { return a->HelpReportaBug_Action(); });
}

void Prepare(class App& app)
{
    InitFileTypes();
    NewAppInstance(app);
    ApplicationAddMenuHandlers(app);
}

QStringList DocumentArguments(const QStringList& arguments)
{
    QStringList documents;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        documents.append(QFileInfo(argument).absoluteFilePath());
    }
    return documents;
}

int Main(int argc, char** argv)
{
    class App app(argc, argv);
    Prepare(app);
    CoreEngine::Install();

    const QStringList documents = DocumentArguments(app.arguments());
    DocumentChannel channel;
    if (!documents.isEmpty() && channel.SendToRunningInstance(documents))
        return 0;
    channel.Listen();
    QuitOnTerminationRequest(app);
    QObject::connect(&channel, &DocumentChannel::DocumentsArrived, &app, [&app](const QStringList& paths) {
        for (const QString& path : paths)
            app.OpenDocument(FolderItem::FromQString(path));
    });

    // The Open event comes first; the documents of the command line follow it, as they would
    // arrive from the desktop once the program runs.
    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
    QTimer::singleShot(0, &app, [&app, documents] {
        for (const QString& path : documents)
            app.OpenDocument(FolderItem::FromQString(path));
    });
    return app.exec();
}

}  // namespace ProgramEntry
