/*
 * Runs update checks against a local server with prepared answers and compares what they leave
 * behind: the stored message, the shared status, the recorded messages and the open windows. A
 * test sets the server's answer first, then starts a check and spins the event loop until the
 * global checker is idle, as the work goes on after the starting call returns. Interactive checks
 * stand for the user asking, the others for the check at launch. The later tests put a fake
 * framework under SparkleZRQ and either route the check to it or raise its events directly.
 */
#include "ServerTest.h"
#include "UpdateTestSupport.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "common/QuitPreparation.h"
#include "common/CommonServices.h"
#include "common/UpdateCheckStatus.h"
#include "platform/BuildSettings.h"
#include "platform/DateSeconds.h"
#include "platform/OperatingSystem.h"
#include "platform/PropertyListValue.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "update/PelmarUpdates.h"
#include "update/SparkleZRQ.h"
#include "update/UpdateChecks.h"
#include "update/UpdaterFramework.h"
#include "update/wndUpdateAvailable.h"
#include "support/ChangeServices.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The extra text goes behind the version inside the same entry and is not escaped, so it must be
// well-formed XML by itself. Feed("1.0", "<x>n</x>") gives an entry with a version and an x
// element.
QByteArray Feed(const QByteArray& version, const QByteArray& extra = {})
{
    return "<versions><tolvane><version>" + version + "</version>" + extra + "</tolvane></versions>";
}

// The own checker against a server of the test's own, in private preferences, with the
// update check's status that every window follows.
class UpdateCheck : public ServerTest {
protected:
    void SetUp() override
    {
        // The base comes first: it loads the preferences and points the server address at this
        // test's server before a checker exists.
        ServerTest::SetUp();
        GlobalMethods::xUpdateChecker() = std::make_unique<PelmarUpdates>();
        // Short enough that a request the server never answers fails well within the 10000 that
        // Check waits.
        Checker().RequestTimeoutMs = 1500;
    }

    // Looks the global pointer up at each call, so it follows a replaced checker. It may be used
    // from SetUp until the base's TearDown releases the checkers.
    PelmarUpdates& Checker() { return *GlobalMethods::xUpdateChecker(); }

    // Runs a check and waits until the checker is idle again.
    void Check(bool interactive)
    {
        // A failed ASSERT leaves this helper only, not the test that called it, so the test's own
        // expectations still run after a timeout.
        GlobalMethods::ShowCheckForUpdates(interactive);
        ASSERT_TRUE(SpinUntil([&] { return !Checker().IsConnected(); }, 10000));
    }

    // Reads the preference and not the shared status; the two differ while a check runs, when the
    // status already shows a text that is not stored.
    static QString Stored(const Preference<QString>& text) { return text.Read(); }
    // The moment is kept as a number of seconds, which DateSeconds turns into a date.
    static double LastCheck() { return CorePreferences::GetPrefsNumberValue(QStringLiteral("SoftwareUpdateLastCheck")); }
    static const UpdateCheckStatus& Status() { return StatusRecorder::Status(); }

    // Exists before SetUp runs, so it also notes the first progress change of a test. Some tests
    // have a local of the same name that hides it.
    StatusRecorder status;
};

// An updater framework that only notes what it was asked.
class FakeFramework : public UpdaterFramework {
public:
    // Set by a test to make the framework look busy; nothing in the fake changes it.
    bool inProgress = false;
    // When filled, each further check request throws a copy of it until the test clears it.
    std::optional<UpdaterFrameworkException> failure;
    QStringList calls;

    bool updateInProgress() const override { return inProgress; }
    void checkForUpdates(const QString& feedURL) override { Call(QStringLiteral("checkForUpdates ") + feedURL); }
    void checkForUpdatesInBackground(const QString& feedURL) override
    {
        Call(QStringLiteral("checkForUpdatesInBackground ") + feedURL);
    }

private:
    // The call is noted before the throw, so a request that fails still appears in the list.
    void Call(const QString& call)
    {
        calls.append(call);
        if (failure)
            throw *failure;
    }
};

}  // namespace

