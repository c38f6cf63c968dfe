/*
 * Exercises web notices from the XML feed to the stored answers. The plain tests call the parser,
 * the list merging and the error text directly with tables of input. The fixture tests start a
 * check through GlobalMethods::CheckForWebNotices, let the event loop run, and then look at the
 * local server's request count, the open windows, the two preference lists and the captured log.
 * The checker is a program-wide object, so the fixture puts a new one in place before each test
 * and no request or counter carries over.
 */
#include "ServerTest.h"
#include "UpdateTestSupport.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/BuildSettings.h"
#include "platform/OperatingSystem.h"
#include "support/LogCapture.h"
#include "update/NoticeAnswers.h"
#include "update/PelmarWebNotices.h"
#include "update/TimerWebNoticeCheck.h"
#include "update/UpdateChecks.h"
#include "update/WebNotice.h"
#include "update/wndWebNotice.h"

#include <QCheckBox>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The message goes into a CDATA section, so its markup needs no escaping, but it must not contain
// the characters that end such a section. The UUID goes in as it stands, which lets a test send
// "0042" or "a-b" to the parser.
QByteArray Notice(const QByteArray& uuid, const QByteArray& message = "<p>Snow</p>")
{
    return "<notices><latestnotice><UUID>" + uuid + "</UUID><message><![CDATA[" + message +
           "]]></message></latestnotice></notices>";
}

// The notice checker against a server of the test's own, in private preferences.
class WebNotices : public ServerTest {
protected:
    void SetUp() override
    {
        // The base sets up first, as the server and the private preferences must be in place
        // before a checker can use them.
        ServerTest::SetUp();
        GlobalMethods::xWebNoticeChecker() = std::make_unique<PelmarWebNotices>();
        // Short enough that a server which never answers ends the request well inside the 10000 ms
        // that Check allows.
        Checker().RequestTimeoutMs = 1500;
    }

    PelmarWebNotices& Checker() { return *GlobalMethods::xWebNoticeChecker(); }

    // Runs a check and waits until the checker is idle again.
    void Check()
    {
        // The wait also ends when the check started no request, since the checker is then idle
        // already. A failed ASSERT leaves this helper only, and the calling test goes on.
        GlobalMethods::CheckForWebNotices();
        ASSERT_TRUE(SpinUntil([&] { return !Checker().IsConnected(); }, 10000));
    }

    // Numbers come in the order OpenWindowsOf gives the windows, so a test that expects several
    // sorts them first.
    static QList<std::int32_t> Shown()
    {
        QList<std::int32_t> uuids;
        for (wndWebNotice* window : OpenWindowsOf<wndWebNotice>())
            uuids.append(window->ThisUUID);
        return uuids;
    }

    // Writes the raw text without tidying it, so a test can start from a list such as "5,,x".
    static void Store(const Preference<QString>& list, const QString& value) { list.Write(value); }
    static QString Stored(const Preference<QString>& list) { return list.Read(); }

    // Lines pile up over the whole test. A test with several cases has to remember the count
    // before each case and look only at what came after it.
    LogCapture log;
};

}  // namespace

