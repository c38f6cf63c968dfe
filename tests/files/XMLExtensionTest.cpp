/*
 * These tests pin down how XML text and files become XMLData, how documents are saved, and which
 * wording the user sees on failure. Loading goes through XmlDocument to the root element, and most
 * checks then read values back through XMLData instead of looking at the tree. Failures are
 * observed from outside: MessageRecorder collects message boxes and LogCapture collects log lines,
 * so both must exist before the call they watch. The file tests use real folders, pipes and
 * devices, because the code must act on what the path really is.
 */
#include "files/XMLExtension.h"

#include "files/XMLData.h"
#include "files/XmlDocument.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "support/NonRegularFiles.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace XMLExtension;

namespace {

// The path starts at the source folder set at build time, so the fixtures are found whatever the
// working directory of the test run is.
FolderItem Fixture(const char* name)
{
    return FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests/fixtures/xml" / name);
}

// The document is a local variable, so the returned data has to stay usable after the document is
// destroyed; callers read from it only then. A malformed file is not handled here, so a parse
// exception ends the calling test.
XMLData ReadFile(const FolderItem& file)
{
    XmlDocument document;
    document.LoadXml(file);
    return RootElementOf(document);
}

}  // namespace

// The limit is exclusive: 50,000,000 bytes still loads whatever the flags say, and 50,000,001 is
// the first size at which they count. Above it, warn wins over skip, so with both set the answer
// is Ask and not Skip. With neither set, a large file is simply loaded.
TEST(XMLExtension, TheLargeFileDecisionTable)
{
    const struct {
        double size;
        bool warn, skip;
        LargeFileChoice expected;
    } cases[] = {
        {50'000'000, true, false, LargeFileChoice::Load},  // at the limit: never large
        {50'000'000, false, true, LargeFileChoice::Load},
        {50'000'001, true, false, LargeFileChoice::Ask},
        {50'000'001, true, true, LargeFileChoice::Ask},
        {50'000'001, false, false, LargeFileChoice::Load},
        {50'000'001, false, true, LargeFileChoice::Skip},
        {0, true, true, LargeFileChoice::Load},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The size alone does not identify a row, since several share it, so the two flags are
        // printed as well: "10" means warn without skip.
        EXPECT_EQ(LargeFileDecision(c.size, c.warn, c.skip), c.expected) << c.warn << c.skip;
    }
}

// The blank line after the first sentence is part of the contract. Message boxes show the text
// before it as the header and the rest as the description, as the malformed text test below
// checks, so moving it changes both halves.
TEST(XMLExtension, ParseAndSaveMessagesHaveTheirExactTexts)
{
    EXPECT_EQ(FileParseMessage("levels.dvx", 14),
              "The file \"levels.dvx\" could not be read.\n\nThe current user may not have permissions to read "
              "this file, or the XML syntax could be invalid. Defaults will be used if applicable.\n\nError Code:14");
    EXPECT_EQ(TextParseMessage(16),
              "The string could not be parsed as XML.\n\nDefaults will be used if applicable.\n\nError Code:16");
    EXPECT_EQ(SaveFailureMessage(SaveFailure::NoDocument, "a.dvx"),
              "\"a.dvx\" to be saved as the source XML was null.\n\nPlease inform Pelmar Software of this error.");
    EXPECT_EQ(SaveFailureMessage(SaveFailure::NoTemporaryFile, "a.dvx"),
              "\"a.dvx\" to be saved as a temporary file could not be specified.\n\nPlease inform Pelmar Software "
              "of this error.");
    EXPECT_EQ(SaveFailureMessage(SaveFailure::XmlError, "a.dvx"),
              "\"a.dvx\" to be saved due to an XML error.\n\nPlease inform Pelmar Software of this error.");
}

// The kind of file has to be decided before anything is read from it. A pipe can block its reader,
// and /dev/zero never reaches an end, so a loader that tried to read first could hang instead of
// failing this test.
TEST(XMLExtension, OnlyRegularFilesAreLoaded)
{
    TempDir dir;
    // A reader that opened the pipe as a file would wait for this writer and then read its text.
    FifoFeeder pipe(dir.Path() / "pipe.dvx", "<levels><level/></levels>");
    const struct {
        std::filesystem::path path;
        const char* header;
        const char* description;
    } cases[] = {
        {pipe.Path(), "The file \"pipe.dvx\" could not be read.", "It is a named pipe, not a regular file."},
        {"/dev/zero", "The file \"zero\" could not be read.", "It is a device, not a regular file."},
        {dir.MakeFolder("folder.dvx"), "The file \"folder.dvx\" could not be read.", "It is a folder, not a regular file."},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps the counts independent. The quiet call comes first
        // and must leave it empty, so the one message found later can only come from the second
        // call, which may report.
        MessageRecorder recorder;
        EXPECT_FALSE(LoadXMLFile(FolderItem(c.path), false).Exists()) << c.path;
        EXPECT_TRUE(recorder.Messages().isEmpty());
        EXPECT_FALSE(LoadXMLFile(FolderItem(c.path), true).Exists()) << c.path;
        ASSERT_EQ(recorder.Messages().size(), 1) << c.path;
        EXPECT_EQ(recorder.Messages()[0].Header.toStdString(), c.header);
        EXPECT_EQ(recorder.Messages()[0].Description.toStdString(), c.description);
        // The lower-level read gives the same NotRegular outcome for all three kinds; only the
        // message text tells a pipe, a device and a folder apart.
        EXPECT_EQ(ReadXMLFile(FolderItem(c.path)).Result, XmlFileReading::Outcome::NotRegular);
    }
}

