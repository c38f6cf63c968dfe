#include "common/UniversalExtension.h"
#include "files/XMLData.h"
#include "files/XmlDocument.h"
#include "platform/RuntimeException.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Names repeated at several depths and parents, names with dots and dashes, an attribute of
// the same name as an element, text, comments, processing instructions named like elements
// (which no child step selects) and namespaced names.
const QByteArray kTree =
    "<levels version=\"2\"><?note before?>"
    "<level id=\"a\"><note>first</note><?layout x?><layout>TTH</layout><layout>second layout</layout></level>"
    "<!--between--><level id=\"b\"><layout>HHT</layout><x.y-z>dotted</x.y-z><p:q>prefixed</p:q></level>"
    "<other><level><layout>deep</layout></level></other>"
    "<note>top</note>text<level/>"
    "</levels>";

// The nodes XPath itself selects, in document order, as "name=value" of each node's text.
QStringList ByXPath(const pugi::xpath_node& context, const QString& query)
{
    pugi::xpath_node_set found = pugi::xpath_query(query.toUtf8().constData()).evaluate_node_set(context);
    found.sort();
    QStringList texts;
    for (const pugi::xpath_node& node : found) {
        if (node.attribute())
            texts << QString::fromUtf8(node.attribute().name()) + u'=' + QString::fromUtf8(node.attribute().value());
        else
            texts << QString::fromUtf8(node.node().name()) + u'=' + QString::fromUtf8(node.node().child_value());
    }
    return texts;
}

QStringList ByReader(const XmlNode& context, const QString& query)
{
    QStringList texts;
    for (const XmlNode& node : context.Xql(query))
        texts << QString::fromUtf8(node.Name()) + u'=' +
                     (node.IsAttribute() ? QString::fromUtf8(node.Value()) : QString::fromUtf8(node.Handle().node().child_value()));
    return texts;
}

}  // namespace

// The reader answers plain child paths by walking the tree and every other query by XPath:
// both must select exactly what XPath selects, in the same order, from every kind of context.
TEST(XmlQuery, EveryQuerySelectsWhatXPathSelects)
{
    XmlDocument document;
    document.LoadXml(kTree);
    const XmlNode root = document.DocumentElement();
    const XmlNode firstLevel = root.FirstChild();
    const XmlNode attribute = root.Xql(QStringLiteral("@version")).front();
    const std::vector<std::pair<const char*, XmlNode>> contexts = {
        {"document", document.Root()}, {"root", root}, {"first level", firstLevel}, {"attribute", attribute}};
    const QStringList queries = {
        "level", "note", "layout", "level/layout", "levels/level/layout", "other/level/layout", "x.y-z",
        "level/x.y-z", "Level", "missing", "level/missing/layout", "_none", "p:q", "level/p:q", "*",
        "level[2]/layout", "level/@id", "@id", "//layout", "level//layout", "text()", "level | note",
        "./note", "../note", "div", "node"};
    for (const auto& [name, context] : contexts) {
        for (const QString& query : queries) {
            SCOPED_TRACE(std::string(name) + " / " + query.toStdString());
            const QStringList expected = ByXPath(context.Handle(), query);
            EXPECT_EQ(ByReader(context, query), expected);
            const XmlNode first = context.FirstXql(query);
            EXPECT_EQ(first.IsNull(), expected.isEmpty());
            if (!expected.isEmpty()) {
                EXPECT_TRUE(first == context.Xql(query).front());
            }
        }
    }
}

// A query XPath cannot read raises the reader's exception every time it is asked, also after
// it was asked once (a remembered query must not hide the error), and for the first match too.
TEST(XmlQuery, MalformedQueriesRaiseEveryTime)
{
    XmlDocument document;
    document.LoadXml(kTree);
    const XmlNode root = document.DocumentElement();
    for (const char* query : {"level[", "///", "1level", "level/", "level//", "@"}) {
        SCOPED_TRACE(query);
        for (int time = 0; time < 2; ++time) {
            EXPECT_THROW(root.Xql(QString::fromUtf8(query)), XmlException);
            EXPECT_THROW(root.FirstXql(QString::fromUtf8(query)), XmlException);
        }
    }
}