TEST_F(UpdateCheck, TheRequestAsksForVersionsWithTheFourKeysInOrder)
{
    server.SetAnswer(LocalHttpServer::Page(Feed("1.0.0")));
    Check(false);
    ASSERT_EQ(server.RequestCount(), 1);
    const LocalHttpServer::Request request = server.Requests().first();
    EXPECT_EQ(request.method, QByteArray("GET"));
    // The request line has no scheme or host, so this is a relative address; path and query can be
    // read from it all the same.
    const QUrl address(QString::fromLatin1(request.PathAndQuery()));
    EXPECT_EQ(address.path(), QStringLiteral("/versions.php"));
    // Decoded before the split, unlike in the system name tests, so the count of four relies on
    // the running system's name and version containing no ampersand.
    const QStringList pairs = address.query(QUrl::FullyDecoded).split(QLatin1Char('&'));
    ASSERT_EQ(pairs.size(), 4) << address.query().toStdString();
    EXPECT_EQ(pairs[0], QStringLiteral("fullappname=Tolvane"));
    EXPECT_EQ(pairs[1], QStringLiteral("appversion=") + BuildSettings::ShortVersion());
    EXPECT_EQ(pairs[2], QStringLiteral("sysplatform=") + OperatingSystem::Running().Name);
    EXPECT_EQ(pairs[3], QStringLiteral("sysversion=") + OperatingSystem::Running().Version);
}

TEST_F(UpdateCheck, EveryOutcomeButANewerVersionIsToldAfterAnInteractiveCheckOnly)
{
    // The feed's "1.0" and "1.0.0" both count as the running version, so a missing last part
    // weighs the same as a zero. The 404 page ends in the parse message like the empty answer: an
    // HTTP error code with a body is treated as an answer and not as a failed request.
    const struct {
        const char* what;
        LocalHttpServer::Answer answer;
        const char* status;
    } cases[] = {
        {"empty", LocalHttpServer::Page(""), "Software Update XML could not be parsed."},
        {"an error page", LocalHttpServer::Page("<html><body>Gone</body>", 404, true, "text/html"),
         "Software Update XML could not be parsed."},
        {"no entry", LocalHttpServer::Page("<versions><other/></versions>"),
         "Software not found in Software Update XML feed."},
        {"the same version", LocalHttpServer::Page(Feed("1.0")), "No new software updates were available."},
        {"an older version", LocalHttpServer::Page(Feed("0.9")), "This copy is newer than posted on our site!"},
        {"no Content-Length", LocalHttpServer::Page(Feed("1.0.0"), 200, false),
         "No new software updates were available."},
    };
    for (const bool interactive : {true, false}) {
        for (const auto& c : cases) {
            server.SetAnswer(c.answer);
            // The recorder keeps adding up over the twelve checks of both loops. Remembering the
            // count beforehand lets mid() pick out just the messages of this check.
            const qsizetype told = folders.Messages().size();
            Check(interactive);
            const QString status = QString::fromLatin1(c.status);
            EXPECT_EQ(Stored(Prefs::SoftwareUpdateLastMsg), status) << c.what;
            const QStringList messages = folders.Messages().mid(told);
            // A silent check expects an empty list. Both lists are joined to one text for the
            // comparison, so a failure prints them readably.
            const QStringList expected = interactive
                                             ? QStringList{QStringLiteral("Software Update check has been run.\n\n") + status}
                                             : QStringList();
            EXPECT_EQ(messages.join('|'), expected.join('|')) << c.what;
            EXPECT_TRUE(OpenWindowsOf<wndUpdateAvailable>().isEmpty()) << c.what;
        }
    }
}

