/*
 * Checks how the text rows of a level become one flat list of tiles, sixteen to a row and 50
 * pixels apart, starting with the bottom row. The order matters because tree, house and snow
 * pictures are drawn from one shared generator as the tiles are made, so another order would give
 * another town from the same seed. The tests also cover the snow rows that PlayedRows puts above a
 * short map before it is built, and the scroll at which the view starts.
 */
#include "game/LevelGrid.h"

#include "common/ProjectPictures.h"
#include "game/CellPictures.h"
#include "game/DravelLevel.h"
#include "game/LevelSetFile.h"
#include "platform/FolderItem.h"

#include <QHash>
#include <filesystem>

#include <gtest/gtest.h>

using LevelGrid::CellKind;
using namespace ProjectPictures;

namespace {

// One full row of snow codes. It is also the row PlayedRows is expected to add, so it has to be
// exactly sixteen characters long.
const QString kSnowRow = QStringLiteral("SSSSSSSSSSSSSSSS");

}  // namespace

TEST(LevelGrid, EveryCodeBuildsItsKindAndCharactersAfterTheSixteenthAreIgnored)
{
    // "T", "H", the eleven road codes, "S", two more codes, then a 17th and 18th character.
    const QStringList lines = {QStringLiteral("TH|-V^$%3197XSt?HH")};
    // The seed has no bearing on this test: only kinds and road pictures are checked, and neither
    // depends on a draw.
    Random random(7);
    const std::vector<LevelGrid::Tile> tiles = LevelGrid::Build(lines, random);
    ASSERT_EQ(tiles.size(), 16u);
    EXPECT_EQ(tiles[0].kind, CellKind::Tree);
    EXPECT_EQ(tiles[1].kind, CellKind::House);
    // In the order of the road codes in the row above, which start at column 2, so roads[i]
    // belongs to tile 2 + i.
    const Accessor roads[] = {picRoadVert, picRoadHoriz, picRoadDLR, picRoadULR, picRoadUDL, picRoadUDR,
                              picRoadDL,   picRoadDR,    picRoadUL,  picRoadUR,  picRoadFourWay};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(tiles[std::size_t(2 + i)].kind, CellKind::Road) << i;
        EXPECT_EQ(tiles[std::size_t(2 + i)].picture, roads[i]()) << i;
    }
    // "S" and "?" are snow; a lower-case "t" is a tree.
    EXPECT_EQ(tiles[13].kind, CellKind::Snow);
    EXPECT_EQ(tiles[14].kind, CellKind::Tree);
    EXPECT_EQ(tiles[15].kind, CellKind::Snow);
}

TEST(LevelGrid, LowerCaseCodesBuildTheSameCellsAsUpperCaseOnes)
{
    struct Case {
        char16_t code;
        CellKind kind;
        Accessor road;  // the road picture, for a road
    };
    const Case cases[] = {
        {u't', CellKind::Tree, nullptr},          {u'h', CellKind::House, nullptr},
        {u'x', CellKind::Road, picRoadFourWay},   {u'v', CellKind::Road, picRoadDLR},
        {u's', CellKind::Snow, nullptr},          {u'q', CellKind::Snow, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelGrid::KindOf(QChar(c.code)), c.kind) << char(c.code);
        // The upper-case form is derived here, so a code whose two cases were treated differently
        // fails even if the table's kind were right for one of them.
        EXPECT_EQ(LevelGrid::KindOf(QChar(c.code)), LevelGrid::KindOf(QChar(c.code).toUpper())) << char(c.code);
        Random random(4);
        // A row of one character still gives sixteen tiles; tile 0 is the code and the rest are
        // filler.
        const std::vector<LevelGrid::Tile> tiles = LevelGrid::Build({QString(QChar(c.code))}, random);
        ASSERT_EQ(tiles.size(), 16u);
        EXPECT_EQ(tiles[0].kind, c.kind) << char(c.code);
        EXPECT_EQ(tiles[0].group, c.kind == CellKind::House ? 3 : 0) << char(c.code);
        // Other kinds get a random picture, so only a road's can be named in advance.
        if (c.road) {
            EXPECT_EQ(tiles[0].picture, c.road()) << char(c.code);
        }
    }
}

