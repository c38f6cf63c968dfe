/*
 * Chooses the picture for a level's cell, either by a random draw among the variants of one kind
 * or by the character that stands for a road. The tables hold functions rather than pictures, so a
 * picture is fetched only when its entry is called. A house can be exchanged for its delivered
 * form through its position in the house table.
 */
#include "game/CellPictures.h"

#include "common/AsciiLetters.h"
#include "common/ProjectPictures.h"

#include <array>

namespace CellPictures {

namespace {

using ProjectPictures::Accessor;

constexpr std::array<Accessor, 6> kTrees = {ProjectPictures::picTree1, ProjectPictures::picTree2,
                                            ProjectPictures::picTree3, ProjectPictures::picTree4,
                                            ProjectPictures::picTree5, ProjectPictures::picTree6};
constexpr std::array<Accessor, 8> kHouses = {ProjectPictures::picHouse1, ProjectPictures::picHouse2,
                                             ProjectPictures::picHouse3, ProjectPictures::picHouse4,
                                             ProjectPictures::picHouse5, ProjectPictures::picHouse6,
                                             ProjectPictures::picHouse7, ProjectPictures::picHouse8};
// Kept in the order of kHouses: the entry at an index is the delivered form of the house at that
// index, so both tables must change together.
constexpr std::array<Accessor, 8> kDeliveredHouses = {
    ProjectPictures::picHouse1b, ProjectPictures::picHouse2b, ProjectPictures::picHouse3b,
    ProjectPictures::picHouse4b, ProjectPictures::picHouse5b, ProjectPictures::picHouse6b,
    ProjectPictures::picHouse7b, ProjectPictures::picHouse8b};
constexpr std::array<Accessor, 5> kPlanes = {ProjectPictures::picPlane1, ProjectPictures::picPlane2,
                                             ProjectPictures::picPlane3, ProjectPictures::picPlane4,
                                             ProjectPictures::picPlane5};

struct Road {
    char16_t code;
    Accessor picture;
};
// In the order the codes are tested.
constexpr std::array<Road, 11> kRoads = {{{u'|', ProjectPictures::picRoadVert},
                                          {u'-', ProjectPictures::picRoadHoriz},
                                          {u'V', ProjectPictures::picRoadDLR},
                                          {u'^', ProjectPictures::picRoadULR},
                                          {u'$', ProjectPictures::picRoadUDL},
                                          {u'%', ProjectPictures::picRoadUDR},
                                          {u'3', ProjectPictures::picRoadDL},
                                          {u'1', ProjectPictures::picRoadDR},
                                          {u'9', ProjectPictures::picRoadUL},
                                          {u'7', ProjectPictures::picRoadUR},
                                          {u'X', ProjectPictures::picRoadFourWay}}};

// The draw counts from 1, so n - 1 is the index: among six trees a 6 gives index 5, the last one.
// N follows the table's size when entries are added.
template <std::size_t N>
PicturePtr Numbered(const std::array<Accessor, N>& pictures, Random& random)
{
    const std::int32_t n = random.InRange(1, std::int32_t(N));
    return pictures[std::size_t(n - 1)]();
}

}  // namespace

PicturePtr PickRandomTree(Random& random)
{
    return Numbered(kTrees, random);
}

PicturePtr PickRandomHouse(Random& random)
{
    return Numbered(kHouses, random);
}

PicturePtr PickRandomEnemy(Random& random)
{
    return Numbered(kPlanes, random);
}

PicturePtr PickRandomSnow(Random& random)
{
    // Of the numbers 1 to 21, the first 17 give the plain field, 18 to 20 an angel each, and 21
    // falls to the default, the igloo.
    const std::int32_t n = random.InRange(1, 21);
    if (n <= 17)
        return ProjectPictures::picSnowField();
    switch (n) {
    case 18: return ProjectPictures::picSnowAngel1();
    case 19: return ProjectPictures::picSnowAngel2();
    case 20: return ProjectPictures::picSnowAngel3();
    default: return ProjectPictures::picIgloo();
    }
}

// Letter case does not count, so a cell with "v" gets the same road as one with "V".
bool IsCode(QChar code, char16_t wanted)
{
    // Every cell of a level is looked up at its set-up: two ASCII characters compare by their
    // lower case at once. Any other character takes the full folding (the Kelvin sign folds
    // to "k", for one).
    const char16_t given = code.unicode();
    if (given < 0x80 && wanted < 0x80)
        return AsciiLetters::Lower(given) == AsciiLetters::Lower(wanted);
    return code.toCaseFolded() == QChar(wanted).toCaseFolded();
}

PicturePtr RoadPicture(QChar code)
{
    for (const Road& road : kRoads)
        if (IsCode(code, road.code))
            return road.picture();
    return nullptr;
}

bool IsRoadCode(QChar code)
{
    // Walks the same table as RoadPicture, so the two agree on what a road is, but fetches no
    // picture.
    for (const Road& road : kRoads)
        if (IsCode(code, road.code))
            return true;
    return false;
}

PicturePtr DeliveredTwin(const PicturePtr& house)
{
    // A null house would otherwise match an accessor that returned null and get a delivered
    // picture.
    if (!house)
        return nullptr;
    // Compares pointers, not pixels: it depends on an accessor giving the same picture object at
    // every call, and a copy of a house finds no twin.
    for (std::size_t i = 0; i < kHouses.size(); ++i)
        if (kHouses[i]() == house)
            return kDeliveredHouses[i]();
    return nullptr;
}

}  // namespace CellPictures
