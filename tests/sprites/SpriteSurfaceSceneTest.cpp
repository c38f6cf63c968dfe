// Frames of large, changing scenes checked against the surface's rules worked out here from
// the list itself: every touching pair of the collision pass in its order (pairs made from the
// listed groups, each tested pixel by pixel), the stable re-sort by priority with detached
// sprites dropped, and the frame step of sprites with frame work of their own. Scenes mix plain
// sprites with such sprites, attach and detach between frames, change priorities and groups,
// and move sprites during the pass.
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/PlatformServices.h"
#include "platform/Random.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/SpriteFrame.h"
#include "support/ChangeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using SpritePtr = std::shared_ptr<LumoGLSprite>;
using Pair = std::pair<LumoGLSprite*, LumoGLSprite*>;

// A sprite with frame work of its own: it notes its turn and the elapsed time it was given.
class SteppedSprite : public LumoGLSprite {
public:
    std::function<void(SteppedSprite&, double)> onStep;

protected:
    void NextFrame(double elapsed) override
    {
        if (onStep)
            onStep(*this, elapsed);
    }
};

class SceneSurface : public LumoGLSpriteSurface {
public:
    std::vector<Pair> pairs;
    // Runs after each pair is noted, with the pair.
    std::function<void(LumoGLSprite&, LumoGLSprite&)> onCollision;

protected:
    void Collision(const SpritePtr& first, const SpritePtr& second) override
    {
        pairs.emplace_back(first.get(), second.get());
        if (onCollision)
            onCollision(*first, *second);
    }
};

PicturePtr Square(int size)
{
    auto pic = Picture::Create(size, size);
    pic->Image().fill(QColor(0, 0, 0));
    return pic;
}

// A ring: solid outside, see-through inside, so boxes may overlap without pixels touching.
PicturePtr Ring(int size)
{
    auto pic = Picture::Create(size, size);
    pic->Image().fill(QColor(255, 255, 255));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x < 3 || y < 3 || x >= size - 3 || y >= size - 3)
                pic->Image().setPixel(x, y, qRgb(0, 0, 0));
    return pic;
}

// The pass as the rules give it, from the list as it stands before the frame.
std::vector<Pair> ExpectedPairs(LumoGLSpriteSurface& surface,
                                const std::function<void(LumoGLSprite&, LumoGLSprite&)>& onCollision = {})
{
    const auto& listed = surface.Sprites();
    std::vector<std::int32_t> groups;
    for (const SpritePtr& sprite : listed)
        groups.push_back(sprite->Surface() == &surface ? sprite->Group() : 0);
    std::vector<Pair> pairs;
    for (const auto& [s, t] : SpriteFrame::CollisionPairs(groups))
        if (listed[s]->CollidingWith(*listed[t])) {
            pairs.emplace_back(listed[s].get(), listed[t].get());
            if (onCollision)
                onCollision(*listed[s], *listed[t]);
        }
    return pairs;
}

// The list as the re-sort leaves it: attached sprites, stable by priority.
std::vector<LumoGLSprite*> ExpectedOrder(LumoGLSpriteSurface& surface)
{
    std::vector<LumoGLSprite*> order;
    for (const SpritePtr& sprite : surface.Sprites())
        if (sprite->Surface() == &surface)
            order.push_back(sprite.get());
    std::stable_sort(order.begin(), order.end(),
                     [](LumoGLSprite* a, LumoGLSprite* b) { return a->Priority() < b->Priority(); });
    return order;
}

std::vector<LumoGLSprite*> Order(const LumoGLSpriteSurface& surface)
{
    std::vector<LumoGLSprite*> order;
    for (const SpritePtr& sprite : surface.Sprites())
        order.push_back(sprite.get());
    return order;
}