TEST(XMLExtension, ParsePositionsCountLinesAndCharacters)
{
    const struct {
        QByteArray text;
        qint64 offset;
        const char* position;
    } cases[] = {
        {"<a></b>", 5, "line 1, column 6"},
        {"", 0, "line 1, column 1"},
        {"<a>\n<b>\n</c>", 9, "line 3, column 2"},
        // Columns count characters, not bytes.
        {"<\xc3\xa4\xc3\xb6>\n<\xe2\x9d\x84></x>", 14, "line 2, column 6"},
        {"<a>", 99, "line 1, column 4"},
        {"<a>", -1, "line 1, column 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextPosition(c.text, c.offset).toStdString(), c.position) << c.text.constData();
}

// Both loads are allowed to report, so the empty log and recorder at the end cover the two calls
// together. The data returned stands for the root element itself, which is why "version" is looked
// up directly and not below "tolvane".
TEST(XMLExtension, TextsLoadToTheirFirstNode)
{
    MessageRecorder recorder;
    LogCapture log;
    EXPECT_FALSE(LoadXMLStr("", true).Exists());
    const XMLData feed = LoadXMLStr("<tolvane><version>1.2</version></tolvane>", true);
    ASSERT_TRUE(feed.Exists());
    EXPECT_EQ(feed.GetElementName(), "tolvane");
    EXPECT_EQ(feed.GetRawString("version", ""), "1.2");
    EXPECT_TRUE(log.Lines().isEmpty());
    EXPECT_TRUE(recorder.Messages().isEmpty());
}

// The flag changes only the reporting: the result is missing data in both calls and no exception
// reaches the caller. The mismatched end tag gives code 14, and the message is modal.
TEST(XMLExtension, AMalformedTextIsReportedOnlyWhenAllowed)
{
    MessageRecorder recorder;
    EXPECT_FALSE(LoadXMLStr("<a><b></a>", false).Exists());
    EXPECT_TRUE(recorder.Messages().isEmpty());
    EXPECT_FALSE(LoadXMLStr("<a><b></a>", true).Exists());
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_EQ(recorder.Messages()[0].Header, "The string could not be parsed as XML.");
    EXPECT_EQ(recorder.Messages()[0].Description, "Defaults will be used if applicable.\n\nError Code:14");
    EXPECT_TRUE(recorder.Messages()[0].Modal);
}

TEST(XMLExtension, FilesWithDeclarationOrLeadingCommentRead)
{
    const XMLData declared = ReadFile(Fixture("declaration.dvx"));
    ASSERT_TRUE(declared.Exists());
    EXPECT_EQ(declared.GetElementName(), "levels");
    const XMLData level(declared.GetNode("").FirstChild());
    EXPECT_EQ(level.GetElementName(), "level");
    EXPECT_EQ(level.GetURLDecodedString("note", "", false), "First level");
    EXPECT_EQ(level.GetRawString("enemies", ""), "3");

    // The loader wraps the root element, not the comment that comes first.
    const XMLData commented = ReadFile(Fixture("comment-first.dvx"));
    ASSERT_TRUE(commented.Exists());
    EXPECT_EQ(commented.GetElementName(), "levels");
    EXPECT_EQ(commented.GetXMLData("level").GetRawString("layout", ""), "H");
}

TEST(XMLExtension, TextsWithNodesBeforeTheRootGiveTheRootElement)
{
    // Each text puts other kinds of node ahead of the element: a comment, a declaration with a
    // processing instruction, then a document type mixed with both. Taking the first child of the
    // document would return one of those instead of "feed".
    const QByteArray texts[] = {
        "<!-- made by hand --><feed><version>2</version></feed>",
        "<?xml version=\"1.0\"?><?xml-stylesheet href=\"a.xsl\"?><feed><version>2</version></feed>",
        "<?xml version=\"1.0\"?><!DOCTYPE feed><!--a--><?p q?><feed><version>2</version></feed>",
    };
    for (const QByteArray& text : texts) {
        const XMLData root = LoadXMLStr(text, false);
        ASSERT_TRUE(root.Exists()) << text.constData();
        EXPECT_EQ(root.GetElementName(), "feed") << text.constData();
        EXPECT_EQ(root.GetRawString("version", ""), "2") << text.constData();
    }
    // A document without an element gives data that does not exist; it is not an error to ask.
    EXPECT_FALSE(RootElementOf(XmlDocument()).Exists());
}

// References to external entities stay in the values as they were written, so "&remote;T" keeps
// both the reference and the letter after it. The last check searches the whole serialized tree,
// in case the content of the entity turned up somewhere other than in the note.
TEST(XMLExtension, ExternalEntitiesAreNeverLoaded)
{
    const XMLData levels = ReadFile(Fixture("external-entity.dvx"));
    ASSERT_TRUE(levels.Exists());
    EXPECT_EQ(levels.GetElementName(), "levels");
    const XMLData level = levels.GetXMLData("level");
    EXPECT_EQ(level.GetRawString("note", ""), "&secret;");
    EXPECT_EQ(level.GetRawString("layout", ""), "&remote;T");
    EXPECT_FALSE(levels.ToString().contains("TOP-SECRET"));
}

TEST(XMLExtension, ADocumentTypeNeverReachesTheNetwork)
{
    // Listening without a port number lets the system choose a free one, so parallel test runs do
    // not collide. The server has to listen before the text is built, because the text contains
    // the port.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
    // Three separate routes lead to the server: the external DTD, a parameter entity that is used
    // at once by %p;, and a general entity used in the content. Any one of them being followed
    // would open a connection.
    const QByteArray text = "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"" + url + "/r.dtd\" [<!ENTITY % p SYSTEM \"" +
                            url + "/p.dtd\"> %p; <!ENTITY e SYSTEM \"" + url + "/e\">]><r><v>&e;</v></r>";
    const XMLData data = LoadXMLStr(text, true);
    ASSERT_TRUE(data.Exists());
    EXPECT_EQ(data.GetRawString("v", ""), "&e;");
    // The wait also processes events, without which the server would not notice a connection. A
    // passing run takes the full 100 ms, since the condition must stay false until the time is up.
    EXPECT_FALSE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 100));
}