TEST(LevelGrid, GroupsPrioritiesAndPositions)
{
    const QStringList lines = {QStringLiteral("TH|S")};
    Random random(1);
    const std::vector<LevelGrid::Tile> tiles = LevelGrid::Build(lines, random);
    ASSERT_EQ(tiles.size(), 16u);
    // Tiles 4 to 15 have no character behind them, yet the filler snow has to follow the same
    // rules as written cells: group 0, priority 1, a picture, and x in steps of 50 up to 750.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].group, tiles[i].kind == CellKind::House ? 3 : 0) << i;
        EXPECT_EQ(tiles[i].priority, 1) << i;
        EXPECT_EQ(tiles[i].x, std::int32_t(i) * 50);
        EXPECT_EQ(tiles[i].y, 0);
        EXPECT_NE(tiles[i].picture, nullptr) << i;
    }
}

TEST(LevelGrid, AShortRowIsFilledWithSnow)
{
    Random random(3);
    const std::vector<LevelGrid::Tile> tiles = LevelGrid::Build({QStringLiteral("THT-|")}, random);
    // Five codes leave columns 5 to 15 without a character, and those eleven cells are filled.
    ASSERT_EQ(tiles.size(), 16u);
    const CellKind first[] = {CellKind::Tree, CellKind::House, CellKind::Tree, CellKind::Road, CellKind::Road};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(tiles[i].kind, first[i]) << i;
    for (std::size_t i = 5; i < 16; ++i)
        EXPECT_EQ(tiles[i].kind, CellKind::Snow) << i;
}

TEST(LevelGrid, TilesComeBottomRowFirstAndHousesBottomMostFirst)
{
    // Rows are written top to bottom but built bottom to top: the last of these four lies at y = 3
    // * 50 = 150 and fills tiles 0 to 15, while the first lies at y = 0 and fills tiles 48 to 63.
    const QStringList lines = {QStringLiteral("H"), kSnowRow, QStringLiteral("SSH"), QStringLiteral("SSSSSH")};
    Random random(11);
    const std::vector<LevelGrid::Tile> tiles = LevelGrid::Build(lines, random);
    ASSERT_EQ(tiles.size(), 64u);
    EXPECT_EQ(tiles[0].y, 150);
    EXPECT_EQ(tiles[15].x, 750);
    EXPECT_EQ(tiles[16].y, 100);
    EXPECT_EQ(tiles[63].y, 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> houses;
    for (const LevelGrid::Tile& tile : tiles)
        if (tile.kind == CellKind::House)
            houses.emplace_back(tile.x, tile.y);
    // The house in column 5 of the last row stands at 5 * 50 = 250, 150 and comes first; the one
    // in the top left corner comes last.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {{250, 150}, {100, 100}, {0, 0}};
    EXPECT_EQ(houses, expected);
}

TEST(LevelGrid, OneDrawPerTreeHouseAndSnowCellAndNoneForRoads)
{
    const QStringList lines = {QStringLiteral("T|H-XXXXXXXXXXXX"), QStringLiteral("S-SSSSSSSSSSSSSS")};
    Random building(99);
    const std::vector<LevelGrid::Tile> tiles = LevelGrid::Build(lines, building);
    // The bottom row: fifteen snow cells, one road; the top row: a tree, a house, fourteen roads.
    Random mirror(99);
    for (std::size_t i = 0; i < 16; ++i) {
        // Column 1 of the bottom row is a road. A draw from the mirror for it would put all later
        // comparisons out of step.
        if (i == 1)
            continue;
        EXPECT_EQ(tiles[i].picture, CellPictures::PickRandomSnow(mirror)) << i;
    }
    // Tile 16 opens the top row. Tile 17 is a road and takes no draw, so the house in tile 18 gets
    // the number right after the tree's.
    EXPECT_EQ(tiles[16].picture, CellPictures::PickRandomTree(mirror));
    EXPECT_EQ(tiles[18].picture, CellPictures::PickRandomHouse(mirror));
    // Both generators have drawn the same count: their next draws agree.
    EXPECT_EQ(building.InRange(1, 1000000), mirror.InRange(1, 1000000));
}

TEST(LevelGrid, TheSameSeedGivesTheSameMap)
{
    QStringList lines;
    // Each row has two roads, so fourteen cells draw: 20 rows make 280 draws that have to agree.
    for (int r = 0; r < 20; ++r)
        lines << QStringLiteral("TSHS-SSTTSSHSS|S");
    Random first(2024);
    Random second(2024);
    const std::vector<LevelGrid::Tile> a = LevelGrid::Build(lines, first);
    const std::vector<LevelGrid::Tile> b = LevelGrid::Build(lines, second);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].picture, b[i].picture) << i;
}

