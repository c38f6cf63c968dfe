/*
 * Pins down the rules of a report that need no window: how text is escaped for the body, in which
 * order the checks refuse, which fields are sent, which replies count as delivered and where
 * reports go. Several tests run a table of inputs through one function and name the failing row in
 * their message. The address test changes an environment variable and puts it back at its end.
 */
#include "bugreport/ReportFormEncoding.h"
#include "bugreport/ReportRules.h"

#include <gtest/gtest.h>

using namespace ReportRules;

TEST(ReportFormEncoding, TheServersCharactersAreEscapedAndBlanksBecomePlus)
{
    // The escaped set is not the usual one of percent encoding: '-' and '_' are escaped, while
    // quotes, '?', ':', '@' and '|' pass as they are. The percent sign is escaped too, so typed
    // text that already looks encoded survives: %26 becomes %2526, which decodes to %26 again.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"a&b=c+d%e-f_g", "a%26b%3Dc%2Bd%25e%2Df%5Fg"},
        {"two words", "two+words"},
        {"line\r\nnext", "line%0D%0Anext"},
        {",/\\][{}`~()*^$#!;<>", "%2C%2F%5C%5D%5B%7B%7D%60%7E%28%29%2A%5E%24%23%21%3B%3C%3E"},
        {"%26", "%2526"},
        {"Letters.digits 0-9", "Letters.digits+0%2D9"},
        {"\"quotes\" 'and' ?:@|", "\"quotes\"+'and'+?:@|"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportFormEncoding::EncodeFormText(QString::fromUtf8(c.text)), QString::fromUtf8(c.encoded)) << c.text;
    // Characters beyond ASCII stay as they are at this stage; Body turns them into UTF-8 bytes, as
    // the next test shows with ä.
    EXPECT_EQ(ReportFormEncoding::EncodeFormText(QStringLiteral(u"Schlitten fährt ☃")), QStringLiteral(u"Schlitten+fährt+☃"));
}

TEST(ReportFormEncoding, TheBodyJoinsThePairsInOrder)
{
    // Names are escaped like values, so my_field becomes my%5Ffield, and an empty value still
    // keeps its name and equals sign.
    EXPECT_EQ(ReportFormEncoding::Body({{QStringLiteral("name"), QStringLiteral("Santa & Co")},
                                        {QStringLiteral("my_field"), QStringLiteral("x=1")},
                                        {QStringLiteral("empty"), QString()}}),
              QByteArray("name=Santa+%26+Co&my%5Ffield=x%3D1&empty="));
    EXPECT_EQ(ReportFormEncoding::Body({}), QByteArray());
    EXPECT_EQ(ReportFormEncoding::Body({{QStringLiteral("t"), QStringLiteral(u"ä")}}), QByteArray("t=\xC3\xA4"));
}

