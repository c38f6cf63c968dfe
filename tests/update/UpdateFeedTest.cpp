/*
 * Checks the text side of the update check: socket error codes become messages, version strings
 * are compared, feed XML is read and judged against the running version, and the request address
 * is built. Most tests walk a table of cases and print the code or name of the case, so a failing
 * row can be found. Expected texts are compared word for word in most places, so rewording a
 * message means changing it here too.
 */
#include "UpdateTestSupport.h"

#include "update/CompareVersions.h"
#include "update/ErrorCodeHandler.h"
#include "update/PelmarUpdates.h"
#include "update/UpdateFeed.h"

#include <gtest/gtest.h>

TEST(SocketErrorMessages, EachCodeHasItsTitleAndExplanation)
{
    const struct {
        int code;
        const char* title;
        // Pieces between blank lines, title included: 2 is a title and one explanation, 3 a title
        // and two.
        int paragraphs;
        // The end of the text alone is compared. For an unknown code it is the number as passed
        // in, sign included.
        const char* ending;
    } cases[] = {
        {100, "OpenDriverError (Code 100)", 2, "or the version is too early."},
        {103, "NameResolutionError (Code 103)", 2, "if trying to connect to a web site."},
        {105, "AddressInUseError (Code 105)", 2, "already in use by another application."},
        {106, "InvalidStateError (Code 106)", 2, "to perform the requested option."},
        {107, "InvalidPortError (Code 107)", 2, "A normal 'Admin' user does not have root privileges."},
        {108, "OutOfMemoryError (Code 108)", 3, "and then try again."},
        {0, "Unknown Socket Error", 2, "Code: 0"},
        {-1, "Unknown Socket Error", 2, "Code: -1"},
        {1399, "Unknown Socket Error", 2, "Code: 1399"},
    };
    for (const auto& c : cases) {
        const QString text = ErrorCodeHandler::GetSocketErrorMsg(c.code);
        const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
        EXPECT_EQ(paragraphs.size(), c.paragraphs) << c.code;
        EXPECT_EQ(ErrorCodeHandler::FirstLine(text), QString::fromLatin1(c.title));
        EXPECT_TRUE(text.endsWith(QString::fromLatin1(c.ending))) << text.toStdString();
        // The count above would miss a stray line break: "a\n\n\nb" still splits into two pieces,
        // "a" and "\nb".
        EXPECT_FALSE(text.contains(QStringLiteral("\n\n\n"))) << c.code;
    }
    // These codes give no text, and FirstLine has to turn no text into an empty title.
    for (const int silent : {101, 102, 104}) {
        EXPECT_EQ(ErrorCodeHandler::GetSocketErrorMsg(silent), QString()) << silent;
        EXPECT_EQ(ErrorCodeHandler::FirstLine(QString()), QString());
    }
}

