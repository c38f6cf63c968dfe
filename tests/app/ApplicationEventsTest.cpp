/*
 * Drives the application object through opening documents, quitting, failing start-up steps and
 * exceptions that nobody catches. DocumentRoad puts a factory for FakeGameWindow into AppServices,
 * and factory and windows write into one shared list, so a test can compare the exact order of
 * calls. GuardedWindow counts how often it is asked to close and can refuse, which shows how a
 * quit treats its windows. Tests that need a started program call CompleteInitialSetup() before
 * Startup::StandardInitialize(), or go through Event_Open(). Whatever ends the program runs in a
 * child process, judged by its exit code and standard error.
 */
#include "StartupEnvironment.h"

#include "app/App.h"
#include "common/CorePreferences.h"
#include "windows/GameDocumentWindow.h"
#include "game/LocalPreferences.h"
#include "app/Startup.h"
#include "bugreport/BugReporter.h"
#include "platform/MessagePresenter.h"
#include "platform/PropertyListFile.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "windowing/WindowZRQ.h"
#include "windows/CoreEngine.h"
#include "support/EventLoops.h"
#include "app/AppServices.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

namespace {

// A game window as the document road sees it; every call is written down.
class FakeGameWindow : public QWidget, public GameDocumentWindow {
public:
    // Keeps a reference to the list, so the list must outlive the window. A window that a test
    // makes itself, without the factory, is not in DocumentRoad::windows and Running() does not
    // see it.
    FakeGameWindow(QStringList& calls, bool running) : calls_(calls), running_(running)
    {
        // close() also leads to deletion, once the event loop gets to it, so whoever holds such a
        // window across a close needs a QPointer.
        setAttribute(Qt::WA_DeleteOnClose);
        resize(200, 150);
    }
    bool IsGameRunning() const override { return running_; }
    void EndGameSilently() override
    {
        calls_.append(QStringLiteral("end silently"));
        running_ = false;
        close();  // a game window closes whenever its game stops
    }
    void LoadSettingsWithoutLevels() override { calls_.append(QStringLiteral("settings")); }
    // A document whose name begins with "broken" holds no levels.
    void LoadLevelSetFromFile(const FolderItem& document) override
    {
        // The suffix betrays a title window that is already up. A test that expects the plain
        // "load first.dvx" thereby also checks that the document was loaded before the title
        // window appeared.
        calls_.append(QStringLiteral("load ") + document.Name() +
                      (CoreEngine::MainWindow() ? QStringLiteral(" (title shown)") : QString()));
        // Once true it stays true: a broken document loaded after a good one does not take the
        // levels away.
        hasLevels_ = hasLevels_ || !document.Name().startsWith(QStringLiteral("broken"));
        // The handler is taken out before it is called, so it runs once even if it leads back into
        // a load of this same window.
        if (whileLoading)
            std::exchange(whileLoading, {})();
    }
    bool HasLevels() const override { return hasLevels_; }
    void ShowWindow() override
    {
        calls_.append(QStringLiteral("show"));
        show();
    }
    void StartGame() override
    {
        calls_.append(QStringLiteral("start"));
        running_ = true;
    }
    // Leaves running_ as it is and has its own entry in the list, so a window closed for want of
    // levels can be told from a game that was ended silently.
    void CloseWindow() override
    {
        calls_.append(QStringLiteral("close"));
        close();
    }