TEST(WebNoticeFeed, TheFirstLatestNoticeUnderTheRootGivesItsNumberAndMessage)
{
    // Text that is not well-formed XML is NotParsed; well-formed XML without a latestnotice
    // directly under the root is NoNotice, whatever the root is called. The number is read
    // leniently: "0042" gives 42, "a-b" or a missing UUID gives 0, and 99999999999 stops at
    // 2147483647. In the escaped case the XML parser undoes one level of escaping, so "&amp;amp;"
    // arrives as "&amp;" and the message is still valid HTML.
    const struct {
        const char* what;
        QByteArray content;
        WebNotice::Reading result;
        std::int32_t uuid;
        const char* message;
    } cases[] = {
        {"empty", "", WebNotice::Reading::NotParsed, 0, ""},
        {"an HTML error page", "<html><body>502 Bad Gateway</body>", WebNotice::Reading::NotParsed, 0, ""},
        {"no notice", "<notices><other/></notices>", WebNotice::Reading::NoNotice, 0, ""},
        {"an error document", "<error code='500'>Database down</error>", WebNotice::Reading::NoNotice, 0, ""},
        {"the notice as the root", "<latestnotice><UUID>4</UUID></latestnotice>", WebNotice::Reading::NoNotice, 0, ""},
        {"the notice nested deeper", "<a><b><latestnotice><UUID>4</UUID></latestnotice></b></a>",
         WebNotice::Reading::NoNotice, 0, ""},
        {"CDATA", Notice("17", "<p>Snow &amp; ice</p>"), WebNotice::Reading::Notice, 17, "<p>Snow &amp; ice</p>"},
        {"escaped text",
         "<any><latestnotice><message>&lt;p&gt;Snow &amp;amp; ice&lt;/p&gt;</message><UUID>17</UUID></latestnotice></any>",
         WebNotice::Reading::Notice, 17, "<p>Snow &amp; ice</p>"},
        {"leading zeros", Notice("0042"), WebNotice::Reading::Notice, 42, "<p>Snow</p>"},
        {"negative", Notice("-4"), WebNotice::Reading::Notice, -4, "<p>Snow</p>"},
        {"not a number", Notice("a-b"), WebNotice::Reading::Notice, 0, "<p>Snow</p>"},
        {"beyond the range", Notice("99999999999"), WebNotice::Reading::Notice, 2147483647, "<p>Snow</p>"},
        {"no UUID, no message", "<n><latestnotice/></n>", WebNotice::Reading::Notice, 0, ""},
        {"two notices: the first counts",
         "<n><latestnotice><UUID>1</UUID></latestnotice><latestnotice><UUID>2</UUID></latestnotice></n>",
         WebNotice::Reading::Notice, 1, ""},
        {"the UUID as an attribute only", "<n><latestnotice UUID='8'/></n>", WebNotice::Reading::Notice, 0, ""},
        {"names are exact", "<n><LatestNotice><UUID>8</UUID></LatestNotice></n>", WebNotice::Reading::NoNotice, 0, ""},
    };
    for (const auto& c : cases) {
        const WebNotice notice = WebNotice::Read(c.content);
        // Number and message are compared for failed readings too, which must leave them at 0 and
        // empty.
        EXPECT_EQ(notice.Result, c.result) << c.what;
        EXPECT_EQ(notice.UUID, c.uuid) << c.what;
        EXPECT_EQ(notice.Message, QString::fromLatin1(c.message)) << c.what;
    }
}