// The status is "Error: " and the title, without the explanation, so the number of unknown code
// 1006 does not show. Code 102 needs a title of its own, because GetSocketErrorMsg returns nothing
// for it.
TEST(SocketErrorMessages, ACheckEndedByAnErrorStoresItsTitle)
{
    const struct {
        int code;
        const char* status;
    } cases[] = {
        {103, "Error: NameResolutionError (Code 103)"},
        {108, "Error: OutOfMemoryError (Code 108)"},
        {1006, "Error: Unknown Socket Error"},
        // The socket layer has no text for a request that got no answer.
        {102, "Error: No answer from the server (Code 102)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PelmarUpdates::ErrorStatusMessage(c.code), QString::fromLatin1(c.status));
}

// Three parts count and a fourth is ignored. A missing, empty or non-numeric part is 0, so "1..3"
// equals "1.0.3". Parts compare as numbers: 10 beats 9 in "1.10.0" against "1.9.9", where a
// comparison of characters would put "1" before "9".
TEST(CompareVersions, ThreePartsCompareAsNumbers)
{
    const struct {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"1.2", "1.2.0", 0},
        {"1.10.0", "1.9.9", 1},
        {"1.9.9", "1.10.0", -1},
        {"2.0b1", "1.9.0", 1},
        {"1.2.3.9", "1.2.3", 0},
        {"", "0.0.0", 0},
        {"", "1.0.0", -1},
        {"1..3", "1.0.3", 0},
        {"x.y.z", "0.0.0", 0},
        {"1.0.1", "1.0.0", 1},
        {"-1.0.0", "0.0.0", -1},
        {" 3.1", "3.1.0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalMethods::CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.result)
            << c.a << " against " << c.b;
        // Swapping the arguments must flip the sign, so the result has to be exactly 1, 0 or -1.
        EXPECT_EQ(GlobalMethods::CompareVersions(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), -c.result)
            << c.b << " against " << c.a;
    }
}

// The answer is judged in steps: it must parse, then the entry must sit directly under the root,
// and then its version is compared. That is why the unclosed p tag gives the parse message, while
// the well-formed error page gives the not-found one.
TEST(UpdateFeed, EveryKindOfAnswerGivesItsStatusMessage)
{
    // The running copy is 1.0.0.
    const struct {
        const char* what;
        QByteArray content;
        const char* status;
    } cases[] = {
        {"empty", "", "Software Update XML could not be parsed."},
        {"not XML", "Service Unavailable", "Software Update XML could not be parsed."},
        {"an HTML error page", "<html><body><p>Not found</body></html>", "Software Update XML could not be parsed."},
        {"cut short", "<feed><tolvane><version>2.0", "Software Update XML could not be parsed."},
        {"no entry", "<feed><other><version>9</version></other></feed>", "Software not found in Software Update XML feed."},
        {"a well-formed error page", "<html><body>Oops</body></html>", "Software not found in Software Update XML feed."},
        {"the entry nested deeper", "<feed><group><tolvane><version>9</version></tolvane></group></feed>",
         "Software not found in Software Update XML feed."},
        {"the entry as the root", "<tolvane><version>9</version></tolvane>",
         "Software not found in Software Update XML feed."},
        {"the same version", "<feed><tolvane><version>1.0</version></tolvane></feed>",
         "No new software updates were available."},
        {"an older version", "<feed><tolvane><version>0.9.9</version></tolvane></feed>",
         "This copy is newer than posted on our site!"},
        {"no version", "<feed><tolvane><macpath>http://x/</macpath></tolvane></feed>",
         "This copy is newer than posted on our site!"},
        {"a newer version", "<?xml version='1.0'?><!-- feed --><feed><tolvane><version>1.10</version></tolvane></feed>",
         "An update to version 1.10 is available."},
        {"two entries: the first counts",
         "<feed><tolvane><version>1.0.0</version></tolvane><tolvane><version>9.0</version></tolvane></feed>",
         "No new software updates were available."},
        {"an entity it must not expand",
         "<!DOCTYPE f [<!ENTITY v '9.0'>]><feed><tolvane><version>&v;</version></tolvane></feed>",
         "This copy is newer than posted on our site!"},
    };
    for (const auto& c : cases) {
        const UpdateFeed feed = UpdateFeed::Read(c.content);
        // A missing version compares as 0.0.0 and so is older than 1.0.0. Had the entity been
        // expanded, the version would be 9.0 and the message would offer an update.
        EXPECT_EQ(feed.StatusMessage(QStringLiteral("1.0.0")), QString::fromLatin1(c.status)) << c.what;
    }
}

TEST(UpdateFeed, TheEntryGivesItsVersionAddressAndReleaseNotes)
{
    const struct {
        const char* what;
        // Both spellings must give the same HTML. Reading takes off one layer of escaping, so
        // "&amp;amp;" becomes "&amp;", which is still an escaped ampersand within the notes.
        QByteArray notes;
    } cases[] = {
        {"CDATA", "<releasenotes><![CDATA[<p>New <b>planes</b> &amp; snow</p>]]></releasenotes>"},
        {"escaped text", "<releasenotes>&lt;p&gt;New &lt;b&gt;planes&lt;/b&gt; &amp;amp; snow&lt;/p&gt;</releasenotes>"},
    };
    for (const auto& c : cases) {
        const UpdateFeed feed = UpdateFeed::Read("<feed><tolvane><version>2.0</version>"
                                                 "<macpath>https://example.org/Tolvane-2.0.tar.gz</macpath>" +
                                                 c.notes + "</tolvane></feed>");
        EXPECT_EQ(feed.Result, UpdateFeed::Reading::ProductFound) << c.what;
        EXPECT_EQ(feed.Version, QStringLiteral("2.0"));
        EXPECT_EQ(feed.DownloadAddress, QStringLiteral("https://example.org/Tolvane-2.0.tar.gz"));
        EXPECT_EQ(feed.ReleaseNotes, QStringLiteral("<p>New <b>planes</b> &amp; snow</p>")) << c.what;
    }
    // The notes go into the body unescaped, since they are HTML already.
    EXPECT_EQ(UpdateFeed::ReleaseNotesPage(QStringLiteral("<p>notes</p>")),
              QStringLiteral("<html><head><title>Update Available</title><style type='text/css'>body "
                             "{font-family:Verdana;font-size:11px;padding:0px;margin:10px;}</style></head>"
                             "<body bgcolor='#FFFFFF'><p>notes</p></body></html>"));
}

TEST(UpdateFeed, TheRequestCarriesItsFourKeysInOrderEachEncoded)
{
    // The last value shows why encoding matters: a bare "&" would begin another key. The space
    // becomes %20 rather than a plus sign, and ü becomes the two bytes of its UTF-8 form, %C3%BC.
    EXPECT_EQ(PelmarUpdates::RequestAddress(QStringLiteral("https://www.pelmar.invalid"), QStringLiteral("1.0.0"),
                                            QStringLiteral("debian"), QStringLiteral("12 & more/ü")),
              QStringLiteral("https://www.pelmar.invalid/versions.php?fullappname=Tolvane&appversion=1.0.0"
                             "&sysplatform=debian&sysversion=12%20%26%20more%2F%C3%BC"));
    // Raising the program's version means changing this line as well.
    EXPECT_EQ(PelmarUpdates::RunningVersion(), QStringLiteral("1.0.0"));
}