// Notes are decoded by a short route when it gives the same bytes as the text routine; the
// byte-order mark, NUL characters, Latin-1 and broken UTF-8 take the long way, with its answer.
TEST(XmlQuery, NoteDecodingAgreesWithTheTextRoutine)
{
    const QList<QByteArray> stored = {
        "plain",        "a%20b%26c",        "%C3%A9t%C3%A9", "caf%E9",       "caf\xC3\xA9%20ok",
        "%EF%BB%BFbom", "\xEF\xBB\xBF" "raw", "nul%00in",     "%ZZ%2",        "\xFF\xFE%41",
        "%F0%9F%8E%85", "%E2%82",            "100%25",       "%0D%0Aline",
        "%C0%AF",       "%ED%A0%80"};
    for (const QByteArray& text : stored) {
        SCOPED_TRACE(text.toStdString());
        XmlDocument document;
        XmlNode note = document.AppendElement("note");
        note.AppendText(text);
        const QByteArray expected = UniversalExtension::DecodingFromURLZRQ(QString::fromUtf8(text)).toUtf8();
        const XMLData holder(document.Root());
        EXPECT_EQ(holder.GetURLDecodedString(QStringLiteral("note"), "default", false), expected);
        // The same note read from a file's bytes, parsed in place.
        XmlDocument read;
        read.LoadXmlInPlace(document.ToXmlText());
        EXPECT_EQ(XMLData(read.Root()).GetURLDecodedString(QStringLiteral("note"), "default", false), expected);
    }
}

// A file is parsed inside the bytes read from it: the tree, and for a malformed text the
// status, the offset and the explanation, are those of parsing a copy.
TEST(XmlQuery, ParsingInPlaceAgreesWithParsingACopy)
{
    const QList<QByteArray> texts = {
        kTree,
        "<?xml version=\"1.0\"?>\r\n<!-- first -->\r\n<a x=\"1 &amp; 2\">caf\xC3\xA9 &lt;&#65;&#x42;&gt;<b/> </a>",
        "<a><![CDATA[raw <text>]]><?pi data?>\r\rline</a>",
        "<a>\n<b>\n</a>",
        "<a x=\"1\" x=\"2\"/>",
        "<a>&unknown;</a>",
        "\xEF\xBB\xBF<a>bom</a>",
        "<a>unclosed",
        "",
        "   ",
        "<a></b>",
        "<a\n  b=\"1\"\n  c=2/>",
        "<a>",
        "<a/>\n",
        "<?xml version=\"1.0\"?>\n<a>x</a>\n",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>caf\xC3\xA9</a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"",
        "<?xml version",
        QByteArray("\xFF\xFE<\0a\0/\0>\0", 10),
        QByteArray("<\0a\0>\0x\0<\0/\0a\0>\0", 16),
        QByteArray("<a>nul\0in</a>", 14)};
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        XmlDocument copied;
        XmlDocument inPlace;
        bool copiedFailed = false;
        bool inPlaceFailed = false;
        try {
            copied.LoadXml(text);
        } catch (const XmlException&) {
            copiedFailed = true;
        }
        try {
            inPlace.LoadXmlInPlace(text);
        } catch (const XmlException&) {
            inPlaceFailed = true;
        }
        EXPECT_EQ(inPlaceFailed, copiedFailed);
        EXPECT_EQ(inPlace.LastError(), copied.LastError());
        EXPECT_EQ(inPlace.LastErrorOffset(), copied.LastErrorOffset());
        EXPECT_EQ(inPlace.LastErrorDescription(), copied.LastErrorDescription());
        EXPECT_EQ(inPlace.ToXmlText(), copied.ToXmlText());
    }
}

// The nodes of a document parsed in place keep its text alive after the document has gone.
TEST(XmlQuery, NodesOfADocumentParsedInPlaceOutliveIt)
{
    XmlNode layout;
    {
        XmlDocument document;
        document.LoadXmlInPlace(QByteArray(kTree));
        layout = document.DocumentElement().FirstXql(QStringLiteral("level/layout"));
    }
    ASSERT_FALSE(layout.IsNull());
    EXPECT_EQ(layout.FirstChild().Value(), QByteArray("TTH"));
    EXPECT_EQ(layout.ToString(), QByteArray("<layout>TTH</layout>"));
}
