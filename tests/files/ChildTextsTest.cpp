// Several child texts read in one walk of a record's children must be exactly what the one-name
// getters read, name by name: the same node found (the first element of that name, compared
// byte for byte), the same bytes made of it, the same default where nothing is found.
#include "files/XMLData.h"
#include "files/XmlDocument.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Levels that tell readers apart: repeated fields, names in other letter case or only like a
// field's, missing and empty fields, CDATA, entities, percent escapes, comments, processing
// instructions (also one named like a field), stray text and nested elements of a field's name.
const std::vector<QByteArray> kLevels = {
    "<level><note>Level%201%3A%20snow%20%26%20ice</note><enemies>1-2-1</enemies><layout>TH*SS</layout></level>",
    "<level><enemies>1</enemies><enemies>2</enemies><layout>A</layout><layout>B</layout><note>x</note><note>y</note>"
    "</level>",
    "<level><Enemies>5</Enemies><LAYOUT>T</LAYOUT><Note>n</Note></level>",
    "<level><NOTE>upper</NOTE><note>lower</note><Layout>U</Layout><layout>l</layout></level>",
    "<level><layout>T</layout></level>",
    "<level/>",
    "<level></level>",
    "<level><note></note><enemies/><layout> </layout></level>",
    "<level><enemies/><enemies>2</enemies><note></note><note>n</note><layout><!----></layout><layout>L</layout></level>",
    "<level><?note pi?><note/><note>late</note><?layout?><layout></layout><layout>L</layout></level>",
    "<level><layout><![CDATA[T*<H>&amp;]]></layout><note><![CDATA[a%20b]]></note><enemies><![CDATA[]]></enemies>"
    "</level>",
    "<level><note>a&amp;b%26&lt;&#x41;</note><layout>&#84;&#x48;*S</layout><enemies>1&#45;2</enemies></level>",
    "<level><note>%C3%A9t%C3%A9</note><layout>caf%E9</layout></level>",
    "<level><note>caf%E9</note></level>",
    "<level><note>nul%00in</note></level>",
    "<level><note>%ZZ%2</note></level>",
    "<level><note>100%25%</note></level>",
    "<level><note>%EF%BB%BFbom</note></level>",
    "<level><note>caf\xC3\xA9 %F0%9F%8E%85</note></level>",
    "<level><note>%C0%AF%ED%A0%80</note></level>",
    "<level><!--c--><note>n</note><?pi x?><enemies>3</enemies><!--layout--><layout>L</layout></level>",
    "<level><?note pi data?><note>real</note><?layout x?><layout>L</layout><?enemies?></level>",
    "<level><note><!--first-->text</note><layout><?pi v?>T</layout><enemies><b>4</b>5</enemies></level>",
    "<level><wrap><note>inner</note><layout>inner</layout></wrap><note><note>deep</note>outer</note>"
    "<layout><layout>X</layout></layout></level>",
    "<level>stray<note>n</note>more<layout>T<b/>H</layout>tail</level>",
    "<level note=\"attribute\" layout=\"a\"><enemies>2</enemies></level>",
    "<level>\n  <note>n</note>\n  <enemies>\n</enemies>\n  <layout>\n T \n</layout>\n</level>",
    "<level><x:note xmlns:x=\"urn:x\">ns</x:note><note>plain</note></level>",
    "<level><notes>s</notes><not>t</not><note>n</note><layouts>x</layouts><enemy>e</enemy><enemies>6</enemies></level>",
};

// The name lists asked: the game's, one name asked twice, one field alone, a name no level has,
// names in other letter case and the empty name.
const std::vector<std::vector<const char*>> kNameLists = {
    {"enemies", "layout", "note"}, {"note", "layout", "note"}, {"layout"},
    {"missing", "enemies"},        {"Note", "NOTE", "LAYOUT"}, {"", "note"},
};

// Stands for "the getter gave its default", so that a default is not taken for a found text.
const QByteArray kDefault = "(default)";

QByteArray Shown(const QByteArray& bytes)
{
    return bytes.isNull() ? QByteArray("(null)") : '"' + bytes + '"';
}

// Every level of the set, parsed both ways the program parses: from a copy and in place.
std::vector<XmlDocument> Parsed(const QByteArray& levelXml)
{
    const QByteArray text = "<levels>" + levelXml + "</levels>";
    std::vector<XmlDocument> documents(2);
    documents[0].LoadXml(text);
    documents[1].LoadXmlInPlace(text);
    return documents;
}