class SpriteSceneTest : public ::testing::Test {
protected:
    SpriteSceneTest() { ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; }); }
    ~SpriteSceneTest() override
    {
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
    }

    // A sprite of a random look, group, priority and place in a field of width × height; one in
    // five steps on its own.
    SpritePtr RandomSprite(Random& random, int width, int height)
    {
        SpritePtr sprite = random.InRange(0, 4) == 0 ? std::make_shared<SteppedSprite>() : std::make_shared<LumoGLSprite>();
        sprite->SetImage(random.InRange(0, 2) == 0 ? ring : (random.InRange(0, 1) ? small : large));
        sprite->SetX(float(random.InRange(-50, width)));
        sprite->SetY(float(random.InRange(-50, height)));
        sprite->SetGroup(random.InRange(-3, 4));
        sprite->SetPriority(random.InRange(0, 5));
        sprite->Centered = random.InRange(0, 3) == 0;
        if (random.InRange(0, 5) == 0)
            sprite->SetOrientation(float(random.InRange(1, 6)) / 4.0f);
        return sprite;
    }

    // Between frames: new sprites, detached ones (some attached again), new priorities, groups
    // and places.
    void Shuffle(Random& random, int width, int height)
    {
        const int changes = random.InRange(0, 12);
        for (int c = 0; c < changes; ++c) {
            const auto& listed = surface.Sprites();
            LumoGLSprite& some = *listed[std::size_t(random.InRange(0, std::int32_t(listed.size()) - 1))];
            switch (random.InRange(0, 6)) {
            case 0:
                surface.Attach(RandomSprite(random, width, height));
                break;
            case 1:
                some.Close();
                break;
            case 2:
                some.Close();
                surface.Attach(some.shared_from_this());
                break;
            case 3:
                some.SetPriority(random.InRange(0, 5));
                break;
            case 4:
                some.SetGroup(random.InRange(-3, 4));
                break;
            default:
                some.SetX(some.X() + float(random.InRange(-40, 40)));
                some.SetY(some.Y() + float(random.InRange(-40, 40)));
                break;
            }
        }
    }

    // Frames with changes between them, each checked against the rules.
    void PlayChangingFrames(Random& random, int frames, int width, int height)
    {
        for (int frame = 0; frame < frames; ++frame) {
            Shuffle(random, width, height);
            const std::vector<Pair> expected = ExpectedPairs(surface);
            const std::vector<LumoGLSprite*> order = ExpectedOrder(surface);
            surface.pairs.clear();
            surface.Update();
            ASSERT_EQ(surface.pairs, expected) << "frame " << frame;
            ASSERT_EQ(Order(surface), order) << "frame " << frame;
        }
    }

    void Build(Random& random, int count, int width, int height)
    {
        for (int i = 0; i < count; ++i)
            surface.Attach(RandomSprite(random, width, height));
    }

    ManualClock clock;
    SceneSurface surface;
    PicturePtr small = Square(12);
    PicturePtr large = Square(40);
    PicturePtr ring = Ring(30);
};

TEST_F(SpriteSceneTest, EveryFrameOfChangingScenesFollowsTheRules)
{
    struct Case {
        int seed;
        int sprites;
        int width;
        int height;
    };
    // Crowded, spread over a tall field, and spread with coordinates in the negative.
    for (const Case& c : {Case{1, 120, 300, 300}, Case{2, 600, 800, 20000}, Case{3, 300, 4000, 4000}}) {
        SCOPED_TRACE(c.seed);
        Random random(c.seed);
        Build(random, c.sprites, c.width, c.height);
        PlayChangingFrames(random, 40, c.width, c.height);
        surface.Clear();
        surface.Update();
        ASSERT_EQ(surface.SpriteCount(), 0);
    }
}

TEST_F(SpriteSceneTest, SpritesMovedDuringThePassAreTestedWhereTheyStand)
{
    Random random(9);
    Build(random, 200, 400, 400);
    surface.Update();
    // Each touching pair sends its second sprite 60 pixels on, into other sprites or away
    // (round to the left edge past the right one).
    const auto push = [](LumoGLSprite&, LumoGLSprite& second) {
        const float x = second.X() + 60;
        second.SetX(x > 400 ? x - 430 : x);
    };
    for (int frame = 0; frame < 10; ++frame) {
        std::vector<std::pair<float, float>> places;
        for (const SpritePtr& sprite : surface.Sprites())
            places.emplace_back(sprite->X(), sprite->Y());
        const std::vector<Pair> expected = ExpectedPairs(surface, push);
        ASSERT_FALSE(expected.empty());
        for (std::size_t i = 0; i < places.size(); ++i) {
            surface.Sprites()[i]->SetX(places[i].first);
            surface.Sprites()[i]->SetY(places[i].second);
        }
        surface.pairs.clear();
        surface.onCollision = push;
        surface.Update();
        surface.onCollision = {};
        ASSERT_EQ(surface.pairs, expected) << "frame " << frame;
    }
}

