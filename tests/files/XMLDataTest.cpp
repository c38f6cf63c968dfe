#include "common/UniversalExtension.h"
#include "files/XMLData.h"
#include "files/XMLExtension.h"
#include "files/XmlDocument.h"
#include "platform/DateSeconds.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// A reader over the root element of a parsed text, as the loaders give it.
XMLData Over(const QByteArray& text)
{
    XmlDocument document;
    document.LoadXml(text);
    return XMLData(document.FirstChild());
}

const QByteArray kSample =
    "<root flag=\"\" id=\"7\">"
    "<name>Dravel</name><name>Second</name>"
    "<empty/><pair></pair><blank> </blank>"
    "<number>  42.9xyz</number><negative>-3.7</negative><huge>1e12</huge>"
    "<mixed><!--first-->after</mixed>"
    "<note>a%20b%26c%C3%A9</note><latin>caf%E9</latin>"
    "<html>Caf&amp;eacute; &amp;amp; &amp;#x41;&amp;bogus;</html>"
    "<colour>16711935</colour><when>86400</when>"
    "<list><Item>one</Item><other>no</other><ITEM></ITEM><item>t%20wo</item></list>"
    "</root>";

}  // namespace

TEST(XMLData, AnEmptyReaderAnswersEveryQuestionWithTheDefault)
{
    const XMLData empty;
    EXPECT_FALSE(empty.Exists());
    EXPECT_EQ(empty.GetRawString("name", "fallback"), "fallback");
    EXPECT_EQ(empty.GetInteger("name", -5), -5);
    EXPECT_EQ(empty.GetDouble("name", 2.5), 2.5);
    EXPECT_TRUE(empty.GetBoolean("name", true));
    EXPECT_EQ(empty.GetURLDecodedString("name", "d%20", true), "d%20");
    EXPECT_EQ(empty.GetColor("name", Qt::red), QColor(Qt::red));
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(1234567);
    EXPECT_EQ(empty.GetDate("name", moment), moment);
    EXPECT_EQ(empty.GetAttribute("id", "none"), "none");
    EXPECT_EQ(empty.GetHTMLDecodedString("name", "h"), "h");
    EXPECT_TRUE(empty.GetNode("").IsNull());
    EXPECT_TRUE(empty.GetNode("name").IsNull());
    EXPECT_TRUE(empty.GetArray("", "item", false, false).isEmpty());
    EXPECT_TRUE(empty.GetRawStrings("name").isEmpty());
    EXPECT_TRUE(empty.ToString().isEmpty());
    EXPECT_TRUE(empty.GetElementName().isEmpty());
    EXPECT_FALSE(empty.HasValue("name"));
    EXPECT_FALSE(empty.GetXMLData("name").Exists());
}

TEST(XMLData, TypedGettersReadTheFirstMatchOrGiveTheDefault)
{
    const XMLData data = Over(kSample);
    struct Case {
        const char* path;
        QByteArray raw;      // GetRawString with default "D"
        std::int32_t whole;  // GetInteger with default 99
        double number;       // GetDouble with default 0.5
    } cases[] = {
        {"name", "Dravel", 0, 0},           // the first of two
        {"missing", "D", 99, 0.5},          // nothing selected
        {"empty", "D", 99, 0.5},            // empty-element tag
        {"pair", "D", 99, 0.5},             // start and end tag with nothing between
        {"blank", " ", 0, 0},               // a lone blank is kept
        {"number", "  42.9xyz", 42, 42.9},  // leading number, fraction dropped toward zero
        {"negative", "-3.7", -3, -3.7},
        {"huge", "1e12", 2147483647, 1e12},  // held inside the Int32 range
        {"mixed", "first", 0, 0},           // only the first child is read
        {"@id", "7", 7, 7},                 // attribute path
        {"@flag", "", 0, 0},                // empty attribute: found, not the default
        {"name/text()", "D", 99, 0.5},      // a text node itself is no value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(data.GetRawString(c.path, "D"), c.raw);
        EXPECT_EQ(data.GetInteger(c.path, 99), c.whole);
        EXPECT_DOUBLE_EQ(data.GetDouble(c.path, 0.5), c.number);
    }
    EXPECT_FALSE(data.GetBoolean("@flag", true));
    EXPECT_TRUE(data.GetBoolean("empty", true));
}

TEST(XMLData, BooleansFollowTheProgramsTextRule)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"Yes", true}, {"true", true}, {"1", true},   {"on", true},  {"anything", true},
                 {"No", false}, {"OFF", false}, {"0", false}, {"0.0", false}, {"FALSE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const XMLData data = Over(QByteArray("<r><b>") + c.text + "</b></r>");
        EXPECT_EQ(data.GetBoolean("b", !c.expected), c.expected);
    }
}

TEST(XMLData, EmptyElementsAreThereButHaveNoValue)
{
    const XMLData data = Over(kSample);
    for (const char* path : {"empty", "pair"}) {
        EXPECT_TRUE(data.HasValue(path)) << path;
        const XmlNode node = data.GetNode(path);
        ASSERT_FALSE(node.IsNull());
        EXPECT_EQ(node.Name(), path);
    }
    EXPECT_FALSE(data.HasValue("missing"));
}

TEST(XMLData, AllMatchesAndListsComeInDocumentOrder)
{
    const XMLData data = Over(kSample);
    EXPECT_EQ(data.GetRawStrings("name"), QByteArrayList({"Dravel", "Second"}));
    EXPECT_EQ(data.GetRawStrings("@*"), QByteArrayList({"", "7"}));
    // Names match without regard to case; an empty match and other names add nothing.
    EXPECT_EQ(data.GetArray("list", "item", false, false), QByteArrayList({"one", "t%20wo"}));
    EXPECT_EQ(data.GetArray("list", "item", true, true), QByteArrayList({"one", "t wo"}));
    EXPECT_TRUE(data.GetArray("nothing", "item", false, false).isEmpty());
    const XMLData list = data.GetXMLData("list");
    EXPECT_EQ(list.GetArray("", "ITEM", false, false).size(), 2);
}