TEST(WebNoticeFeed, AnAnswerIsAddedToItsListInTheNormalForm)
{
    // No value means the number is listed already and nothing needs writing. Otherwise the whole
    // list is rewritten as plain numbers: "5,,x" reads as 5, 0, 0, so adding 9 gives "5,0,0,9",
    // while adding 0 finds it there and gives no value. An empty list has no entries, not a single
    // 0, so adding 17 gives just "17".
    const struct {
        const char* list;
        std::int32_t uuid;
        std::optional<QString> written;
    } cases[] = {
        {"", 17, QStringLiteral("17")},
        {"17", 23, QStringLiteral("17,23")},
        {"17,23", 17, std::nullopt},
        {"5,,x", 9, QStringLiteral("5,0,0,9")},
        {"5,,x", 0, std::nullopt},
        {"", -4, QStringLiteral("-4")},
        {" 7, 8", 9, QStringLiteral("7,8,9")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeAnswers::WithNotice(QString::fromLatin1(c.list), c.uuid), c.written) << c.list << " + " << c.uuid;
}

TEST_F(WebNotices, TheRequestAsksForTheNoticeWithTheFourKeysInOrder)
{
    server.SetAnswer(LocalHttpServer::Page("<notices/>"));
    Check();
    ASSERT_EQ(server.RequestCount(), 1);
    const QUrl address(QString::fromLatin1(server.Requests().first().PathAndQuery()));
    EXPECT_EQ(address.path(), QStringLiteral("/webnotices.php"));
    // Comparing the split query as a list checks the order of the keys as well as their values.
    // Decoding before the split works as long as no value holds an ampersand itself.
    EXPECT_EQ(address.query(QUrl::FullyDecoded).split(QLatin1Char('&')),
              (QStringList{QStringLiteral("productsku=Tolvane"), QStringLiteral("shortversion=") + BuildSettings::ShortVersion(),
                           QStringLiteral("osname=") + OperatingSystem::Running().Name,
                           QStringLiteral("osversion=") + OperatingSystem::Running().Version}));
    // Fixed values cover the escaping that the running system's own name and version may not need:
    // in "12 & more" the spaces become %20 and the ampersand %26, so the value cannot break into a
    // further key.
    EXPECT_EQ(PelmarWebNotices::RequestAddress(QStringLiteral("https://www.pelmar.invalid"), QStringLiteral("1.0.0"),
                                               QStringLiteral("debian"), QStringLiteral("12 & more")),
              QStringLiteral("https://www.pelmar.invalid/webnotices.php?productsku=Tolvane&shortversion=1.0.0"
                             "&osname=debian&osversion=12%20%26%20more"));
}

TEST_F(WebNotices, NoRequestWhileSwitchedOffAndOneAtTheNextFiringOnceSwitchedOn)
{
    server.SetAnswer(LocalHttpServer::Page("<notices/>"));
    // Switched off before the timer exists, so that not even its first firing can send a request.
    Prefs::WebNoticesCheckEnabled.Write(false);
    GlobalMethods::tmrWebNoticeCheck() = std::make_unique<TimerWebNoticeCheck>();
    TimerWebNoticeCheck& timer = *GlobalMethods::tmrWebNoticeCheck();
    timer.SetPeriod(100);
    timer.SetMode(TimerWebNoticeCheck::ModeMultiple);
    GlobalMethods::CheckForWebNotices();
    // Five periods of the 100 ms timer, so the silence covers its firings as well as the direct
    // call above.
    Spin(500);
    EXPECT_EQ(server.RequestCount(), 0);
    // The server counts what reached it and the checker what it began; both at 0 means that
    // nothing was even attempted.
    EXPECT_EQ(Checker().RequestsStarted(), 0);

    Prefs::WebNoticesCheckEnabled.Write(true);
    // No check is called by hand here, so the request can only come from the running timer.
    ASSERT_TRUE(SpinUntil([&] { return server.RequestCount() >= 1; }));
    // The timer belongs to GlobalMethods and does not end with this scope, so it is stopped by
    // hand to keep it from firing into later tests.
    timer.SetMode(TimerWebNoticeCheck::ModeOff);
}

TEST_F(WebNotices, AFiringWhileARequestIsInFlightSendsNothing)
{
    // The answer is sent in pieces, which keeps the request open while the further checks are
    // made.
    server.SetAnswer(LocalHttpServer::InPieces(Notice("3"), 2, 600, true));
    GlobalMethods::CheckForWebNotices();
    // The checker counts as connected as soon as the check has been called, before the event loop
    // runs. The loop below depends on that to meet a busy checker.
    ASSERT_TRUE(Checker().IsConnected());
    for (int firing = 0; firing < 3; ++firing)
        GlobalMethods::CheckForWebNotices();
    ASSERT_TRUE(SpinUntil([&] { return !Checker().IsConnected(); }));
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(Checker().RequestsStarted(), 1);
    EXPECT_EQ(Shown(), QList<std::int32_t>{3}) << "the first request went on undisturbed";
}

TEST_F(WebNotices, ANewNoticeShowsAndAnAnsweredOrOpenOneDoesNot)
{
    Prefs::WebNoticesCheckEnabled.Write(true);
    Store(Prefs::WebNoticesAcknowledged, QStringLiteral("11,12"));
    Store(Prefs::WebNoticesIgnored, QStringLiteral("21"));
    // The steps build on each other, as no window is closed in between: 42 stays open, so the last
    // step expects 7 and 42. "0042" reads as 42, which is on screen already, and opens no second
    // window.
    const struct {
        const char* what;
        QByteArray uuid;
        QList<std::int32_t> shown;
    } steps[] = {
        {"acknowledged", "12", {}},
        {"ignored", "21", {}},
        {"new", "42", {42}},
        {"the one on screen", "0042", {42}},
        {"another new one", "7", {7, 42}},
    };
    for (const auto& step : steps) {
        server.SetAnswer(LocalHttpServer::Page(Notice(step.uuid)));
        Check();
        QList<std::int32_t> shown = Shown();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, step.shown) << step.what;
    }
    EXPECT_EQ(Stored(Prefs::WebNoticesAcknowledged), QStringLiteral("11,12")) << "showing writes no list";
    EXPECT_TRUE(folders.Messages().isEmpty());
}