    // Runs while the level set is read (as if in its announcement's modal loop).
    std::function<void()> whileLoading;

private:
    QStringList& calls_;
    bool running_;
    bool hasLevels_ = false;
};

// Holds the game window factory for as long as it lives. The destructor leaves the factory empty
// instead of bringing back an earlier one, so two roads must not overlap.
class DocumentRoad {
public:
    DocumentRoad()
    {
        ChangeServices<AppServices>([&](auto& services) {
            services.MakeGameWindow = [this] {
                calls.append(QStringLiteral("new window"));
                auto* window = new FakeGameWindow(calls, false);
                // Runs before the window is handed out, so a test can still set whileLoading in
                // time for the first load.
                if (onNewWindow)
                    onNewWindow(*window);
                windows.append(window);
                return window;
            };
        });
    }
    ~DocumentRoad()
    {
        // The factory goes first because it captures this object. The windows are deleted while
        // calls, which they refer to, still exists; those that deleted themselves after closing
        // give a null pointer, which delete accepts.
        ChangeServices<AppServices>([&](auto& services) { services.MakeGameWindow = {}; });
        for (const QPointer<FakeGameWindow>& window : windows)
            delete window.data();
    }
    // The windows that still run a game.
    QList<FakeGameWindow*> Running() const
    {
        QList<FakeGameWindow*> running;
        // An entry is null once its window has been deleted, but a closed window can still wait
        // for deletion, so the running flag is asked as well.
        for (const QPointer<FakeGameWindow>& window : windows)
            if (window && window->IsGameRunning())
                running.append(window.data());
        return running;
    }
    QStringList calls;
    QList<QPointer<FakeGameWindow>> windows;
    std::function<void(FakeGameWindow&)> onNewWindow;
};

FolderItem Document(const char* name)
{
    // No such file has to exist: FakeGameWindow looks at nothing but the name.
    return FolderItem(std::filesystem::path("/levels") / name);
}

// Death tests read what the user was told from the child's standard error.
class StandardErrorPresenter final : public MessagePresenter {
public:
    StandardErrorPresenter()
    {
        // Takes the place of whatever presenter was set, so it has to be made after anything else
        // that installs one. The destructor leaves none set.
        ChangeServices<PlatformServices>([this](auto& services) { services.Messages = this; });
    }
    ~StandardErrorPresenter() override
    {
        ChangeServices<PlatformServices>([](auto& services) { services.Messages = nullptr; });
    }
    void Present(const QString& header, const QString& description, bool) override
    {
        // Brackets and bar mark where header and description begin and end, so a pattern can also
        // demand an empty description, as in "[...|]".
        std::fprintf(stderr, "SHOWN[%s|%s]\n", qPrintable(header), qPrintable(description));
    }
};

}  // namespace

TEST(ApplicationEvents, DocumentsHeldDuringStartUpOpenInArrivalOrderBeforeTheTitleWindow)
{
    StartupEnvironment env;
    DocumentRoad road;
    // The assistant runs inside Event_Open(), so both documents arrive while start-up is still
    // under way and have to be held. Returning true lets start-up go on; false would end the
    // program.
    ScriptSetupAssistant([] {
        App()->OpenDocument(Document("first.dvx"));
        App()->OpenDocument(Document("second.dvx"));
        return true;
    });
    App()->Event_Open();
    // The second document is treated like any that arrives during a game: it ends the game the
    // first one has just started and gets a new window. Neither load carries the "(title shown)"
    // suffix, although the title window exists by the end.
    EXPECT_EQ(road.calls, (QStringList{QStringLiteral("new window"), QStringLiteral("settings"),
                                       QStringLiteral("load first.dvx"), QStringLiteral("show"),
                                       QStringLiteral("start"), QStringLiteral("end silently"),
                                       QStringLiteral("new window"), QStringLiteral("settings"),
                                       QStringLiteral("load second.dvx"), QStringLiteral("show"),
                                       QStringLiteral("start")}));
    EXPECT_EQ(road.Running().size(), 1);
    // Opening the held documents does not empty the list.
    EXPECT_EQ(Startup::HaltedDocuments().size(), 2);
    EXPECT_NE(CoreEngine::MainWindow(), nullptr);
    EXPECT_TRUE(env.Messages().isEmpty());
}