TEST_F(UpdateCheck, TheStatusShowsTheCheckRunningAndItsOutcome)
{
    // Has to be set up before the check starts, because the change to true is sent during the
    // starting call.
    QSignalSpy checking(&UpdateCheckStatus::Shared(), &UpdateCheckStatus::CheckingChanged);
    // The long release notes and the pauses between the pieces let the progress move several times
    // before the answer is complete. The length is announced, which is what makes a share
    // computable.
    server.SetAnswer(LocalHttpServer::InPieces(Feed("1.0", "<releasenotes>" + QByteArray(3000, 'n') + "</releasenotes>"),
                                               4, 150, true));
    const double before = LastCheck();
    GlobalMethods::ShowCheckForUpdates(false);
    // The event loop has not run since the call, so the running state must have been set by the
    // starting call itself and not by a later network event.
    EXPECT_EQ(Status().Message(), QStringLiteral("Checking..."));
    EXPECT_TRUE(Status().Checking());
    EXPECT_EQ(Status().ProgressMaximum(), 100);
    EXPECT_EQ(Stored(Prefs::SoftwareUpdateLastMsg), QStringLiteral("Not checked.")) << "the running text is not stored";
    ASSERT_TRUE(SpinUntil([&] { return !Checker().IsConnected(); }));
    EXPECT_EQ(Status().Message(), QStringLiteral("No new software updates were available."));
    EXPECT_FALSE(Status().Checking());
    // One change when the check starts and one when it ends; a repeated signal with the same value
    // would show up here as a third entry.
    ASSERT_EQ(checking.count(), 2);
    EXPECT_TRUE(checking[0][0].toBool());
    EXPECT_FALSE(checking[1][0].toBool());
    EXPECT_GT(LastCheck(), before);
    // The stored number is turned back into a date and may lie up to a minute from now, which
    // leaves room for a slow machine while a wrong epoch or time zone would still fail.
    const QDateTime stored = DateSeconds::FromTotalSeconds(static_cast<std::int64_t>(LastCheck()));
    EXPECT_LE(std::abs(stored.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(Status().LastCheck(), stored);
    // The share of the feed so far, reaching 100 with the last piece, never past it.
    ASSERT_GE(status.ProgressStates.size(), 3);
    // The pairs are value and maximum. The bar is reset to 0 of 100 before the first piece
    // arrives.
    EXPECT_EQ(status.ProgressStates.first(), (QPair<int, int>{0, 100}));
    EXPECT_EQ(status.ProgressStates.last(), (QPair<int, int>{100, 100}));
    // Strictly rising: a state that repeats the previous value counts as a failure too.
    for (qsizetype i = 1; i < status.ProgressStates.size(); ++i)
        EXPECT_GT(status.ProgressStates[i].first, status.ProgressStates[i - 1].first);
}

TEST_F(UpdateCheck, AnAnswerWithoutALengthShowsABarWithoutAnEnd)
{
    server.SetAnswer(LocalHttpServer::InPieces(Feed("1.0", "<x>" + QByteArray(2000, 'n') + "</x>"), 3, 150, false));
    Check(false);
    ASSERT_GE(status.ProgressStates.size(), 2);
    EXPECT_EQ(status.ProgressStates.first(), (QPair<int, int>{0, 100}));
    // A maximum of 0 is Qt's way to show a bar whose end is unknown. The check starts at 0 of 100
    // like the others and changes over once data arrives without a length.
    EXPECT_EQ(status.ProgressStates.last(), (QPair<int, int>{0, 0}));
    EXPECT_FALSE(Status().Checking());
}

TEST_F(UpdateCheck, MoreBytesThanAnnouncedKeepTheBarAtItsEnd)
{
    // Qt itself reads no further than the announced length; a server that sends more through
    // another client layer must still not run the bar past its end.
    struct Probe : PelmarUpdates {
        using PelmarUpdates::Event_ReceiveProgress;
    } probe;
    // Shares are rounded to the nearest whole percent, not cut off: 1 of 3 is 33.3 and gives 33, 2
    // of 3 is 66.7 and gives 67. 150 of 100 would be 150 and is held at 100.
    const struct {
        int received;
        int total;
        int value;
    } cases[] = {{150, 100, 100}, {1, 3, 33}, {2, 3, 67}, {100, 100, 100}};
    for (const auto& c : cases) {
        // The event is called directly, with no request behind it. It still reaches the shared
        // status, since that belongs to the program and not to one checker.
        probe.Event_ReceiveProgress(c.received, c.total, {});
        EXPECT_EQ(Status().Progress(), c.value) << c.received << " of " << c.total;
        EXPECT_EQ(Status().ProgressMaximum(), 100);
    }
}

TEST_F(UpdateCheck, AFailedRequestShowsItsErrorAndLeavesTheMomentOfTheLastAnswer)
{
    // A successful check comes first, so that there is a moment of a last answer that the failures
    // below could wrongly replace.
    server.SetAnswer(LocalHttpServer::Page(Feed("1.0")));
    Check(false);
    const double answered = LastCheck();
    const QDateTime answeredMoment = Status().LastCheck();
    ASSERT_GT(answered, 0);
    // Created after the successful check, so its count covers the failed ones alone.
    QSignalSpy moments(&UpdateCheckStatus::Shared(), &UpdateCheckStatus::LastCheckChanged);

    // The held request is ended by the 1500 set in SetUp, and a timeout and a connection closed by
    // the server share code 102. The huge answer exceeds the limit by ten bytes, enough to be
    // refused with code 108.
    const struct {
        const char* what;
        LocalHttpServer::Answer answer;
        const char* status;
    } cases[] = {
        {"no answer", LocalHttpServer::Hold(), "Error: No answer from the server (Code 102)"},
        {"closed at once", LocalHttpServer::CloseAtOnce(), "Error: No answer from the server (Code 102)"},
        {"huge", LocalHttpServer::Page(QByteArray(HTTPSocketZRQ::kMaximumAnswerBytes + 10, '<')),
         "Error: OutOfMemoryError (Code 108)"},
    };
    for (const auto& c : cases) {
        server.SetAnswer(c.answer);
        const qsizetype told = folders.Messages().size();
        Check(true);
        EXPECT_EQ(Stored(Prefs::SoftwareUpdateLastMsg), QString::fromLatin1(c.status)) << c.what;
        EXPECT_EQ(Status().Message(), QString::fromLatin1(c.status)) << c.what;
        EXPECT_FALSE(Status().Checking()) << c.what;
        EXPECT_EQ(Status().LastCheck(), answeredMoment) << c.what;
        // The spy is never cleared, so zero here means that none of the failures so far has sent
        // the signal.
        EXPECT_EQ(moments.count(), 0) << c.what << ": the moment of the last answer stays";
        EXPECT_EQ(LastCheck(), answered) << c.what;
        ASSERT_EQ(folders.Messages().size(), told + 1) << c.what << ": the user who asked is told";
        EXPECT_TRUE(folders.Messages().last().contains(QString::fromLatin1(c.status))) << c.what;
    }
}

TEST_F(UpdateCheck, ACheckTheUserAskedForThatGetsNoAnswerSaysWhatFailedAndTheLaunchCheckStaysSilent)
{
    // Port 0 lets the system pick a free port. Once the listener is closed nobody answers there,
    // so a connection is refused at once. The number must be read before close(), after which
    // serverPort() returns 0.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString closedPort = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    server.SetAnswer(LocalHttpServer::Hold());
    // The three cases fail at different steps: connecting, resolving the name, and waiting for the
    // answer. Names under .invalid are reserved and do not resolve.
    const struct {
        const char* what;
        QString server;
        const char* status;
        const char* explained;  // a phrase of the explanation below the status
    } cases[] = {
        {"refused", closedPort, "Error: No answer from the server (Code 102)", "did not answer"},
        {"unknown", QStringLiteral("http://update.tolvane.invalid"), "Error: NameResolutionError (Code 103)",
         "Unable to resolve the address"},
        {"silent", server.BaseUrl(), "Error: No answer from the server (Code 102)", "did not answer"},
    };
    for (const auto& c : cases) {
        // The address is replaced between checks with the same checker, so it has to be read anew
        // for each check. TearDown sets the variable back.
        qputenv("TOLVANE_SERVER_URL", c.server.toLatin1());
        for (const bool interactive : {false, true}) {
            // A new recorder for each run starts empty, so the counts below need no offset.
            MessageRecorder told;
            Check(interactive);
            const QString status = QString::fromLatin1(c.status);
            EXPECT_EQ(Status().Message(), status) << c.what;
            EXPECT_FALSE(Status().Checking()) << c.what;
            if (!interactive) {
                EXPECT_TRUE(told.Messages().isEmpty()) << c.what << ": the check at launch says nothing";
                // The remaining expectations concern the message box, which a silent check does
                // not show.
                continue;
            }
            ASSERT_EQ(told.Messages().size(), 1) << c.what;
            const MessageRecorder::Message& message = told.Messages().first();
            EXPECT_TRUE(message.Modal) << c.what;
            EXPECT_EQ(message.Header, QStringLiteral("Software Update check has failed.")) << c.what;
            // The description has three parts with a blank line between them: the status, an
            // explanation and the server. The start and the end are compared exactly, the
            // explanation by a phrase.
            const std::string shown = message.Description.toStdString();
            EXPECT_TRUE(message.Description.startsWith(status + QStringLiteral("\n\n"))) << shown;
            EXPECT_TRUE(message.Description.contains(QLatin1String(c.explained))) << shown;
            const QString server = QStringLiteral("\n\nServer: ") + QUrl(c.server).authority();
            EXPECT_TRUE(message.Description.endsWith(server)) << shown;
        }
    }
}

TEST_F(UpdateCheck, ACheckWhileOneIsRunningIsRefused)
{
    // The pause between the two pieces keeps the first check running while the next calls are
    // made; the event loop does not spin in between.
    server.SetAnswer(LocalHttpServer::InPieces(Feed("1.0"), 2, 400, true));
    GlobalMethods::ShowCheckForUpdates(false);
    ASSERT_TRUE(Checker().IsConnected());
    GlobalMethods::ShowCheckForUpdates(false);
    EXPECT_TRUE(folders.Messages().isEmpty());
    GlobalMethods::ShowCheckForUpdates(true);
    EXPECT_EQ(folders.Messages(),
              QStringList{QStringLiteral("Cannot check for updates while another update checking process is still active.")});
    // The refusal must not disturb the running check: its text and state stay, and it later ends
    // with its own outcome.
    EXPECT_EQ(Status().Message(), QStringLiteral("Checking..."));
    EXPECT_TRUE(Status().Checking());
    ASSERT_TRUE(SpinUntil([&] { return !Checker().IsConnected(); }));
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(Status().Message(), QStringLiteral("No new software updates were available."));
}

TEST_F(UpdateCheck, ANewerVersionIsOfferedInAWindowOfItsOwn)
{
    // CDATA keeps the notes' HTML as plain text, so the feed's parser does not take the paragraph
    // tags for elements of the feed.
    server.SetAnswer(LocalHttpServer::Page(Feed("1.10.0", "<macpath>https://example.org/t.tar.gz</macpath>"
                                                          "<releasenotes><![CDATA[<p>Faster planes</p>]]></releasenotes>")));
    // An offer does not depend on who asked: the silent check opens a window just as the
    // interactive one does.
    for (const bool interactive : {true, false}) {
        Check(interactive);
        EXPECT_EQ(Stored(Prefs::SoftwareUpdateLastMsg), QStringLiteral("An update to version 1.10.0 is available."));
        EXPECT_TRUE(folders.Messages().isEmpty()) << "the window is the answer";
    }
    // Nothing closes the window of the first check, so both are still open here; TearDown closes
    // them.
    const QList<wndUpdateAvailable*> windows = OpenWindowsOf<wndUpdateAvailable>();
    ASSERT_EQ(windows.size(), 2) << "every offer gets a new window";
    for (wndUpdateAvailable* window : windows) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->lblCurrentVersion()->text(), QStringLiteral("What's new in Tolvane 1.10.0:"));
        EXPECT_EQ(window->downloadURL, QStringLiteral("https://example.org/t.tar.gz"));
        EXPECT_EQ(window->foundVersion, QStringLiteral("1.10.0"));
        // No version has been skipped, so the box starts unchecked.
        EXPECT_FALSE(window->chkDoNotRemind()->isChecked());
    }
}

