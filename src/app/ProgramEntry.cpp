#include "app/ProgramEntry.h"

#include "app/App.h"
#include "app/DocumentChannel.h"
#include "app/DocumentChannelPlace.h"
#include "app/DocumentQueue.h"
#include "app/Startup.h"
#include "app/Wiring.h"
#include "files/FileTypes.h"
#include "app/menuMain.h"
#include "bugreport/CrashReportFile.h"
#include "common/ProjectPictures.h"
#include "dialogs/WindowMenu.h"
#include "game/LocalSounds.h"
#include "platform/ProgramStyle.h"
#include "platform/SystemLog.h"
#include "platform/WindowList.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <csignal>
#include <future>
#include <fcntl.h>
#include <unistd.h>

namespace ProgramEntry {
namespace {

int gTerminationPipe[2] = {-1, -1};

// However many launches come, the windows are raised ten times a second at most.
constexpr int kForwardDelayMs = 100;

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

void BringFrontWindowForward()
{
    if (QWidget* front = WindowList::FrontWindow(); front && front->isMinimized())
        front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    // All of them, so that the window a message stands over comes along with it.
    GlobalMethods::BringAllWindowsToFront();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

namespace {

// Later launches hand their documents to the queue and bring the program forward.
void ListenForLaterLaunches(DocumentChannel& channel, DocumentQueue& queue)
{
    auto* forward = new QTimer(&channel);
    forward->setSingleShot(true);
    QObject::connect(forward, &QTimer::timeout, &BringFrontWindowForward);
    channel.SetMessageHandler([&queue, forward](const QString& path) {
        if (!forward->isActive())
            forward->start(kForwardDelayMs);
        return path.isEmpty() || queue.Enqueue(FolderItem::FromQString(path));
    });
}

// What the title window's first frame needs and takes long to load the first time: the font
// database (fontconfig reads its configuration and caches). A thread of its own loads it while
// start-up goes on; the main thread finds it loaded, or waits for the rest. Measuring a text
// as the menu bar will has fontconfig find the font's fallbacks meanwhile too: Qt keeps them
// for every thread (the fonts themselves each thread opens for itself). The image plugins are
// not needed: the program's style reads the menu bar's pictures without them, and the title
// window's pictures are read as the formats they are (Picture::Open).
std::array<std::future<void>, 2> LoadForTheFirstFrame()
{
    return {std::async(std::launch::async,
                       [] {
                           QFontDatabase::families();
                           QFontMetrics(QGuiApplication::font()).horizontalAdvance(QStringLiteral("File"));
                       }),
            // The desktop bus: the accessibility bridge connects to it when the event loop
            // starts, and waits for the connection (for the bus launcher to give up, on a
            // machine without a session bus) unless it is made already.
            std::async(std::launch::async, [] { QDBusConnection::sessionBus(); })};
}

}  // namespace

int Main(int argc, char** argv, Wiring::SpeechEngine speech)
{
    // Loaded before any thread of the program's own loads libraries, which would make it wait.
    CrashReportFile::LoadUnwinder();
    class App app(argc, argv);
    ProgramStyle::Install();
    const std::array<std::future<void>, 2> firstFrame = LoadForTheFirstFrame();
    const QStringList documents = DocumentArguments(app.arguments());
    DocumentChannel channel(DocumentChannelPlace::DefaultSocketPath());
    if (channel.Listen() == DocumentChannel::Role::AnotherInstanceListens) {
        // The program runs already: it takes the documents and comes forward, as a desktop
        // program opened a second time does.
        if (channel.SendToRunningInstance(documents))
            return 0;
        SystemLog::Write(QStringLiteral("Tolvane is running but did not answer; nothing was handed to it."));
        return 1;
    }
    Wiring::Install(app, std::move(speech));
    // The resource inventory is checked, and the title window's pictures and the sound effects
    // are read meanwhile.
    Startup::CheckResourceInventoryAhead();
    ProjectPictures::ReadAhead({"picTitle.jpg", "picStart.png", "picStart@2x.png", "picHighScores.png",
                                "picHighScores@2x.png", "picExit.png", "picExit@2x.png"});
    LocalSounds::ReadAhead();
    Prepare(app);
    QuitOnTerminationRequest(app);
    DocumentQueue queue([&app](const FolderItem& document) { app.OpenDocument(document); });
    ListenForLaterLaunches(channel, queue);

    // The Open event comes first; the documents of the command line follow it, as they would
    // arrive from the desktop once the program runs.
    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
    QTimer::singleShot(0, &app, [&queue, documents] {
        for (const QString& path : documents)
            if (!queue.Enqueue(FolderItem::FromQString(path)))
                SystemLog::Write(QStringLiteral("Too many documents at once; not opened: ") + path);
    });
    return app.exec();
}

}  // namespace ProgramEntry