// Checks one record against the getters for one list of names.
void ExpectLikeGetters(const XMLData& record, const std::vector<const char*>& names, QByteArray& decodedBuffer)
{
    std::vector<const char*> texts(names.size(), "(not written)");
    record.FindChildTexts(names, texts);
    for (size_t i = 0; i < names.size(); ++i) {
        const QString path = QString::fromUtf8(names[i]);
        SCOPED_TRACE(std::string("name \"") + names[i] + '"');
        // The same node's text, inside the document.
        EXPECT_EQ(texts[i], record.GetNode({}).FirstXqlText(path));
        // The same bytes made of it, the default where nothing is found.
        const QByteArray raw = record.RawText(texts[i], kDefault);
        EXPECT_EQ(Shown(raw), Shown(record.GetRawString(path, kDefault)));
        EXPECT_EQ(Shown(record.RawText(texts[i], {})), Shown(record.GetRawString(path, {})));
        for (const bool decoderChoice : {false, true}) {
            SCOPED_TRACE(decoderChoice ? "decoding only" : "decoded and made valid text");
            const QByteArray expected = record.GetURLDecodedString(path, kDefault, decoderChoice);
            EXPECT_EQ(Shown(record.URLDecodedText(texts[i], kDefault, decoderChoice)), Shown(expected));
            // One buffer for every record and name: nothing of an earlier text may remain.
            record.URLDecodedTextInto(texts[i], kDefault, decoderChoice, decodedBuffer);
            EXPECT_EQ(Shown(decodedBuffer), Shown(expected));
            record.URLDecodedTextInto(texts[i], {}, decoderChoice, decodedBuffer);
            EXPECT_EQ(Shown(decodedBuffer), Shown(record.GetURLDecodedString(path, {}, decoderChoice)));
        }
        // The getters follow what XPath selects: the first child element of that name.
        if (names[i][0] != '\0') {
            const QString byXPath = QStringLiteral("child::") + path;
            EXPECT_EQ(Shown(raw), Shown(record.GetRawString(byXPath, kDefault)));
        }
    }
}

}  // namespace

TEST(ChildTexts, OneWalkReadsWhatTheGettersRead)
{
    QByteArray decodedBuffer;
    for (const QByteArray& levelXml : kLevels) {
        for (XmlDocument& document : Parsed(levelXml)) {
            SCOPED_TRACE(levelXml.toStdString());
            const XMLData record(document.DocumentElement().FirstChild());
            ASSERT_TRUE(record.Exists());
            for (const std::vector<const char*>& names : kNameLists)
                ExpectLikeGetters(record, names, decodedBuffer);
        }
    }
}

// The texts shared with the document stay as read after the document has gone, as the getters'
// do; a decoded text owns its bytes.
TEST(ChildTexts, RawTextsOutliveTheDocument)
{
    QByteArray layout;
    QByteArray note;
    {
        std::vector<XmlDocument> documents = Parsed(kLevels.front());
        const XMLData record(documents[1].DocumentElement().FirstChild());
        std::array<const char*, 2> texts{};
        record.FindChildTexts(std::array<const char*, 2>{"layout", "note"}, texts);
        layout = record.RawText(texts[0], {});
        record.URLDecodedTextInto(texts[1], {}, false, note);
    }
    EXPECT_EQ(layout, "TH*SS");
    EXPECT_EQ(note, "Level 1: snow & ice");
}

// Where a getter can find nothing (no node, an attribute, a text, more names than texts), the
// walk finds nothing either, and every text it was given to fill is emptied.
TEST(ChildTexts, NothingToWalkFindsNothing)
{
    XmlDocument document;
    document.LoadXml("<levels a=\"1\"><level><note>n</note></level>text</levels>");
    const XmlNode root = document.DocumentElement();
    const std::vector<std::pair<const char*, XMLData>> records = {
        {"no node", XMLData()},
        {"attribute", XMLData(root.Xql(QStringLiteral("@a")).front())},
        {"text", XMLData(root.Child(1))},
        {"element without fields", XMLData(root)},
    };
    for (const auto& [what, record] : records) {
        SCOPED_TRACE(what);
        std::array<const char*, 3> texts = {"x", "y", "z"};
        record.FindChildTexts(std::array<const char*, 1>{"note"}, texts);
        EXPECT_EQ(texts, (std::array<const char*, 3>{nullptr, nullptr, nullptr}));
        EXPECT_EQ(record.RawText(texts[0], kDefault), record.GetRawString(QStringLiteral("note"), kDefault));
        EXPECT_EQ(record.URLDecodedText(texts[0], kDefault, false),
                  record.GetURLDecodedString(QStringLiteral("note"), kDefault, false));
    }
}

// As many names as the walk takes at once, each a field of its own, the last one first.
TEST(ChildTexts, EveryNameOfAFullListIsFound)
{
    QByteArray levelXml = "<level>";
    std::vector<QByteArray> ownNames;
    for (size_t i = XmlNode::kMaxChildTexts; i-- > 0;) {
        const QByteArray name = "f" + QByteArray::number(qulonglong(i));
        levelXml += '<' + name + '>' + QByteArray::number(qulonglong(i)) + "</" + name + '>';
    }
    levelXml += "</level>";
    for (size_t i = 0; i < XmlNode::kMaxChildTexts; ++i)
        ownNames.push_back("f" + QByteArray::number(qulonglong(i)));
    std::vector<const char*> names;
    for (const QByteArray& name : ownNames)
        names.push_back(name.constData());
    QByteArray decodedBuffer;
    for (XmlDocument& document : Parsed(levelXml)) {
        const XMLData record(document.DocumentElement().FirstChild());
        ExpectLikeGetters(record, names, decodedBuffer);
        std::vector<const char*> texts(names.size());
        record.FindChildTexts(names, texts);
        EXPECT_EQ(record.RawText(texts.back(), {}), QByteArray::number(qulonglong(XmlNode::kMaxChildTexts - 1)));
    }
}