TEST_F(UpdateCheck, AVersionTheUserSkipsIsOfferedOnlyWhenAskedFor)
{
    // Stored in another letter case than the feed gives it: the two still count as one.
    Prefs::SoftwareUpdateIgnoreVersion.Write(QStringLiteral("2.0B1"));
    server.SetAnswer(LocalHttpServer::Page(Feed("2.0b1")));

    // Skipping a version suppresses the window, not the finding: the status still names the
    // version as available.
    Check(false);
    EXPECT_TRUE(OpenWindowsOf<wndUpdateAvailable>().isEmpty());
    EXPECT_TRUE(folders.Messages().isEmpty());
    EXPECT_EQ(Status().Message(), QStringLiteral("An update to version 2.0b1 is available."));

    Check(true);
    const QList<wndUpdateAvailable*> windows = OpenWindowsOf<wndUpdateAvailable>();
    ASSERT_EQ(windows.size(), 1);
    // The box mirrors the stored choice, so the user can see the version was skipped and take that
    // back.
    EXPECT_TRUE(windows.first()->chkDoNotRemind()->isChecked());
    EXPECT_FALSE(windows.first()->assigningValues);
    // The stored capital B is the proof: writing the feed's version back when the box is ticked
    // would have left "2.0b1".
    EXPECT_EQ(Stored(Prefs::SoftwareUpdateIgnoreVersion), QStringLiteral("2.0B1"))
        << "nothing is written while it is filled in";
}