TEST(LevelGrid, StartScrollShowsTheBottomOfTheMap)
{
    struct Case {
        std::int32_t rows;
        std::int32_t scrollY;
    };
    // The start is the map's height less the view's: 20 rows are 1000 pixels, and 1000 - 600 =
    // 400. Below 12 rows it turns negative, as with 8 rows: 400 - 600 = -200.
    for (const Case c : {Case{12, 0}, Case{20, 400}, Case{8, -200}, Case{0, -600}}) {
        EXPECT_EQ(LevelGrid::LevelHeight(c.rows), c.rows * 50);
        EXPECT_EQ(LevelGrid::StartScrollY(c.rows, 600), c.scrollY) << c.rows;
    }
}

// A map shorter than the view is played under a view's height of snow; the rows of the map
// itself come after, unchanged, and a map at least as tall as the view is played as it is.
TEST(LevelGrid, AMapShorterThanTheViewIsPlayedUnderAViewOfSnow)
{
    // The house sets the level's own rows apart from the added snow, so a row put in the wrong
    // place shows.
    const QString house = QStringLiteral("SSHSSSSSSSSSSSSS");
    struct Case {
        qsizetype rows;
        std::int32_t surfaceHeight;
        qsizetype snowRowsAdded;
        std::int32_t startScrollY;  // the view starts as far below the played map's top
    };
    // A short map gets a whole view of snow, not just the gap, rounded up to full rows: a view of
    // 600 adds 12 rows, one of 620 adds 13. With 8 rows and a view of 600 that makes 20 rows, so
    // the start is 1000 - 600 = 400. From 12 rows at 600, or 13 at 620, nothing is added.
    for (const Case c : {Case{8, 600, 12, 400}, Case{1, 600, 12, 50}, Case{11, 600, 12, 550}, Case{0, 600, 12, 0},
                         Case{12, 600, 0, 0}, Case{20, 600, 0, 400}, Case{8, 620, 13, 430}, Case{13, 620, 0, 30}}) {
        const QStringList lines(c.rows, house);
        const QStringList played = LevelGrid::PlayedRows(lines, c.surfaceHeight);
        ASSERT_EQ(played.size(), c.rows + c.snowRowsAdded) << c.rows << " rows, view " << c.surfaceHeight;
        EXPECT_EQ(played.mid(0, c.snowRowsAdded), QStringList(c.snowRowsAdded, kSnowRow)) << c.rows;
        EXPECT_EQ(played.mid(c.snowRowsAdded), lines) << c.rows;
        // The start is taken from the played rows; the level's own count would give a negative
        // scroll for a short map.
        EXPECT_EQ(LevelGrid::StartScrollY(std::int32_t(played.size()), c.surfaceHeight), c.startScrollY) << c.rows;
    }
}

