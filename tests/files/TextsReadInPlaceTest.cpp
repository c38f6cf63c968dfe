// A document parsed inside the bytes read from its file hands out names and values that share
// those bytes. These tests hold the texts to what a copy would do: they stay as read whatever
// happens to the document afterwards, and writing to one touches nothing else.
#include "files/XMLData.h"
#include "files/XmlDocument.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QByteArray kSet = "<levels><level id=\"first\" n=\"2\"><note>a%20b</note><enemies>12</enemies>"
                        "<layout>TTH*SSV</layout></level><!--c-->text<LEVEL id=\"second\"/></levels>";

XmlDocument InPlace(const QByteArray& text)
{
    XmlDocument document;
    document.LoadXmlInPlace(text);
    return document;
}

}  // namespace

TEST(TextsReadInPlace, AValueReadStaysAsReadWhenTheDocumentChanges)
{
    XmlDocument document = InPlace(kSet);
    XmlNode level = document.DocumentElement().FirstChild();
    const XMLData reader(level);
    const QByteArray id = reader.GetAttribute(QStringLiteral("id"), {});
    const QByteArray name = level.Name();
    ASSERT_EQ(id, "first");

    // A shorter value, which the parser would write over the old one in place.
    level.SetAttribute("id", "x");
    level.SetAttribute("n", "");

    EXPECT_EQ(id, "first");
    EXPECT_EQ(name, "level");
    EXPECT_EQ(reader.GetAttribute(QStringLiteral("id"), {}), "x");
    // The attributes keep their order.
    EXPECT_TRUE(level.ToString().startsWith("<level id=\"x\" n=\"\"><note>")) << level.ToString().toStdString();
}

TEST(TextsReadInPlace, ValuesOutliveTheDocumentAndWritingOneLeavesTheOthers)
{
    QByteArray layout;
    QByteArray enemies;
    QByteArray note;
    {
        XmlDocument document = InPlace(kSet);
        const XMLData level(document.DocumentElement().FirstChild());
        layout = level.GetRawString(QStringLiteral("layout"), {});
        enemies = level.GetRawString(QStringLiteral("enemies"), {});
        note = level.GetURLDecodedString(QStringLiteral("note"), {}, false);
    }
    layout.append("*HHT");
    enemies[0] = '9';
    EXPECT_EQ(layout, "TTH*SSV*HHT");
    EXPECT_EQ(enemies, "92");
    EXPECT_EQ(note, "a b");
    // Each ends where its text ends, as a copy would.
    EXPECT_EQ(qstrlen(enemies.constData()), 2u);
}

TEST(TextsReadInPlace, ChildrenAreWalkedAsSiblingsAre)
{
    const XmlDocument document = InPlace(kSet);
    const XmlNode root = document.DocumentElement();
    QList<QByteArray> walked;
    for (const XmlNode& child : root.Children())
        walked << child.Name() + '|' + child.Value();
    QList<QByteArray> stepped;
    for (XmlNode child = root.FirstChild(); !child.IsNull(); child = child.NextSibling())
        stepped << child.Name() + '|' + child.Value();
    EXPECT_EQ(walked, stepped);
    EXPECT_EQ(walked.size(), 4);
    int none = 0;
    for ([[maybe_unused]] const XmlNode& child : XmlNode().Children())
        ++none;
    EXPECT_EQ(none, 0);
}

TEST(TextsReadInPlace, NamesCompareWithoutLetterCaseAsTextsDo)
{
    struct Case {
        QByteArray element;
        QString asked;
    };
    const QList<Case> cases = {{"level", "level"},     {"LEVEL", "level"},   {"Level", "lEvEl"},
                               {"level", "levels"},    {"levels", "level"},  {"lev", "level"},
                               {"le_vel", "le_vel"},   {"x1", "X1"},         {"l\xC3\xA9vel", "L\u00C9VEL"},
                               {"l\xC3\xA9vel", "level"}, {"level", "l\u00E9vel"}, {"\xC3\x89T\xC3\x89", "\u00E9t\u00E9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element.toStdString() + " / " + c.asked.toStdString());
        XmlDocument document;
        const XmlNode element = document.AppendElement(c.element);
        EXPECT_EQ(element.HasNameIgnoringCase(c.asked),
                  QString::fromUtf8(element.Name()).compare(c.asked, Qt::CaseInsensitive) == 0);
    }
    XmlDocument document;
    EXPECT_TRUE(document.AppendElement("LEVEL").HasNameIgnoringCase(QStringLiteral("level")));
    EXPECT_FALSE(document.AppendElement("levels").HasNameIgnoringCase(QStringLiteral("level")));
}