TEST_F(UpdateCheck, WithoutAnyWindowTheStoreHoldsTheOutcome)
{
    server.SetAnswer(LocalHttpServer::Page(Feed("0.1")));
    Check(true);
    EXPECT_EQ(Stored(Prefs::SoftwareUpdateLastMsg), QStringLiteral("This copy is newer than posted on our site!"));
    EXPECT_GT(LastCheck(), 0);
    EXPECT_EQ(folders.Messages().size(), 1);
}

TEST_F(UpdateCheck, WithTheUpdaterFrameworkTheFrameworkChecksAndTheStatusIsLeftAlone)
{
    auto framework = std::make_unique<FakeFramework>();
    // Ownership moves to the SparkleZRQ below, so this reference is the test's way to the fake and
    // is good while that checker exists.
    FakeFramework& fake = *framework;
    GlobalMethods::xSparkleChecker() = std::make_unique<SparkleZRQ>(std::move(framework));
    GlobalMethods::xSparkleChecker()->feedURL = QStringLiteral("http://feed/");
    // This flag decides which way ShowCheckForUpdates goes; an installed checker that is still
    // connected to nothing is left idle meanwhile.
    GlobalMethods::SparkleFrameworkLoaded() = true;

    GlobalMethods::ShowCheckForUpdates(true);
    // The interactive flag selects the framework's method: the user's request goes to
    // checkForUpdates, the silent one to checkForUpdatesInBackground.
    GlobalMethods::ShowCheckForUpdates(false);
    EXPECT_EQ(fake.calls, (QStringList{QStringLiteral("checkForUpdates http://feed/"),
                                       QStringLiteral("checkForUpdatesInBackground http://feed/")}));
    EXPECT_EQ(Status().Message(), QStringLiteral("Not checked."));
    EXPECT_FALSE(Status().Checking());
    EXPECT_TRUE(status.ProgressStates.isEmpty());
    EXPECT_FALSE(Checker().IsConnected());

    // A busy framework is noticed before it is asked, so the list of calls stays at two, and only
    // the user who asked gets a message.
    fake.inProgress = true;
    GlobalMethods::ShowCheckForUpdates(false);
    EXPECT_TRUE(folders.Messages().isEmpty());
    GlobalMethods::ShowCheckForUpdates(true);
    EXPECT_EQ(folders.Messages(), QStringList{QStringLiteral("Cannot check for updates while an update is in progress."
                                                             "\n\nPlease wait for the existing update check to "
                                                             "complete and try again.")});
    EXPECT_EQ(fake.calls.size(), 2);

    fake.inProgress = false;
    // The second text, the reason, is what ends up in the preference and the status. The exception
    // must be caught on the way, or it would end the test.
    fake.failure = UpdaterFrameworkException(QStringLiteral("NSInternalInconsistencyException"),
                                             QStringLiteral("The feed address is not valid."), QStringLiteral("bad"));
    GlobalMethods::ShowCheckForUpdates(true);
    EXPECT_EQ(Stored(Prefs::SoftwareUpdateLastMsg), QStringLiteral("The feed address is not valid."));
    EXPECT_EQ(Status().Message(), QStringLiteral("The feed address is not valid."));
    EXPECT_FALSE(Status().Checking());

    // With the flag off the check goes to the own checker again, although the SparkleZRQ is still
    // installed. The single request also shows that the calls above sent none to the server.
    GlobalMethods::SparkleFrameworkLoaded() = false;
    server.SetAnswer(LocalHttpServer::Page(Feed("1.0")));
    Check(false);
    EXPECT_EQ(server.RequestCount(), 1) << "only the own way asks the feed";
}