// A document opened during a game ends it silently; its level set then plays in a new game
// window, or, when it holds none, no game window is left.
TEST(ApplicationEvents, ADocumentEndsARunningGameAndPlaysInANewGameWindow)
{
    // Both rows share the calls up to the load; lastCalls holds what follows it. A set with levels
    // is shown and started, one without is closed and never shown.
    const struct {
        const char* document;
        QStringList lastCalls;
        qsizetype running;
    } cases[] = {
        {"winter.dvx", {QStringLiteral("show"), QStringLiteral("start")}, 1},
        {"broken.dvx", {QStringLiteral("close")}, 0},
    };
    for (const auto& c : cases) {
        StartupEnvironment env;
        env.CompleteInitialSetup();
        ASSERT_TRUE(Startup::StandardInitialize());
        DocumentRoad road;
        // Made without the factory, so road.windows holds just the window that the document
        // brings, and its size of 1 below does not count this one.
        QPointer<FakeGameWindow> playing = new FakeGameWindow(road.calls, true);
        playing->show();
        App()->OpenDocument(Document(c.document));
        EXPECT_EQ(road.calls, QStringList({QStringLiteral("end silently"), QStringLiteral("new window"),
                                           QStringLiteral("settings"), QStringLiteral("load ") + QLatin1String(c.document)}) +
                                  c.lastCalls);
        // Closing hides the window at once but deletes it later, so either state is right here.
        EXPECT_TRUE(!playing || !playing->isVisible()) << c.document;
        EXPECT_EQ(road.Running().size(), c.running) << c.document;
        ASSERT_EQ(road.windows.size(), 1);
        EXPECT_EQ(road.windows.first() && road.windows.first()->isVisible(), c.running == 1) << c.document;
        // Needed if the deferred deletion has not happened yet, and done while road.calls still
        // exists. If the window is gone, the pointer is null and nothing happens.
        delete playing.data();
    }
}

// Documents that arrive while the first one's level set is announced: each opens in a window
// of its own, and the game of the announcement answered last (the first document's) is the one
// that runs.
TEST(ApplicationEvents, DocumentsOpenedDuringAnAnnouncementLeaveOneGameRunning)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    DocumentRoad road;
    int made = 0;
    // Windows one and two each open the next document in the middle of their own load; the third
    // opens none. The inner lambda copies made, so window one keeps 1 and opens second.dvx and
    // window two keeps 2 and opens third.dvx, however far the counter has moved on by then.
    road.onNewWindow = [&](FakeGameWindow& window) {
        if (++made < 3)
            window.whileLoading = [made] { App()->OpenDocument(Document(made == 1 ? "second.dvx" : "third.dvx")); };
    };
    App()->OpenDocument(Document("first.dvx"));
    ASSERT_EQ(road.windows.size(), 3);
    const QList<FakeGameWindow*> running = road.Running();
    ASSERT_EQ(running.size(), 1);
    // The loads return from the inside out: the third document starts first, then the second, then
    // the first. Each later start ends the game before it, which makes three starts and two silent
    // ends and leaves the first window running.
    EXPECT_EQ(running.first(), road.windows.first().data());
    EXPECT_EQ(road.calls.count(QStringLiteral("start")), 3);
    EXPECT_EQ(road.calls.count(QStringLiteral("end silently")), 2);
}

TEST(ApplicationEvents, ADocumentLoadsIntoAnIdleGameWindow)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    DocumentRoad road;
    auto* idle = new FakeGameWindow(road.calls, false);
    idle->show();
    App()->OpenDocument(Document("winter.dvx"));
    // The window is already on screen and no game runs in it, so it is used as it stands: no new
    // window, no settings, and no show or start from the document.
    EXPECT_EQ(road.calls, QStringList{QStringLiteral("load winter.dvx")});
}

// There is no DocumentRoad here, so no factory for game windows is set and the document can only
// be reported, with its full path.
TEST(ApplicationEvents, WithoutGameWindowsADocumentIsLogged)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    App()->OpenDocument(Document("winter.dvx"));
    EXPECT_TRUE(env.LogLines().contains(QStringLiteral("No game window to open the level set in: /levels/winter.dvx")));
}

TEST(ApplicationEvents, ReplaySkipsNothingButEmptyEntriesAndKeepsTheList)
{
    StartupEnvironment env;
    DocumentRoad road;
    // Filled before StandardInitialize(), which opens the held documents. The empty entry in the
    // middle must not stop b.dvx from being opened, and it still counts in the size of 3
    // afterwards.
    Startup::HaltedDocuments() = {Document("a.dvx"), std::nullopt, Document("b.dvx")};
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    EXPECT_EQ(road.calls.filter(QStringLiteral("load")),
              (QStringList{QStringLiteral("load a.dvx"), QStringLiteral("load b.dvx")}));
    EXPECT_EQ(Startup::HaltedDocuments().size(), 3);
}