// The last argument of SetString chooses percent-encoding. It turns the space, ampersand, comma
// and percent sign of the note into %20, %26, %2C and %25, so the stored text needs no XML
// escaping and must be read with the decoding getter. Repeated names are kept in order, and
// GetRawStrings returns them all.
TEST(XMLExtension, SetStringAppendsElementsThatReadBack)
{
    XmlDocument document;
    XmlNode root = document.AppendElement("levels");
    XmlNode level = root.AppendElement("level");
    const QByteArray note = "Snow & ice, 100% fun";
    SetString(level, "note", note, true);
    SetString(level, "layout", "TTH", false);
    SetString(level, "layout", "second", false);  // a second element, not a replacement

    EXPECT_TRUE(document.ToXmlText().contains("<note>Snow%20%26%20ice%2C%20100%25%20fun</note>"));
    const XMLData read = LoadXMLStr(document.ToXmlText(), false).GetXMLData("level");
    EXPECT_EQ(read.GetURLDecodedString("note", "", false), note);
    EXPECT_EQ(read.GetRawStrings("layout"), QByteArrayList({"TTH", "second"}));
}

// The third argument sends failures to the log when true and to a message box when false. One
// recorder and one log serve the whole test, so the counts add up: the single message at the end
// also proves that the two failures sent to the log showed no box.
TEST(XMLExtension, ApplyXMLFileWritesTheDocumentSafely)
{
    TempDir dir;
    XmlDocument document;
    XmlNode root = document.AppendElement("levels");
    SetString(root, "note", "hello", false);

    FolderItemRef none;
    MessageRecorder recorder;
    LogCapture log;
    // With no destination the save returns false and reports nothing, although reporting is on;
    // this is treated as having nothing to do, unlike a null document.
    EXPECT_FALSE(ApplyXMLFile(&document, none, false, "XML?", "QTVL"));
    EXPECT_TRUE(log.Lines().isEmpty());
    EXPECT_TRUE(recorder.Messages().isEmpty());

    FolderItemRef destination = FolderItem(dir.Path() / "set.dvx");
    EXPECT_FALSE(ApplyXMLFile(nullptr, destination, true, "XML?", "QTVL"));
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_EQ(log.Lines().first(),
              "\"set.dvx\" to be saved as the source XML was null.\n\nPlease inform Pelmar Software of this error.");

    ASSERT_TRUE(ApplyXMLFile(&document, destination, false, "", ""));
    // The reference must still be set after the save, because the next lines read the file back
    // through it.
    ASSERT_TRUE(destination);
    EXPECT_EQ(ReadFile(*destination).GetRawString("note", ""), "hello");
    EXPECT_EQ(dir.Item().Children().size(), 1u);  // no temporary file beside it

    FolderItemRef nowhere = FolderItem(dir.Path() / "missing-folder" / "set.dvx");
    EXPECT_FALSE(ApplyXMLFile(&document, nowhere, true, "XML?", "QTVL"));
    // Contains is used because the log already holds the line from the null document, and this
    // failure may add more than one.
    EXPECT_TRUE(log.Contains("to be saved as a temporary file could not be specified."));
    EXPECT_FALSE(ApplyXMLFile(nullptr, destination, false, "XML?", "QTVL"));
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_EQ(recorder.Messages()[0].Header, "\"set.dvx\" to be saved as the source XML was null.");
    EXPECT_EQ(recorder.Messages()[0].Description, "Please inform Pelmar Software of this error.");
}

