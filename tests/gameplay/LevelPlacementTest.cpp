/*
 * Checks where the sleigh, its ring and the planes stand when a level starts. The sleigh's height
 * depends on the ring picture, and the ring is then centred on the sleigh's place, so the sleigh
 * has to be placed first. Planes are placed at random, and a mirror generator with the same seed
 * predicts each of them.
 */
#include "game/LevelPlacement.h"

#include "common/ProjectPictures.h"
#include "game/CellPictures.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

using namespace ProjectPictures;

TEST(LevelPlacement, TheRingFollowsTheMilitaryDropZoneChoice)
{
    ASSERT_NE(picSantaRing(), nullptr);
    ASSERT_NE(picSantaRingold(), nullptr);
    EXPECT_EQ(LevelPlacement::RingPicture(true), picSantaRing());
    EXPECT_EQ(LevelPlacement::RingPicture(false), picSantaRingold());
}

TEST(LevelPlacement, SleighAndRingStartCentredNearTheBottom)
{
    for (bool military : {false, true}) {
        SCOPED_TRACE(military);
        const PicturePtr santa = picSanta();
        const PicturePtr ring = LevelPlacement::RingPicture(military);
        ASSERT_NE(santa, nullptr);
        const std::int32_t levelHeight = 1000;
        const LevelPlacement::Place sleigh = LevelPlacement::Sleigh(800, levelHeight, santa, ring);
        EXPECT_EQ(sleigh.picture, santa);
        EXPECT_EQ(sleigh.x, (800 - santa->Width()) / 2);
        EXPECT_EQ(sleigh.y, levelHeight - ring->Height() + 10);
        const LevelPlacement::Place circle = LevelPlacement::Ring(800, sleigh, ring);
        EXPECT_EQ(circle.picture, ring);
        EXPECT_EQ(circle.x, (800 - ring->Width()) / 2);
        // The halves keep their fractions and only the sum is cut: with a sleigh at 900 and
        // heights of 40 and 61, 900 + 20 - 30.5 = 889.5 gives 889, where whole halves would give
        // 890.
        EXPECT_EQ(circle.y, std::int32_t(sleigh.y + santa->Height() / 2.0 - ring->Height() / 2.0));
    }
}

TEST(LevelPlacement, AMissingSleighOrRingPictureIsANilObject)
{
    // Both pictures are needed for the sleigh's place, so a missing one throws at once instead of
    // giving a wrong position.
    EXPECT_THROW(LevelPlacement::Sleigh(800, 600, nullptr, picSantaRing()), NilObjectException);
    EXPECT_THROW(LevelPlacement::Sleigh(800, 600, picSanta(), nullptr), NilObjectException);
    const LevelPlacement::Place sleigh = LevelPlacement::Sleigh(800, 600, picSanta(), picSantaRing());
    EXPECT_THROW(LevelPlacement::Ring(800, sleigh, nullptr), NilObjectException);
}

TEST(LevelPlacement, PlanesComeLastEntryFirstWithTheirSpeeds)
{
    Random random(42);
    const std::vector<LevelPlacement::Plane> planes = LevelPlacement::Planes({1, 2, 1, 3}, 800, 1000, random);
    ASSERT_EQ(planes.size(), 4u);
    // The entries {1, 2, 1, 3} read from the end; an entry is the plane's speed.
    const std::int32_t speeds[] = {3, 1, 2, 1};
    Random mirror(42);
    for (std::size_t i = 0; i < planes.size(); ++i) {
        EXPECT_EQ(planes[i].speed, speeds[i]) << i;
        // Three draws per plane: x, y, picture.
        EXPECT_EQ(planes[i].x, mirror.InRange(1, 800)) << i;
        // The draw runs over twice the level height and is then moved up by one: 1 to 2000 becomes
        // -999 to 1000, so half the range lies above the map.
        EXPECT_EQ(planes[i].y, mirror.InRange(1, 2000) - 1000) << i;
        EXPECT_EQ(planes[i].picture, CellPictures::PickRandomEnemy(mirror)) << i;
        ASSERT_NE(planes[i].picture, nullptr);
    }
}

TEST(LevelPlacement, PlanesStartAcrossTheWidthAndUpToOneLevelHeightAboveTheMap)
{
    Random random(8);
    const QList<std::int32_t> enemies(500, 4);
    for (const LevelPlacement::Plane& plane : LevelPlacement::Planes(enemies, 800, 600, random)) {
        EXPECT_GE(plane.x, 1);
        EXPECT_LE(plane.x, 800);
        // The lowest draw is 1, not 0, so the highest start is 1 - 600 = -599.
        EXPECT_GE(plane.y, 1 - 600);
        EXPECT_LE(plane.y, 600);
    }
}

TEST(LevelPlacement, NoEntriesNoPlanesAndAnEmptyMapStillPlacesThem)
{
    Random random(8);
    EXPECT_TRUE(LevelPlacement::Planes({}, 800, 600, random).empty());
    // A map without rows: the vertical range is empty of map, but nothing fails.
    const std::vector<LevelPlacement::Plane> planes = LevelPlacement::Planes({2}, 800, 0, random);
    ASSERT_EQ(planes.size(), 1u);
    // With a height of 0 the range runs from 1 down to 0, and nothing is subtracted, so either end
    // is accepted as the plane's y.
    EXPECT_GE(planes[0].y, 0);
    EXPECT_LE(planes[0].y, 1);
}