TEST_F(SpriteSceneTest, DetachingDuringThePassKeepsTheBucketsOfItsStart)
{
    Random random(5);
    Build(random, 150, 300, 300);
    surface.Update();
    const auto close = [](LumoGLSprite& first, LumoGLSprite& second) {
        first.Close();
        second.SetGroup(0);
    };
    const std::vector<Pair> expected = [&] {
        // Worked out on the same scene: closing and regrouping wait until the pass is over.
        std::vector<std::pair<LumoGLSprite*, std::int32_t>> groups;
        std::vector<LumoGLSprite*> attached;
        for (const SpritePtr& sprite : surface.Sprites()) {
            groups.emplace_back(sprite.get(), sprite->Group());
            attached.push_back(sprite.get());
        }
        std::vector<Pair> pairs = ExpectedPairs(surface, close);
        for (auto& [sprite, group] : groups)
            sprite->SetGroup(group);
        for (LumoGLSprite* sprite : attached)
            if (!sprite->Surface())
                surface.Attach(sprite->shared_from_this());
        return pairs;
    }();
    ASSERT_GT(expected.size(), 3u);
    surface.pairs.clear();
    surface.onCollision = close;
    surface.Update();
    EXPECT_EQ(surface.pairs, expected);
}

TEST_F(SpriteSceneTest, SpritesWithFrameWorkStepInListOrderOnTheFramesReading)
{
    std::vector<SteppedSprite*> steps;
    std::vector<double> elapsed;
    std::vector<std::shared_ptr<SteppedSprite>> stepped;
    for (int i = 0; i < 6; ++i) {
        auto sprite = std::make_shared<SteppedSprite>();
        sprite->SetPriority(5 - i);
        sprite->onStep = [&](SteppedSprite& s, double e) {
            steps.push_back(&s);
            elapsed.push_back(e);
        };
        surface.Attach(sprite);
        stepped.push_back(sprite);
        // Plain sprites between them are not stepped.
        surface.NewSprite(small, i * 5, 0)->SetPriority(i);
    }
    surface.Update();
    clock.Advance(250000);
    steps.clear();
    elapsed.clear();
    // One detaches the next in the list: that one is not stepped this frame.
    stepped[4]->onStep = [&](SteppedSprite& s, double e) {
        steps.push_back(&s);
        elapsed.push_back(e);
        stepped[3]->Close();
    };
    surface.Update();
    const std::vector<SteppedSprite*> inOrder = {stepped[5].get(), stepped[4].get(), stepped[2].get(),
                                                 stepped[1].get(), stepped[0].get()};
    EXPECT_EQ(steps, inOrder);
    for (double e : elapsed)
        EXPECT_DOUBLE_EQ(e, 0.25);
}

}  // namespace

namespace {

TEST_F(SpriteSceneTest, AFrameRunFromInsideThePassWalksTheListAndTheNextFramesFollowTheRules)
{
    Random random(21);
    Build(random, 200, 300, 300);
    surface.Update();
    // The first touching pair closes a few sprites, attaches one and runs a whole frame.
    int nested = 0;
    std::vector<Pair> nestedPairs;
    std::vector<Pair> expectedNested;
    surface.onCollision = [&](LumoGLSprite&, LumoGLSprite&) {
        if (nested++ > 0)
            return;
        for (int i = 0; i < 5; ++i)
            surface.Sprites()[std::size_t(i * 7)]->Close();
        surface.Attach(RandomSprite(random, 300, 300));
        expectedNested = ExpectedPairs(surface);
        const std::size_t before = surface.pairs.size();
        const std::vector<LumoGLSprite*> order = ExpectedOrder(surface);
        surface.Update();
        nestedPairs.assign(surface.pairs.begin() + std::ptrdiff_t(before), surface.pairs.end());
        EXPECT_EQ(Order(surface), order) << "the nested frame re-sorts the list";
    };
    surface.Update();
    surface.onCollision = {};
    ASSERT_GT(nested, 1);
    EXPECT_EQ(nestedPairs, expectedNested);
    EXPECT_EQ(Order(surface), ExpectedOrder(surface));
    PlayChangingFrames(random, 10, 300, 300);
}

}  // namespace