// For this failure the general request to inform the publisher is replaced by the cause and a way
// out, while the header stays the same. The sentence about the kept file appears only where there
// was a file before; the missing folder has none to keep.
TEST(XMLExtension, ASaveThatCannotMakeItsTemporaryFileSaysWhyAndKeepsTheOldFile)
{
    TempDir dir;
    const std::filesystem::path lockedFolder = dir.MakeFolder("locked");
    const FolderItem old(dir.WriteFile("locked/set.dvx", "<levels>old</levels>"));
    XmlDocument document;
    XmlNode root = document.AppendElement("levels");
    SetString(root, "note", "new", false);
    const QString locked = QString::fromStdString(lockedFolder.string());
    const QString missing = QString::fromStdString((dir.Path() / "missing").string());
    const struct {
        const char* what;
        FolderItem destination;
        QString description;
    } cases[] = {
        {"a folder that may not be written", old,
         "The folder \"" + locked +
             "\" may not be written (" + (::geteuid() == 0 ? "Read-only file system" : "Permission denied") +
             "). Choose a folder that may be written, then save again. The file as it was before is kept."},
        {"a folder that is not there", FolderItem(dir.Path() / "missing" / "set.dvx"),
         "The folder \"" + missing + "\" does not exist (No such file or directory). Choose a folder that exists, "
                                    "then save again."},
    };
    // The old file has to be written before this line, as nothing can be created in the folder
    // afterwards. The object lives until the test ends and is destroyed before dir, which was
    // declared earlier.
    const ReadOnlyFolder readOnly(locked);
    ASSERT_TRUE(readOnly.Applied());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        LogCapture log;
        FolderItemRef destination = c.destination;
        EXPECT_FALSE(ApplyXMLFile(&document, destination, false, "XML?", "QTVL"));
        ASSERT_EQ(recorder.Messages().size(), 1);
        EXPECT_EQ(recorder.Messages()[0].Header, "\"set.dvx\" to be saved as a temporary file could not be specified.");
        EXPECT_EQ(recorder.Messages()[0].Description.toStdString(), c.description.toStdString());
        // The message box does not replace the log here: even with reporting by message, the
        // failed step is logged too.
        EXPECT_FALSE(log.Lines().isEmpty()) << "the log has the failed step";
    }
    QFile kept(old.NativePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The new document holds different text, so a save that had truncated or partly written the
    // old file would show up here. The count below then rules out a leftover temporary file.
    EXPECT_EQ(kept.readAll(), "<levels>old</levels>") << "the old file is as it was";
    EXPECT_EQ(FolderItem(lockedFolder).Children().size(), 1u) << "nothing left beside it";
}

// The time 7:05:09 is chosen so that its parts can be told apart: "05" can only be the minutes and
// "09" only the seconds. Both forms must have the minutes, and only the long one the seconds. The
// date is cut off before searching, and it is built with the system locale so that month names
// match on any machine.
TEST(XMLExtension, NiceDatesDifferOnlyInTheirTime)
{
    const QDateTime moment(QDate(2026, 12, 21), QTime(7, 5, 9));
    const QString shortForm = NiceDateZRQ(moment, true);
    const QString longForm = NiceDateZRQ(moment, false);
    const QString day = QLocale::system().toString(moment.date(), "MMM d, yyyy") + " ";
    EXPECT_TRUE(shortForm.startsWith(day)) << shortForm.toStdString();
    EXPECT_TRUE(longForm.startsWith(day)) << longForm.toStdString();
    EXPECT_TRUE(longForm.mid(day.size()).contains("09")) << longForm.toStdString();
    EXPECT_FALSE(shortForm.mid(day.size()).contains("09")) << shortForm.toStdString();
    EXPECT_TRUE(shortForm.mid(day.size()).contains("05")) << shortForm.toStdString();
}
