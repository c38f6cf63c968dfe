#include "game/DropRequest.h"

#include <gtest/gtest.h>

namespace {

// A ring of 80 × 60 at (300, 900) on a view scrolled to 400: on screen from (300, 500).
const DropRequest::Ring kRing{300, 900, 80, 60};
constexpr float kScroll = 400;

}  // namespace

TEST(DropRequest, APointerOnTheRingEdgesIncluded)
{
    struct Case {
        std::int32_t mx, my;
        bool on;
    };
    const Case cases[] = {{300, 500, true},  {380, 560, true},  {340, 530, true}, {299, 530, false},
                          {381, 530, false}, {340, 499, false}, {340, 561, false}};
    for (const Case c : cases)
        EXPECT_EQ(DropRequest::PointerOnRing(c.mx, c.my, kRing, kScroll), c.on) << c.mx << "," << c.my;
}

TEST(DropRequest, OneDropPerPress)
{
    struct Case {
        const char* name;
        bool isMouseDown, space, button, onRing;
        bool asked;
    };
    const Case cases[] = {
        {"space", false, true, false, false, true},
        {"space right after a drop", true, true, false, false, false},
        {"click on the ring", false, false, true, true, true},
        {"click outside", false, false, true, false, false},
        {"button held after a drop", true, false, true, true, false},
        {"space with the button held outside", false, true, true, false, true},
        {"nothing", false, false, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropRequest::Asked(c.isMouseDown, c.space, c.button, c.onRing), c.asked) << c.name;
}

TEST(DropRequest, StartAndLanding)
{
    EXPECT_EQ(DropRequest::Start(350, 910, 100, 41), QPoint(400, 930));
    // Space: centred across the ring, its centre 15 pixels below the ring's top edge.
    EXPECT_EQ(DropRequest::Landing(false, 0, 0, kScroll, kRing, 30, 20), QPoint(300 + 40 - 15, 900 - 10 + 15));
    // A click: the pointer is the present's centre, on the map.
    EXPECT_EQ(DropRequest::Landing(true, 340, 530, kScroll, kRing, 30, 20), QPoint(325, 520 + 400));
}
