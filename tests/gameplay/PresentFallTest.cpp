/*
 * Steps a falling present frame by frame and checks its position, its stage and the event each
 * step returns. Stage numbers map to shared picture objects and back by the identity of the
 * object, with 0 for a picture that is no stage. Advance keeps its progress in the Present it is
 * given, so a test calls it once per frame on the same one.
 */
#include "game/PresentFall.h"

#include "common/ProjectPictures.h"

#include <gtest/gtest.h>

using PresentFall::Event;

TEST(PresentFall, StagesAreToldByPictureIdentity)
{
    for (std::int32_t stage = 1; stage <= 5; ++stage) {
        ASSERT_NE(PresentFall::StagePicture(stage), nullptr);
        EXPECT_EQ(PresentFall::StageOf(PresentFall::StagePicture(stage)), stage);
    }
    EXPECT_EQ(PresentFall::StagePicture(6), nullptr);
    EXPECT_EQ(PresentFall::StageOf(ProjectPictures::picSanta()), 0);
    // A picture with the same pixels but another object is no stage.
    const PicturePtr copy = std::make_shared<Picture>(*ProjectPictures::picPresent5());
    EXPECT_EQ(PresentFall::StageOf(copy), 0);
}

// Counted from the drop (frame 0): stages 2, 3, 4 at frames 4, 8, 12, landed at 16, the miss
// at 20 and nothing after.
TEST(PresentFall, AWholeFallFromDropToMiss)
{
    // Each stage change halves the way left to the landing point: x goes 400, 390, 385, 382.5 and
    // y 300, 220, 180, 160. Landing then sets the point itself.
    PresentFall::Present p{1, 400, 300, 2, 0};
    const std::int32_t landX = 380, landY = 140;
    struct Expect {
        std::int32_t frame;
        Event event;
        std::int32_t stage;
        float x, y;
    };
    const Expect expected[] = {{4, Event::Stage, 2, 390, 220},  {8, Event::Stage, 3, 385, 180},
                               {12, Event::Stage, 4, 382.5f, 160}, {16, Event::Landed, 5, 380, 140},
                               {20, Event::Missed, 5, 380, 140}};
    std::size_t next = 0;
    int misses = 0;
    for (std::int32_t frame = 1; frame <= 40; ++frame) {
        const Event e = PresentFall::Advance(p, landX, landY);
        if (e == Event::Missed)
            ++misses;
        if (next < std::size(expected) && frame == expected[next].frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(e, expected[next].event);
            EXPECT_EQ(p.stage, expected[next].stage);
            EXPECT_FLOAT_EQ(p.x, expected[next].x);
            EXPECT_FLOAT_EQ(p.y, expected[next].y);
            ++next;
        } else {
            EXPECT_EQ(e, Event::None) << frame;
        }
    }
    EXPECT_EQ(next, std::size(expected));
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(p.group, 0);
}

TEST(PresentFall, AnUnknownPictureNeverMoves)
{
    // With stage 0 nothing may happen; twelve frames cover three of the four-frame steps at which
    // stage 1 would move on.
    PresentFall::Present p{0, 10, 10, 2, 0};
    for (int frame = 0; frame < 12; ++frame)
        EXPECT_EQ(PresentFall::Advance(p, 0, 0), Event::None);
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_EQ(p.group, 2);
}

TEST(PresentFall, LeavesTheMapWhenItsTopReachesTheViewsBottom)
{
    EXPECT_FALSE(PresentFall::BelowView(999.5f, 400, 600));
    // The view ends at 400 + 600 = 1000, and reaching that edge already counts as below.
    EXPECT_TRUE(PresentFall::BelowView(1000, 400, 600));
    EXPECT_TRUE(PresentFall::BelowView(1200, 400, 600));
}
