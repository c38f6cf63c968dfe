// A level's rows read from a file's layout: the same rows as the layout split at "*" after
// conversion from UTF-8, counted before they are made, and plain values once made (a row
// written to changes no other row, no copy of the level, and nothing read before).
#include "game/DravelLevel.h"
#include "game/LevelRows.h"
#include "game/LevelSetFile.h"

#include <gtest/gtest.h>

namespace {

QStringList SplitAsText(const QByteArray& layout)
{
    return QString::fromUtf8(layout).split(u'*');
}

const QByteArray kLayouts[] = {
    "",
    "*",
    "**",
    "SSSSTTTT*HHHH",
    "TTH|-SSVX31S*",
    "*TTH|-SSVX31S",
    "a*bc*def*ghij*klmno*pqrstu*vwxyzAB*CDEFGHIJ*KLMNOPQRS",
    "Caf\xC3\xA9*\xE2\x98\x83*snow",
    // Bytes that are not UTF-8, a star among them.
    "\xE2*\x98*\xFF\xFE*x",
    QByteArray("TTTTTTTTTTTTTTTT*").repeated(500) + "SSSS",
};

}  // namespace

TEST(LevelRows, ALayoutGivesTheRowsOfItsTextSplitAtStars)
{
    for (const QByteArray& layout : kLayouts) {
        const LevelRows rows = LevelRows::FromLayout(layout);
        const QStringList expected = SplitAsText(layout);
        EXPECT_EQ(rows.size(), expected.size()) << layout.left(40).toStdString();
        EXPECT_EQ(rows.List(), expected) << layout.left(40).toStdString();
        EXPECT_EQ(rows.size(), expected.size()) << "made: " << layout.left(40).toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(rows.at(i).size(), expected.at(i).size());
    }
}

TEST(LevelRows, MoreThanAnswersAsTheCountDoes)
{
    for (const QByteArray& layout : kLayouts) {
        const qsizetype count = SplitAsText(layout).size();
        for (const qsizetype bound : {qsizetype(0), count - 1, count, count + 1, qsizetype(10'000)})
            EXPECT_EQ(LevelRows::FromLayout(layout).MoreThan(bound), count > bound)
                << layout.left(40).toStdString() << " bound " << bound;
    }
}

TEST(LevelRows, RowsReadTogetherAreValuesOfTheirOwn)
{
    DravelLevel level;
    level.Lines = LevelRows::FromLayout("SSSS*TTTT*HHHH");
    const DravelLevel copy = level;
    const QString secondBefore = level.Lines.at(1);

    level.Lines[1].append(u'X');
    level.Lines[0][0] = u'H';
    EXPECT_EQ(level.Lines, (QStringList{"HSSS", "TTTTX", "HHHH"}));
    EXPECT_EQ(copy.Lines, (QStringList{"SSSS", "TTTT", "HHHH"})) << "a copy taken before the rows were made";
    EXPECT_EQ(secondBefore, "TTTT") << "a row read before the edit";

    // A row kept after every other row and the level are gone is still itself.
    QString kept;
    {
        const LevelRows rows = LevelRows::FromLayout("ab*cd*ef");
        kept = rows.at(1);
    }
    kept.append(QStringLiteral("gh"));
    EXPECT_EQ(kept, "cdgh");
    EXPECT_EQ(kept.constData()[kept.size()], u'\0');
}

TEST(LevelRows, EditingARowSetFromALayoutWorksAsOnAList)
{
    LevelRows rows = LevelRows::FromLayout("a*b*c");
    rows.removeAt(1);
    rows.append(QStringLiteral("d"));
    EXPECT_EQ(rows, (QStringList{"a", "c", "d"}));
    EXPECT_EQ(rows.join(u'*'), "a*c*d");
    rows.clear();
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(LevelRows::FromLayout("x*y").first(), "x");
    EXPECT_EQ(LevelRows::FromLayout("x*y").last(), "y");
}
