/*
 * Checks how map codes and random numbers are turned into pictures. The random pickers are tested
 * with a mirror generator: two Random objects with the same seed stay in step while both make the
 * same draws, so the number read from the mirror predicts the picture the picker must return. The
 * other tests walk tables of codes or picture accessors and compare PicturePtr values, so they
 * rely on an accessor giving an equal pointer at each call.
 */
#include "game/CellPictures.h"

#include "common/ProjectPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ProjectPictures;

namespace {

// One picker with its draw range. byDraw holds accessors, not pictures, so a picture is fetched
// only when a draw is compared with it.
struct PickerCase {
    const char* name;
    std::function<PicturePtr(Random&)> picker;
    std::int32_t high;
    // The picture of each draw from 1 to high.
    std::vector<Accessor> byDraw;
};

// Draws 1 to 17 give the plain field, 18 to 20 the three angels and 21 the igloo: 17 + 4 = 21
// entries, the top of the snow range.
std::vector<Accessor> SnowByDraw()
{
    std::vector<Accessor> pictures(17, picSnowField);
    pictures.insert(pictures.end(), {picSnowAngel1, picSnowAngel2, picSnowAngel3, picIgloo});
    return pictures;
}

}  // namespace

// Each picker draws one number from 1 to its top and returns the picture of that number.
TEST(CellPictures, EveryPickerDrawsOnceAndMapsTheDrawToItsPicture)
{
    const std::vector<PickerCase> cases = {
        {"tree", CellPictures::PickRandomTree, 6, {picTree1, picTree2, picTree3, picTree4, picTree5, picTree6}},
        {"house", CellPictures::PickRandomHouse, 8,
         {picHouse1, picHouse2, picHouse3, picHouse4, picHouse5, picHouse6, picHouse7, picHouse8}},
        {"plane", CellPictures::PickRandomEnemy, 5, {picPlane1, picPlane2, picPlane3, picPlane4, picPlane5}},
        {"snow", CellPictures::PickRandomSnow, 21, SnowByDraw()},
    };
    for (const PickerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A draw of n reads byDraw[n - 1] without a bounds check, so the table has to cover the
        // whole range.
        ASSERT_EQ(c.byDraw.size(), std::size_t(c.high));
        // A picker that drew twice, or over another range, would put picking out of step with
        // mirror, and the pictures would stop matching.
        Random picking(1234);
        Random mirror(1234);
        std::vector<bool> seen(std::size_t(c.high), false);
        for (int i = 0; i < 400; ++i) {
            const std::int32_t n = mirror.InRange(1, c.high);
            ASSERT_GE(n, 1);
            ASSERT_LE(n, c.high);
            seen[std::size_t(n - 1)] = true;
            const PicturePtr picture = c.picker(picking);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture, c.byDraw[std::size_t(n - 1)]()) << "draw " << n;
        }
        // seen is filled from the mirror's numbers, so this guards the test's own reach: a wrong
        // picture for a number that never came up would otherwise go unnoticed.
        for (std::size_t n = 0; n < seen.size(); ++n)
            EXPECT_TRUE(seen[n]) << "draw " << n + 1 << " never came";
    }
}

TEST(CellPictures, RoadCodesGiveTheirPicturesAndNothingElseIsARoad)
{
    const std::vector<std::pair<char16_t, Accessor>> roads = {
        {u'|', picRoadVert}, {u'-', picRoadHoriz}, {u'V', picRoadDLR}, {u'^', picRoadULR},
        {u'$', picRoadUDL},  {u'%', picRoadUDR},   {u'3', picRoadDL},  {u'1', picRoadDR},
        {u'9', picRoadUL},   {u'7', picRoadUR},    {u'X', picRoadFourWay},
        // Codes are compared without regard to letter case.
        {u'v', picRoadDLR},  {u'x', picRoadFourWay}};
    for (const auto& [code, picture] : roads) {
        EXPECT_TRUE(CellPictures::IsRoadCode(QChar(code)));
        ASSERT_NE(picture(), nullptr);
        EXPECT_EQ(CellPictures::RoadPicture(QChar(code)), picture()) << char(code);
    }
    // Near misses: the codes of other cells in both cases, digits that stand for no road, and the
    // multiplication sign, which only looks like an X.
    for (char16_t code : {u'T', u'H', u'S', u't', u'h', u's', u'0', u' ', u'2', u'\u00d7'}) {
        EXPECT_FALSE(CellPictures::IsRoadCode(QChar(code))) << char(code);
        EXPECT_EQ(CellPictures::RoadPicture(QChar(code)), nullptr);
    }
    EXPECT_FALSE(CellPictures::IsRoadCode(QChar()));
}

// The quick comparison of ASCII codes answers as the full letter-case folding does, for every
// character of the basic plane against every code a level uses.
TEST(CellPictures, CodesCompareAsTheirFoldedLetters)
{
    for (char16_t wanted : u"THSVX|-^$%3197tk") {
        // The loop over the literal also visits its closing zero, which is no code.
        if (wanted == 0)
            continue;
        // The counter is wider than a character because a char16_t would wrap from 0xFFFF to 0 and
        // the loop would never end.
        for (char32_t given = 0; given <= 0xFFFF; ++given) {
            const QChar code{char16_t(given)};
            ASSERT_EQ(CellPictures::IsCode(code, wanted), code.toCaseFolded() == QChar(wanted).toCaseFolded())
                << std::hex << std::uint32_t(given) << " / " << char(wanted);
        }
    }
    // U+212A lies outside ASCII yet folds to k, so a shortcut that turned away every non-ASCII
    // character would fail here.
    EXPECT_TRUE(CellPictures::IsCode(QChar(u'\u212A'), u'k'));  // the Kelvin sign
}

TEST(CellPictures, EachHouseTurnsIntoItsOwnDeliveredTwin)
{
    const std::vector<std::pair<Accessor, Accessor>> houses = {
        {picHouse1, picHouse1b}, {picHouse2, picHouse2b}, {picHouse3, picHouse3b}, {picHouse4, picHouse4b},
        {picHouse5, picHouse5b}, {picHouse6, picHouse6b}, {picHouse7, picHouse7b}, {picHouse8, picHouse8b}};
    for (const auto& [plain, twin] : houses) {
        // If both pictures were missing, the next comparison would pass as null equals null.
        ASSERT_NE(twin(), nullptr);
        EXPECT_EQ(CellPictures::DeliveredTwin(plain()), twin());
        // A delivered house keeps its picture.
        EXPECT_EQ(CellPictures::DeliveredTwin(twin()), nullptr);
    }
    EXPECT_EQ(CellPictures::DeliveredTwin(picTree1()), nullptr);
    EXPECT_EQ(CellPictures::DeliveredTwin(nullptr), nullptr);
}