TEST_F(UpdateCheck, TheFrameworksOutcomesBecomeTheStatusMessage)
{
    // Log lines are expected below, and they are written only while this preference is on; the
    // next test leaves it at its default and expects none.
    CorePreferences::SetPrefsValue(QStringLiteral("ShowDebugMenu"), true, false);
    LogCapture log;
    SparkleZRQ checker(std::make_unique<FakeFramework>());
    // The events are stored as functions that refer to the checker above, and run in the loop. A
    // null log text means that the case makes no statement about the log.
    const struct {
        const char* what;
        std::function<void()> event;
        const char* status;
        const char* logged;
    } cases[] = {
        {"nothing found", [&] { checker.Event_updaterDidNotFindUpdate(); }, "No updates are available.",
         "updaterDidNotFindUpdate"},
        {"an update", [&] { checker.Event_didFindValidUpdate(AppcastItem{QStringLiteral("2.0 (Beta 3)")}); },
         "Update to version 2.0 (Beta 3) available!", "didFindValidUpdate"},
        {"no item list", [&] { checker.Event_didFinishLoadingAppcast(Appcast{}); },
         "Software update information not found!", nullptr},
    };
    for (const auto& c : cases) {
        // Set back to zero each time, so that a moment left by the previous case cannot satisfy
        // the check below.
        Prefs::SoftwareUpdateLastCheck.Write(0.0);
        c.event();
        EXPECT_EQ(Stored(Prefs::SoftwareUpdateLastMsg), QString::fromLatin1(c.status)) << c.what;
        EXPECT_EQ(Status().Message(), QString::fromLatin1(c.status)) << c.what;
        EXPECT_GT(LastCheck(), 0) << c.what;
        EXPECT_TRUE(Status().LastCheck().isValid()) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.Lines().contains(QString::fromLatin1(c.logged))) << c.what;
        }
    }
    EXPECT_FALSE(Status().Checking()) << "the framework's outcomes leave the bar alone";
    EXPECT_TRUE(status.ProgressStates.isEmpty()) << "the framework's outcomes leave the bar alone";

    // This appcast has a list without items, whereas the one in the table has no list at all. The
    // text expected here is the one the last case of the table stored.
    checker.Event_didFinishLoadingAppcast(Appcast{QList<AppcastItem>{}});
    EXPECT_EQ(Stored(Prefs::SoftwareUpdateLastMsg), QStringLiteral("Software update information not found!"))
        << "an empty item list says nothing";

    // An empty text removes the stored value instead of storing an empty one, so reading the
    // preference falls back to its default.
    checker.UpdateGUI(QString());
    EXPECT_EQ(Status().Message(), QStringLiteral("Not checked.")) << "the key's default shows";
    EXPECT_TRUE(CorePreferences::GetPrefsStoredValue(QStringLiteral("SoftwareUpdateLastMsg")).IsNil());
}

TEST_F(UpdateCheck, TheFrameworkLogsItsOutcomesOnlyWhileDebugging)
{
    // ShowDebugMenu is not set here, in contrast to the test before.
    LogCapture log;
    SparkleZRQ checker(std::make_unique<FakeFramework>());
    checker.Event_updaterDidNotFindUpdate();
    checker.Event_didFindValidUpdate(AppcastItem{QStringLiteral("2.0")});
    EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
}

TEST_F(UpdateCheck, BeforeTheFrameworkRelaunchesTheProgramThePreferencesAreSaved)
{
    int prepared = 0;
    // The services are shared by the whole program, so a copy is kept to put back at the end.
    const CommonServices program = CommonServices::Installed();
    // The replacement refers to a local counter and must be gone before the test returns. For that
    // reason the count is checked with EXPECT, which goes on after a failure; an ASSERT would skip
    // the restoring line.
    ChangeServices<CommonServices>([&](auto& services) { services.PrepareQuit = [&] { ++prepared; }; });
    SparkleZRQ checker(std::make_unique<FakeFramework>());
    checker.Event_updaterWillRelaunchApplication();
    EXPECT_EQ(prepared, 1);
    CommonServices::Install(program);
}