namespace {

// Refuses to close while it holds unsaved changes (or always, when stubborn).
class GuardedWindow : public WindowZRQ {
public:
    explicit GuardedWindow(bool stubborn) : stubborn_(stubborn) {}
    int closeRequests = 0;
    // Holds the answer of the latest request alone; an earlier one is overwritten.
    bool askedWhileQuitting = false;

protected:
    // True means the window refuses. The modified flag is read at each request, so a window that
    // refused lets go as soon as the flag has been cleared.
    bool Event_CancelClose(bool appQuitting) override
    {
        ++closeRequests;
        askedWhileQuitting = appQuitting;
        return stubborn_ || isWindowModified();
    }

private:
    bool stubborn_;
};

// Reads the user's preference file from disk, so it shows what was really saved and not what the
// program holds in memory. A key that was not stored is expected to give a nil value.
PropertyListValue StoredValue(const StartupEnvironment& env, const QString& key)
{
    const PropertyListFile::ReadResult read = PropertyListFile::Read(env.Prefs().UserFile());
    return read.parsed.value.ValueFor(key);
}

}  // namespace

TEST(ApplicationEvents, QuittingClosesEveryWindowAndSavesThePreferences)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    // Put into the table in memory alone; finding it in the file later shows that quitting saved
    // it.
    LocalPreferences::HighScores().append({1200, QStringLiteral("Vixen")});

    GuardedWindow plain(false);
    plain.Constructor();
    plain.show();
    GuardedWindow edited(false);
    edited.Constructor();
    edited.setWindowModified(true);
    edited.show();
    GuardedWindow stubborn(true);
    stubborn.Constructor();
    stubborn.show();

    // This is the stage of quitting that takes no refusal for unsaved changes. The plain window
    // closes at the first request. The edited one refuses once, loses its modified flag and closes
    // at the second. The stubborn one refuses both times and is left open without holding up the
    // save.
    App()->PerformAlmostQuit();

    EXPECT_TRUE(plain.bClosedForSure);
    EXPECT_EQ(plain.closeRequests, 1);
    EXPECT_TRUE(edited.bClosedForSure);
    EXPECT_EQ(edited.closeRequests, 2);
    EXPECT_FALSE(edited.isWindowModified());
    EXPECT_FALSE(stubborn.bClosedForSure);
    EXPECT_EQ(stubborn.closeRequests, 2);
    EXPECT_TRUE(stubborn.isVisible());

    const PropertyListValue scores = StoredValue(env, QStringLiteral("HighScores"));
    EXPECT_TRUE(scores.XML().contains("Vixen")) << scores.XML().toStdString();
    EXPECT_FALSE(StoredValue(env, QStringLiteral("LastVersion")).IsNil());
}

TEST(ApplicationEvents, AWindowAskedToCloseByQuittingIsToldSo)
{
    StartupEnvironment env;
    GuardedWindow closedAlone(false);
    closedAlone.Constructor();
    closedAlone.show();
    closedAlone.close();
    EXPECT_EQ(closedAlone.closeRequests, 1);
    EXPECT_FALSE(closedAlone.askedWhileQuitting);

    GuardedWindow open(false);
    open.Constructor();
    open.show();
    // Here the request comes from the quit and not from close() on the window, and the flag passed
    // to Event_CancelClose() must tell the two apart.
    App()->Quit();
    EXPECT_EQ(open.closeRequests, 1);
    EXPECT_TRUE(open.askedWhileQuitting);
    EXPECT_TRUE(open.bClosedForSure);
    // The application object is shared by the tests, so a quit that went through has to be taken
    // back or the next test would start in a program that is quitting.
    App()->ForgetQuitting();
}