TEST(XMLData, DecodersGiveTheStoredValueBack)
{
    const XMLData data = Over(kSample);
    EXPECT_EQ(data.GetURLDecodedString("note", "", true), QByteArray("a b&c\xC3\xA9"));
    EXPECT_EQ(data.GetURLDecodedString("note", "", false), QByteArray("a b&c\xC3\xA9"));
    // The plain decoder gives the bytes; the other makes them valid UTF-8.
    EXPECT_EQ(data.GetURLDecodedString("latin", "", true), QByteArray("caf\xE9"));
    EXPECT_EQ(data.GetURLDecodedString("latin", "", false), QByteArray("caf\xC3\xA9"));
    EXPECT_EQ(data.GetURLDecodedString("missing", "x%20", false), "x%20");
    EXPECT_EQ(data.GetHTMLDecodedString("html", ""), QByteArray("Caf\xC3\xA9 & A&bogus;"));
}

TEST(XMLData, TheTextDecoderAgreesWithTheLibrarysDecodingOnEveryKindOfEscape)
{
    // Plain text, escapes of plain characters, and each way an escape can be other than plain:
    // short, not hexadecimal, a NUL, a byte above ASCII, a byte-order mark, text above ASCII.
    const QByteArray notes[] = {"Level 12", "Level%2012%3A%20snow%20%26%20ice", "%41%4a%4A", "100%", "50%2",
                                "%zz%g1", "%%41", "a%00b", "%7F", "%80x", "%C3%A9", "%EF%BB%BFhi", "cafÃ©%20",
                                "%E9t%E9", "+plus+"};
    for (const QByteArray& note : notes) {
        XmlDocument document;
        XmlNode root = document.AppendElement("level");
        XMLExtension::SetString(root, "note", note, false);
        const XMLData level(document.DocumentElement());
        EXPECT_EQ(level.GetURLDecodedString("note", {}, false),
                  UniversalExtension::DecodingFromURLZRQ(QString::fromUtf8(note)).toUtf8())
            << note.toStdString();
    }
}

TEST(XMLData, DecodedNotesStayApartAndWhole)
{
    // Enough notes, some longer than many others together, that several share storage and
    // others do not: each keeps its own text, ends where it ends, and a change to one (or the
    // document going) leaves the others as they were.
    XmlDocument document;
    XmlNode root = document.AppendElement("levels");
    QByteArrayList expected;
    for (int i = 0; i < 600; ++i) {
        const QByteArray plain = "Level " + QByteArray::number(i) + ": " + QByteArray(i % 7 == 0 ? 5000 : i % 40, 'x');
        XmlNode level = root.AppendElement("level");
        XMLExtension::SetString(level, "note", plain, true);
        expected.append(plain);
    }
    QByteArrayList notes;
    {
        const XMLData set(document.DocumentElement());
        for (const XmlNode& child : set.GetNode({}).Children())
            notes.append(XMLData(child).GetURLDecodedString("note", {}, false));
    }
    document = XmlDocument();
    ASSERT_EQ(notes.size(), expected.size());
    notes[1].append("changed");
    notes[2][0] = 'l';
    for (qsizetype i = 3; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i], expected[i]) << i;
        EXPECT_EQ(qstrlen(notes[i].constData()), notes[i].size()) << i;
    }
    EXPECT_EQ(notes[0], expected[0]);
    EXPECT_EQ(notes[1], expected[1] + "changed");
    EXPECT_EQ(notes[2], "level 2: " + QByteArray(2, 'x'));
}

TEST(XMLData, ColoursAndDates)
{
    const XMLData data = Over(kSample);
    EXPECT_EQ(data.GetColor("colour", Qt::black), QColor(255, 0, 255));
    EXPECT_EQ(data.GetDate("when", QDateTime()), DateSeconds::FromTotalSeconds(86400));
}

TEST(XMLData, TheEmptyPathMeansTheWrappedNode)
{
    const XMLData data = Over(kSample);
    EXPECT_EQ(data.GetNode(""), data.GetNode("/root"));
    const XMLData again = data.GetXMLData("");
    EXPECT_TRUE(again.Exists());
    EXPECT_EQ(again.GetElementName(), "root");
    EXPECT_EQ(again.GetAttribute("id", "none"), "7");
    EXPECT_EQ(again.GetAttribute("flag", "none"), "none");  // empty counts as absent here
    EXPECT_EQ(again.GetAttribute("other", "none"), "none");
    // Only the node getters read the empty path so; as a query it selects nothing.
    EXPECT_EQ(data.GetRawString("", "D"), "D");
    EXPECT_FALSE(data.HasValue(""));
    EXPECT_TRUE(data.GetRawStrings("").isEmpty());
}

TEST(XMLData, ChildReadersKeepTheDocumentAlive)
{
    XMLData level;
    {
        const XMLData root = XMLExtension::LoadXMLStr("<levels><level><layout>TTH</layout></level></levels>", false);
        level = root.GetXMLData("level");
    }
    EXPECT_EQ(level.GetRawString("layout", ""), "TTH");
    EXPECT_EQ(level.ToString(), "<level><layout>TTH</layout></level>");
}

TEST(XMLData, AMalformedQueryRaisesAnXmlException)
{
    const XMLData data = Over(kSample);
    EXPECT_THROW(data.GetRawString("name[", ""), XmlException);
    EXPECT_THROW(data.HasValue("///"), XmlException);
}