TEST_F(WebNotices, TheWindowsBoxShowsThePreferenceWithoutWritingIt)
{
    for (const bool enabled : {true, false}) {
        // A switched-off check still shows what an answer brings (the check ran before).
        Prefs::WebNoticesCheckEnabled.Write(true);
        // Each round has its own number, because a notice that is still on screen would not open
        // another window.
        server.SetAnswer(LocalHttpServer::Page(Notice(enabled ? "1" : "2")));
        GlobalMethods::CheckForWebNotices();
        // The check had to start with the preference on. The new value is written before SpinUntil
        // runs the event loop, so the window that opens during the wait finds it.
        Prefs::WebNoticesCheckEnabled.Write(enabled);
        ASSERT_TRUE(SpinUntil([&] { return !Checker().IsConnected(); }));
        ASSERT_FALSE(OpenWindowsOf<wndWebNotice>().isEmpty());
        wndWebNotice* window = OpenWindowsOf<wndWebNotice>().first();
        EXPECT_EQ(window->chkShowAnnouncements()->isChecked(), enabled);
        // The flag has to be down again once the window is up, and the unchanged preference shows
        // that filling in the box was not taken for a click by the user.
        EXPECT_FALSE(window->AssigningValues);
        EXPECT_EQ(Prefs::WebNoticesCheckEnabled.Read(), enabled);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(WebNotices, MalformedAnswersAreLoggedAndNeverShown)
{
    // The answer is judged by its content, not by its HTTP status: the 502 page fails to parse and
    // is logged, while the 500 document parses, holds no notice and stays silent. A null text
    // means that no line at all may be logged. The huge answer is one byte over the limit, which
    // is enough for error 108.
    const struct {
        const char* what;
        LocalHttpServer::Answer answer;
        const char* logged;
    } cases[] = {
        {"empty", LocalHttpServer::Page(""), "Web Notice XML could not be parsed."},
        {"an HTML error page", LocalHttpServer::Page("<html><body>Bad Gateway", 502), "Web Notice XML could not be parsed."},
        {"cut short", LocalHttpServer::Page("<n><latestnotice><UUID>5</UUID><message>"), "Web Notice XML could not be parsed."},
        {"an XML error document", LocalHttpServer::Page("<error>Database down</error>", 500), nullptr},
        {"huge", LocalHttpServer::Page(QByteArray(HTTPSocketZRQ::kMaximumAnswerBytes + 1, '<')), "PelmarWebNotice Error: 108"},
        {"no answer", LocalHttpServer::Hold(), nullptr},
        {"closed at once", LocalHttpServer::CloseAtOnce(), nullptr},
    };
    for (const auto& c : cases) {
        server.SetAnswer(c.answer);
        // The log keeps the lines of earlier cases, so only those added from here on are compared.
        const qsizetype before = log.Lines().size();
        Check();
        const QStringList lines = log.Lines().mid(before);
        EXPECT_EQ(lines, c.logged ? QStringList{QString::fromLatin1(c.logged)} : QStringList()) << c.what;
        EXPECT_TRUE(OpenWindowsOf<wndWebNotice>().isEmpty()) << c.what;
        EXPECT_TRUE(folders.Messages().isEmpty()) << c.what;
    }
}

TEST_F(WebNotices, AnswersAreRecordedInTheirOwnListOnly)
{
    // Done writes to the acknowledged list and Ignore to the ignored one; the other ways of
    // closing write to neither. Adding 17 to "5,,x" rewrites it as "5,0,0,17", but 5 is listed
    // already, so that case leaves the untidy text exactly as it was.
    const struct {
        const char* what;
        std::int32_t uuid;
        std::function<void(wndWebNotice&)> answer;
        const char* acknowledged;
        const char* ignored;
    } cases[] = {
        {"Done", 17, [](wndWebNotice& w) { w.btnDone()->click(); }, "5,0,0,17", "9"},
        {"Done again, on one listed meanwhile", 5, [](wndWebNotice& w) { w.btnDone()->click(); }, "5,,x", "9"},
        {"Ignore", -4, [](wndWebNotice& w) { w.btnIgnore()->click(); }, "5,,x", "9,-4"},
        {"Remind Me Later", 30, [](wndWebNotice& w) { w.btnRemindMeLater()->click(); }, "5,,x", "9"},
        {"the close box", 31, [](wndWebNotice& w) { w.close(); }, "5,,x", "9"},
        {"File > Close", 32, [](wndWebNotice& w) { w.FileClose_Action(); }, "5,,x", "9"},
    };
    for (const auto& c : cases) {
        // Both lists are reset for each case, so that no answer builds on the one before.
        Store(Prefs::WebNoticesAcknowledged, QStringLiteral("5,,x"));
        Store(Prefs::WebNoticesIgnored, QStringLiteral("9"));
        WebNotice notice;
        notice.Result = WebNotice::Reading::Notice;
        notice.UUID = c.uuid;
        wndWebNotice* window = wndWebNotice::Present(notice);
        c.answer(*window);
        EXPECT_EQ(Stored(Prefs::WebNoticesAcknowledged), QString::fromLatin1(c.acknowledged)) << c.what;
        EXPECT_EQ(Stored(Prefs::WebNoticesIgnored), QString::fromLatin1(c.ignored)) << c.what;
        // Gives the event loop a moment to finish the closing before the open windows are counted.
        // The window pointer is not used after this.
        Spin(20);
        EXPECT_TRUE(OpenWindowsOf<wndWebNotice>().isEmpty()) << c.what << " closes the window";
    }
}

TEST_F(WebNotices, TheBoxSwitchesTheChecksAtOnce)
{
    Prefs::WebNoticesCheckEnabled.Write(true);
    WebNotice notice;
    notice.UUID = 3;
    wndWebNotice* window = wndWebNotice::Present(notice);
    ASSERT_TRUE(window->chkShowAnnouncements()->isChecked());
    // The click alone must write the preference, before any of the answer buttons is pressed.
    window->chkShowAnnouncements()->click();
    EXPECT_FALSE(Prefs::WebNoticesCheckEnabled.Read());
    window->btnRemindMeLater()->click();
    EXPECT_FALSE(Prefs::WebNoticesCheckEnabled.Read());
    // Notice 3 was put off, not answered, so neither list holds it back. The missing request is
    // due to the preference alone.
    server.SetAnswer(LocalHttpServer::Page(Notice("3")));
    GlobalMethods::CheckForWebNotices();
    Spin(300);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST(WebNoticeFeed, OfflineFailuresAreSilentAndOthersLoggedInOneLine)
{
    // For 102 and 103 there is no line to log; each of the other codes is appended to the same
    // fixed text.
    const struct {
        int code;
        std::optional<QString> line;
    } cases[] = {
        {102, std::nullopt},
        {103, std::nullopt},
        {100, QStringLiteral("PelmarWebNotice Error: 100")},
        {106, QStringLiteral("PelmarWebNotice Error: 106")},
        {1006, QStringLiteral("PelmarWebNotice Error: 1006")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PelmarWebNotices::ErrorLogLine(c.code), c.line) << c.code;
}