TEST(LevelGrid, ALevelWithoutRowsHasNoTiles)
{
    Random random(5);
    // Build makes no filler row of its own here; snow for an empty level comes from PlayedRows.
    EXPECT_TRUE(LevelGrid::Build({}, random).empty());
}

TEST(LevelGrid, CodeAtReadsOnlyTheSixteenColumns)
{
    const QString row = QStringLiteral("0123456789abcdefXYZ");
    EXPECT_EQ(LevelGrid::CodeAt(row, 0), QChar(u'0'));
    EXPECT_EQ(LevelGrid::CodeAt(row, 15), QChar(u'f'));
    // The row does have an X at index 16, but it lies beyond the grid. That column, a negative one
    // and one past the end of a short row all give a null QChar, so a caller needs no bounds check
    // of its own.
    EXPECT_EQ(LevelGrid::CodeAt(row, 16), QChar());
    EXPECT_EQ(LevelGrid::CodeAt(row, -1), QChar());
    EXPECT_EQ(LevelGrid::CodeAt(QStringLiteral("ab"), 2), QChar());
}

// The town the first shipped level makes for one seed is fixed: a change to the generator, to
// its mapping onto ranges or to the order of the draws changes the map the player sees. The
// expected names come from a model of the engine and the pickers written apart from this code.
TEST(LevelGrid, TheFirstShippedLevelBuildsAKnownTownForOneSeed)
{
    QList<DravelLevel> levels;
    // The level file is read from the source tree, so that tree has to be present when the test
    // runs.
    ASSERT_TRUE(LevelSetFile::Load(FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR) / "resources/levels.dvx"), levels));
    ASSERT_FALSE(levels.isEmpty());
    ASSERT_EQ(levels.first().Lines.size(), 28);
    Random random(1);
    const std::vector<LevelGrid::Tile> tiles = LevelGrid::Build(levels.first().Lines, random);
    ASSERT_EQ(tiles.size(), 28u * 16u);
    // Leads from a picture back to its accessor's name. The keys are raw pointers, so a lookup
    // works only if the accessor gives the very object the tile holds; a picture not found shows
    // as "?".
    QHash<const Picture*, QString> names;
    for (const PictureFile& file : AllPictureFiles())
        if (const PicturePtr picture = file.accessor())
            names.insert(picture.get(), QString::fromLatin1(file.accessorName));
    // Row 0 is the last line of the level, since the tiles start there; row 13 begins at tile 13 *
    // 16 = 208.
    auto row = [&](int fromBottom) {
        QStringList shown;
        for (int column = 0; column < 16; ++column)
            shown << names.value(tiles[std::size_t(fromBottom * 16 + column)].picture.get(), QStringLiteral("?"));
        return shown.join(u' ');
    };
    EXPECT_EQ(row(0), QStringLiteral("picSnowField picTree6 picTree1 picSnowAngel1 picSnowField picTree2 picHouse4 "
                                     "picRoadVert picSnowField picSnowField picSnowField picSnowField picTree4 "
                                     "picSnowAngel3 picTree6 picTree2"));
    EXPECT_EQ(row(1), QStringLiteral("picSnowField picTree1 picTree4 picSnowField picTree5 picSnowField picTree4 "
                                     "picRoadVert picSnowField picSnowField picSnowField picSnowField picTree5 "
                                     "picTree3 picTree6 picSnowAngel3"));
    // Thirteen rows of draws come before this one, so a draw added or lost in them shifts the
    // pictures here, while its eight roads stay the same for any seed.
    EXPECT_EQ(row(13), QStringLiteral("picRoadHoriz picRoadHoriz picRoadHoriz picRoadHoriz picRoadHoriz picRoadHoriz "
                                      "picRoadHoriz picRoadUDL picSnowField picTree4 picTree6 picTree6 picSnowField "
                                      "picTree5 picTree3 picTree1"));
}