TEST(ApplicationEvents, AWindowThatRefusesEndsTheQuitWithEveryWindowAsItWas)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    GuardedWindow behind(false);
    behind.Constructor();
    behind.show();
    // The window that refuses is made between two willing ones, so whichever end the quit begins
    // from, a willing window has its turn before the refusal.
    GuardedWindow stubborn(true);
    stubborn.Constructor();
    stubborn.show();
    GuardedWindow front(false);
    front.Constructor();
    front.show();

    // Each quit asks every window once; the one that refuses keeps them all open.
    for (int quit = 1; quit <= 2; ++quit) {
        SCOPED_TRACE(quit);
        App()->Quit();
        // Remembered before it is reset, so that a failed check in the first round does not spoil
        // the second.
        const bool quitting = App()->Quitting();
        if (quitting)
            App()->ForgetQuitting();
        EXPECT_FALSE(quitting);
        EXPECT_EQ(stubborn.closeRequests, quit);
        EXPECT_TRUE(stubborn.askedWhileQuitting);
        // Agreeing to close must not close a window yet: the willing ones may go only after nobody
        // has refused.
        for (const GuardedWindow* window : {&behind, &stubborn, &front}) {
            EXPECT_FALSE(window->bClosedForSure);
            EXPECT_TRUE(window->isVisible());
        }
        EXPECT_TRUE(EventLoopsRun()) << "the program was told to end";
    }
    // A quit that goes through stores LastVersion, so its absence shows that the save was not
    // reached.
    EXPECT_TRUE(StoredValue(env, QStringLiteral("LastVersion")).IsNil()) << "nothing saved for a quit";
}

TEST(ApplicationEvents, AWindowWithUnsavedChangesIsAskedFirstAndKeepingThemStopsTheQuit)
{
    StartupEnvironment env;
    GuardedWindow plain(false);
    plain.Constructor();
    plain.show();
    GuardedWindow edited(false);
    edited.Constructor();
    edited.setWindowModified(true);
    edited.show();

    // The plain window was made first and would be willing, yet it gets no request: the window
    // with unsaved changes comes before it, and its refusal ends the quit there.
    App()->Quit();
    EXPECT_FALSE(App()->Quitting()) << "the quit stopped before anything closed";
    EXPECT_EQ(edited.closeRequests, 1);
    EXPECT_TRUE(edited.askedWhileQuitting);
    EXPECT_FALSE(edited.bClosedForSure);
    EXPECT_TRUE(edited.isWindowModified()) << "its changes are kept";
    EXPECT_EQ(plain.closeRequests, 0) << "a window with nothing unsaved is not asked first";
    EXPECT_FALSE(plain.bClosedForSure);

    // With the flag cleared the same window no longer refuses, so the second quit closes both.
    edited.setWindowModified(false);
    App()->Quit();
    EXPECT_TRUE(App()->Quitting());
    EXPECT_TRUE(edited.bClosedForSure);
    EXPECT_TRUE(plain.bClosedForSure);
    App()->ForgetQuitting();
}

// StandardInitialize() is left out on purpose, so the table in memory was not filled from the
// file. Saving it now would replace the stored score of 900 with a table that never held it.
TEST(ApplicationEvents, QuittingBeforeTheStoreLoadedLeavesTheStoredTableAlone)
{
    StartupEnvironment env;
    env.Prefs().WriteUserFile(PreferenceFolders::PlistWith(
        "<key>HighScores</key><array><dict><key>Score</key><integer>900</integer>"
        "<key>Name</key><string>Comet</string></dict></array>"));
    App()->PerformAlmostQuit();
    EXPECT_TRUE(StoredValue(env, QStringLiteral("HighScores")).XML().contains("Comet"));
    EXPECT_TRUE(StoredValue(env, QStringLiteral("LastVersion")).IsNil());
}