TEST(ReportRules, TheChecksRefuseInTheirOrder)
{
    // An empty text stands for no refusal, since value_or below turns a missing message into an
    // empty string.
    const QString none;
    // The first row fails several checks at once, and the e-mail message shows which comes first.
    // Blanks, tabs and line breaks alone count as nothing entered. A crash report needs neither
    // e-mail nor description, but the mark for an earlier submission still refuses it.
    const struct {
        const char* name;
        FormEntries entries;
        QString expected;
    } cases[] = {
        {"all empty, marked", {false, "", "", "", "", "", "", true}, NoEMailMessage()},
        {"blank e-mail", {false, "", " \t\n", "steps", "", "", "", false}, NoEMailMessage()},
        {"blank description", {false, "", "a@b.c", "  \n ", "", "", "", false}, NoDescriptionMessage()},
        {"filled, marked", {false, "", "a@b.c", "steps", "", "", "", true}, AlreadySubmittedMessage()},
        {"filled", {false, "", "a@b.c", "steps", "", "", "", false}, none},
        {"crash, empty", {true, "", "", "", "", "", "", false}, none},
        {"crash, blanks", {true, "", " ", "   ", "", "", "", false}, none},
        {"crash, marked", {true, "", "", "", "", "", "", true}, AlreadySubmittedMessage()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusalMessage(c.entries).value_or(QString()), c.expected) << c.name;
    EXPECT_TRUE(NoEMailMessage().startsWith(
        QStringLiteral("Sorry, we cannot submit this report as you have not specified an e-mail address, and we need "
                       "it to process this request.\n\nIf we cannot reproduce")));
    EXPECT_TRUE(NoDescriptionMessage().startsWith(
        QStringLiteral("Sorry, we cannot submit this report as you have not specified any details about this "
                       "issue.\n\nOften reports")));
    EXPECT_TRUE(AlreadySubmittedMessage().startsWith(
        QStringLiteral("Please only submit the same bug report once.\n\nThank you for your interest")));
}

TEST(ReportRules, TheElevenFieldsCarryTheFormAsTyped)
{
    // Surrounding blanks, blanks alone and empty texts are mixed here, so that trimming on the way
    // to the fields would show.
    const FormEntries entries{true, " Santa ", "", "   ", "Sleigh", "", "the log", false};
    const QList<ReportFormEncoding::Field> fields =
        ReportFields(entries, QStringLiteral("profile"), QStringLiteral("1.0.0"), QStringLiteral("Debian 12"));
    QStringList names;
    for (const auto& f : fields)
        names << f.first;
    // Body joins the pairs in the order it gets them, so this is also the order of the fields in
    // the posted text.
    EXPECT_EQ(names, (QStringList{"systemprofile", "appname", "appversion", "sysversion", "name", "email", "reporttype",
                                  "crashlog", "featurebroken", "featurebrokenid", "message"}));
    EXPECT_EQ(fields[0].second, QStringLiteral("profile"));
    EXPECT_EQ(fields[1].second, QStringLiteral("Tolvane"));
    EXPECT_EQ(fields[2].second, QStringLiteral("1.0.0"));
    EXPECT_EQ(fields[3].second, QStringLiteral("Debian 12"));
    EXPECT_EQ(fields[4].second, QStringLiteral(" Santa "));
    // The type stays bugreport although these entries are those of a crash.
    EXPECT_EQ(fields[6].second, QStringLiteral("bugreport"));
    EXPECT_EQ(fields[7].second, QStringLiteral("the log"));
    EXPECT_EQ(fields[10].second, QStringLiteral("   ")) << "blanks are sent as typed";
    FormEntries empty = entries;
    // Only a description without a single character is replaced by the stock sentence; the three
    // blanks above were not.
    empty.Reproducing.clear();
    EXPECT_EQ(ReportFields(empty, {}, {}, {})[10].second, QStringLiteral("No information from the user provided."));
}

TEST(ReportRules, SuccessAnywhereInAnyCaseIsDelivered)
{
    // The letters of the word must stand together, but what surrounds them does not matter, so
    // even Unsuccessful counts, while a gap inside the word does not.
    const struct {
        const char* reply;
        bool delivered;
    } cases[] = {
        {"success", true},        {"SUCCESS", true}, {"<p>Unsuccessful</p>", true}, {"report: Success!", true},
        {"", false},              {"succes s", false}, {"failed", false},        {"s u c c e s s", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountsAsDelivered(QString::fromUtf8(c.reply)), c.delivered) << c.reply;
    // The reply's text comes after the blank line, so an empty reply leaves the message ending
    // there.
    EXPECT_EQ(FailedReplyMessage(QString()), QStringLiteral("Report failed to be submitted!\n\n"));
    EXPECT_EQ(SocketErrorMessage(-1), QStringLiteral("Report failed to be submitted!\n\nError Code: -1"));
    EXPECT_EQ(SavedReportName(QStringLiteral("1.0.0")), QStringLiteral("Crash Log for Tolvane (1.0.0).txt"));
}

TEST(ReportRules, ReportsGoToTheServerSetting)
{
    const QByteArray kept = qgetenv("TOLVANE_SERVER_URL");
    // Asked for separately, since qgetenv gives an empty array both for a variable that is unset
    // and for one that is empty.
    const bool wasSet = qEnvironmentVariableIsSet("TOLVANE_SERVER_URL");
    qunsetenv("TOLVANE_SERVER_URL");
    // Without the setting a built-in address is used; its scheme and path are checked here, its
    // host is not.
    EXPECT_TRUE(ReportAddress().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(ReportAddress().endsWith(QStringLiteral("/support/autocrashreporter.php?method=post")));
    qputenv("TOLVANE_SERVER_URL", "http://127.0.0.1:8080/");
    // The slash at the end of the setting must not double the one that begins the path.
    EXPECT_EQ(ReportAddress(), QStringLiteral("http://127.0.0.1:8080/support/autocrashreporter.php?method=post"));
    if (wasSet)
        qputenv("TOLVANE_SERVER_URL", kept);
    else
        qunsetenv("TOLVANE_SERVER_URL");
}
