// The runs a picture's colliders share: read once from the pixels, the same answers as runs of
// their own, read again only for changed pixels, and let go with the last collider.
#include "ColliderShapes.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/PictureRuns.h"
#include "sprites/private_sprite_collider.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A picture with the same pixels that is not the same picture: its pixels are a copy.
PicturePtr Twin(const PicturePtr& picture)
{
    return std::make_shared<Picture>(picture->Image().copy());
}

struct Pose {
    float x, y, angle;
};

// The answers of a against b with b at each pose and a at (40, 30), unturned and turned.
std::vector<bool> Answers(private_sprite_collider& a, private_sprite_collider& b)
{
    std::vector<bool> answers;
    for (float angle : {0.0f, 0.4f}) {
        for (int dy = -72; dy <= 72; dy += 4) {
            for (int dx = -96; dx <= 96; dx += 4) {
                a.Update(40, 30, 0);
                b.Update(40.0f + float(dx) + 0.5f * float(dx % 8 == 0), 30.0f + float(dy), angle);
                answers.push_back(a.CollidingWith(b));
                answers.push_back(b.CollidingWith(a));
            }
        }
    }
    return answers;
}

}  // namespace

TEST(PictureRuns, TwoCollidersOfOnePictureShareOneReadingAndAnswerAsBefore)
{
    const PicturePtr blob = ColliderShapes::HoledBlob();
    private_sprite_collider a(blob, 255);
    private_sprite_collider b(blob, 255);
    const std::uint64_t before = PictureRuns::Readings();
    const std::vector<bool> shared = Answers(a, b);
    ASSERT_NE(a.SharedRows(), nullptr);
    EXPECT_EQ(a.SharedRows(), b.SharedRows()) << "one run set for both rows";
    // A turned third one asks A: A's columns cross its rows.
    private_sprite_collider e(blob, 255);
    e.Update(40, 30, 0.4f);
    e.CollidingWith(a);
    ASSERT_NE(a.SharedColumns(), nullptr);
    EXPECT_EQ(a.SharedColumns(), b.SharedColumns()) << "one run set for both columns";
    EXPECT_EQ(e.SharedRows(), a.SharedRows());
    EXPECT_EQ(PictureRuns::Readings() - before, 2u) << "the rows and the columns, each read once";

    // Colliders with runs of their own (pictures with the same pixels) answer the same.
    private_sprite_collider c(Twin(blob), 255);
    private_sprite_collider d(Twin(blob), 255);
    EXPECT_EQ(Answers(c, d), shared);
    EXPECT_NE(c.SharedRows(), a.SharedRows());
    EXPECT_NE(c.SharedRows(), d.SharedRows());
    EXPECT_GT(std::count(shared.begin(), shared.end(), true), 100);
    EXPECT_GT(std::count(shared.begin(), shared.end(), false), 100);
}

TEST(PictureRuns, ThresholdsAndSourcesKeepRunsOfTheirOwn)
{
    const PicturePtr disc = ColliderShapes::Disc64();
    disc->SetMask(disc->Image().copy());
    private_sprite_collider image(disc, 255);
    private_sprite_collider opaque(disc, 256);
    private_sprite_collider mask(disc, 127, private_sprite_collider::PixelSource::Mask);
    private_sprite_collider probe(disc, 255);
    for (private_sprite_collider* c : {&image, &opaque, &mask}) {
        c->Update(0, 0, 0);
        probe.Update(1, 1, 0);
        c->CollidingWith(probe);
    }
    EXPECT_EQ(image.SharedRows(), probe.SharedRows());
    EXPECT_NE(opaque.SharedRows(), image.SharedRows());
    EXPECT_NE(mask.SharedRows(), image.SharedRows());
    EXPECT_EQ(opaque.SharedRows()->Runs().size(), 64u) << "every pixel solid: one run a row";
}

TEST(PictureRuns, PixelsDrawnIntoAreReadAgainForANewCollider)
{
    auto pic = Picture::Create(20, 20);
    pic->Image().fill(Qt::white);
    {
        QPainter painter(&pic->Image());
        painter.fillRect(0, 0, 10, 20, Qt::black);
    }
    private_sprite_collider early(pic, 255);
    private_sprite_collider probe(Picture::Create(4, 4), 256);
    early.Update(0, 0, 0);
    probe.Update(14, 8, 0);
    EXPECT_FALSE(early.CollidingWith(probe)) << "the right half is white";

    {
        QPainter painter(&pic->Image());
        painter.fillRect(10, 0, 10, 20, Qt::black);
    }
    private_sprite_collider late(pic, 255);
    late.Update(0, 0, 0);
    EXPECT_TRUE(late.CollidingWith(probe)) << "a new collider sees the new pixels";
    EXPECT_NE(late.SharedRows(), early.SharedRows());
    early.Update(0, 0, 0);
    EXPECT_FALSE(early.CollidingWith(probe)) << "a collider keeps the runs it read first";
}

TEST(PictureRuns, AChangeOfLookBackAndForthReadsNoPixelsAgain)
{
    // As the sleigh blinks: the sprite swaps between two pictures, each swap a new collider.
    const PicturePtr looks[] = {ColliderShapes::Disc64(), ColliderShapes::HoledBlob()};
    LumoGLSprite sprite;
    LumoGLSprite other;
    other.SetImage(ColliderShapes::Disc64());
    other.Collider()->Update(30, 20, 0);
    std::uint64_t afterFirstSwaps = 0;
    for (int frame = 0; frame < 40; ++frame) {
        sprite.SetImage(looks[frame % 2]);
        sprite.Collider()->Update(float(frame % 7), 10, 0);
        EXPECT_TRUE(sprite.Collider()->CollidingWith(*other.Collider())) << "frame " << frame;
        if (frame == 1)
            afterFirstSwaps = PictureRuns::Readings();
    }
    EXPECT_EQ(PictureRuns::Readings(), afterFirstSwaps) << "no pixels read after both looks were seen once";
}

TEST(PictureRuns, RunsGoWithTheirPicture)
{
    std::weak_ptr<const PictureRuns> kept;
    std::weak_ptr<const PictureRuns> drawnOver;
    const PicturePtr lasting = ColliderShapes::Disc64();
    {
        const PicturePtr disc = ColliderShapes::Disc64();
        private_sprite_collider a(disc, 255);
        private_sprite_collider b(lasting, 255);
        a.Update(0, 0, 0);
        b.Update(3, 3, 0);
        ASSERT_TRUE(a.CollidingWith(b));
        kept = PictureRuns::Of(disc, false, 64, 64, 255, true);
        EXPECT_EQ(kept.lock().get(), a.SharedRows()) << "what a collider finds is what they hold";
        drawnOver = PictureRuns::Of(lasting, false, 64, 64, 255, true);
        lasting->Image().fill(Qt::black);
    }
    // Other pictures come and go, as a game's do, and the table is looked over on the way.
    for (int i = 0; i < 300; ++i) {
        private_sprite_collider a(Picture::Create(3, 3), 256);
        private_sprite_collider b(Picture::Create(3, 3), 256);
        a.Update(0, 0, 0);
        b.Update(1, 1, 0);
        ASSERT_TRUE(a.CollidingWith(b));
    }
    EXPECT_TRUE(kept.expired()) << "the picture and its colliders are gone";
    EXPECT_TRUE(drawnOver.expired()) << "the picture lives on, but shows other pixels";
}