TEST(ApplicationEventsDeathTest, AFailedStartUpStepEndsTheProgram)
{
    // In this style the child starts the program afresh and runs the test again up to its own
    // case, so nothing left over from the parent takes part.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        std::function<void(StartupEnvironment&)> damage;
        const char* expected;
    } cases[] = {
        {"missing sound", [](StartupEnvironment& env) { env.RemoveResource("Sounds/respawn.wav"); },
         "Missing required sound: Sounds/respawn.wav\nFailed to load sound effects. Please reinstall this product.\n"
         "SHOWN\\[Failed to load sound effects. Please reinstall this product.\\|\\]"},
        {"not a WAV", [](StartupEnvironment& env) { env.WriteResource("Sounds/smash.wav", "smash!"); },
         "Required sound not valid: Sounds/smash.wav\nFailed to load sound effects. Please reinstall this product.\n"
         "SHOWN\\[Failed to load sound effects"},
        {"missing inventory item", [](StartupEnvironment& env) { env.WriteInventory("Sounds\nHTML\n"); },
         "SHOWN\\[Tolvane could not be launched as the internal resource \"HTML\" was missing"},
        {"too little free space",
         [](StartupEnvironment&) {
             // One less than 100,000,000, so the limit is tested from just below, with a megabyte
             // counted as a million.
             ChangeServices<AppServices>([&](auto& services) {
                 services.BootVolume = [] { return Startup::BootVolume{99999999, QStringLiteral("Disk")}; };
             });
         },
         "SHOWN\\[A minium of 100 MB of free hard drive space is required on the startup disk \"Disk\" to use "
         "Tolvane.\\|Please free up disk space and try again.\\]"},
        {"setup left incomplete", [](StartupEnvironment&) { ScriptSetupAssistant([] { return false; }); },
         "^$"},
    };
    for (const auto& c : cases) {
        // Logging is turned to standard error before the environment is built, and the damage is
        // done before Event_Open(). Should start-up survive the damage, the child exits with 0 and
        // the case fails. The patterns are searched for anywhere in the output, except "^$", which
        // demands that an unfinished setup ends the program without a word.
        EXPECT_EXIT(
            {
                ChangeServices<PlatformServices>([&](auto& services) { services.LogToStandardError = true; });
                StartupEnvironment env;
                StandardErrorPresenter presenter;
                c.damage(env);
                App()->Event_Open();
                std::fprintf(stderr, "start-up went on\n");
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), c.expected)
            << c.name;
    }
}

namespace {

class Thrower : public QObject {
protected:
    // The 7 has to come out again as the "Error Number: 7" line that the cases below expect.
    bool event(QEvent*) override { throw NilObjectException(QStringLiteral("no level"), 7); }
};

void ThrowNow()
{
    throw NilObjectException(QStringLiteral("no level"), 7);
}

}  // namespace

TEST(ApplicationEventsDeathTest, AnExceptionNobodyCatchesEndsTheProgramWithCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exception can leave the program's code by different roads, and each has to end the same
    // way: straight from an event handler, from a timer, from a queued call, and from within the
    // loop of a modal window.
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"event handler",
         [] {
             Thrower thrower;
             QEvent event(QEvent::User);
             QCoreApplication::sendEvent(&thrower, &event);
         }},
        {"timer",
         [] {
             // The timer fires once the loop runs, and nothing tells this loop to quit, so the
             // exception is what ends the child.
             QTimer::singleShot(0, [] { ThrowNow(); });
             QEventLoop loop;
             loop.exec();
         }},
        {"queued call",
         [] {
             // A queued call is just posted here; processEvents() delivers it, and the throw
             // happens there.
             QMetaObject::invokeMethod(qApp, [] { ThrowNow(); }, Qt::QueuedConnection);
             QCoreApplication::processEvents();
         }},
        {"inside a modal window",
         [] {
             WindowZRQ window;
             window.Constructor();
             // Has to be set before ShowModal(), which does not return while the window is open;
             // the throw then comes from inside the modal loop.
             QTimer::singleShot(0, [] { ThrowNow(); });
             window.ShowModal();
         }},
    };
    for (const auto& c : cases) {
        // The exit with 0 is reached if a case swallows its exception, and the demanded code of 1
        // then fails it.
        EXPECT_EXIT(
            {
                BugReporter::Initialize();
                c.run();
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), "Exception Type: NilObjectException\nMessage: no level\nError Number: 7\n")
            << c.name;
    }
}

TEST(ApplicationEventsDeathTest, ANativeExceptionNobodyCatchesEndsTheProgramWithCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exception that leaves a thread's function goes to std::terminate() without passing
    // through Qt's event delivery, so the report has to be made from there. Its type is given as
    // "C++ exception", and the two lines after it are empty: the text "native" is not expected in
    // them.
    EXPECT_EXIT(
        {
            BugReporter::Initialize();
            std::thread worker([] { throw std::runtime_error("native"); });
            worker.join();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "Exception Type: C\\+\\+ exception\n\n\n");
}
