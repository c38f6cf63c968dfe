// The sprite index's answers against a scan of the whole list: the sprites to draw over a
// rectangle, the pairs the collision pass hands over and the order of the re-sort, while
// sprites move within their band, across band edges, off the map, far beyond every other
// sprite and beyond any finite coordinate, change groups, priorities and pictures, leave and
// come back, and stray to another surface.
#include "platform/Random.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteSurfaceIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using SpritePtr = std::shared_ptr<LumoGLSprite>;
using Pair = std::pair<LumoGLSprite*, LumoGLSprite*>;

// A sprite with frame work of its own: drawn wherever it is.
class SteppingSprite : public LumoGLSprite {
protected:
    void NextFrame(double) override {}
};

PicturePtr Block(int width, int height)
{
    auto pic = Picture::Create(width, height);
    pic->Image().fill(QColor(0, 0, 0));
    return pic;
}

struct Rect {
    double left, top, right, bottom;
};

constexpr double kMapWidth = 800;
constexpr double kMapHeight = 20000;

class SpriteSurfaceIndexTest : public ::testing::Test {
protected:
    // Listed here first, so that this index holds the sprite's own record; then attached.
    SpritePtr Add(SpritePtr sprite)
    {
        if (index.List(sprite.get()))
            list.push_back(sprite);
        surface.Attach(sprite);
        index.Changed(sprite.get());
        return sprite;
    }

    SpritePtr NewSprite(Random& random)
    {
        SpritePtr sprite =
            random.InRange(0, 9) == 0 ? std::make_shared<SteppingSprite>() : std::make_shared<LumoGLSprite>();
        sprite->SetImage(pictures[std::size_t(random.InRange(0, std::int32_t(pictures.size()) - 1))]);
        sprite->SetX(float(random.InRange(-100, std::int32_t(kMapWidth))));
        sprite->SetY(float(random.InRange(-100, std::int32_t(kMapHeight))));
        sprite->SetGroup(random.InRange(-2, 3));
        sprite->SetPriority(random.InRange(0, 4));
        sprite->Centered = random.InRange(0, 2) == 0;
        return Add(sprite);
    }

    void MoveTo(LumoGLSprite& sprite, double x, double y)
    {
        sprite.SetX(float(x));
        sprite.SetY(float(y));
        index.Changed(&sprite);
    }

    // One change of a random kind to a random listed sprite.
    void Change(Random& random)
    {
        LumoGLSprite& some = *list[std::size_t(random.InRange(0, std::int32_t(list.size()) - 1))];
        // The index files sprites in bands of this many rows.
        const double band = 256;
        switch (random.InRange(0, 11)) {
        case 0:  // a step
            MoveTo(some, some.X() + random.InRange(-40, 40), some.Y() + random.InRange(-40, 40));
            break;
        case 1:  // onto a band's edge, or just either side of it
            MoveTo(some, some.X(), band * random.InRange(-3, std::int32_t(kMapHeight / band)) + random.InRange(-1, 1));
            break;
        case 2:  // off the map, above or below
            MoveTo(some, random.InRange(-2000, 2000), random.InRange(0, 1) ? -random.InRange(100, 50000)
                                                                           : kMapHeight + random.InRange(0, 50000));
            break;
        case 3:  // so far that no band of the grid reaches it
            MoveTo(some, some.X(), (random.InRange(0, 1) ? 1 : -1) * double(random.InRange(20, 90)) * 1e6);
            break;
        case 4:  // beyond any finite coordinate the grid takes, or no number at all
            MoveTo(some, some.X(),
                   random.InRange(0, 1) ? 3e12 : double(std::numeric_limits<float>::quiet_NaN()));
            break;
        case 5:
            some.SetGroup(random.InRange(-2, 3));
            index.Changed(&some);
            break;
        case 6:
            some.SetPriority(random.InRange(0, 4));
            index.PriorityChanged(&some);
            break;
        case 7:  // a larger or smaller picture reaches further or less far
            some.SetImage(pictures[std::size_t(random.InRange(0, std::int32_t(pictures.size()) - 1))]);
            index.Changed(&some);
            break;
        case 8:
            some.Close();
            index.Changed(&some);
            break;
        case 9:  // detached and attached again before the next re-sort
            some.Close();
            index.Changed(&some);
            Add(some.shared_from_this());
            break;
        case 10:
            some.SetSurface(&other);
            index.Changed(&some);
            break;
        default:
            NewSprite(random);
            break;
        }
    }

    bool Attached(const LumoGLSprite& sprite) const { return const_cast<LumoGLSprite&>(sprite).Surface() == &surface; }

    // The scan: attached plain sprites whose reach meets the rectangle, every attached sprite
    // with drawing of its own and every sprite attached elsewhere, in list order.
    std::vector<LumoGLSprite*> ScannedOver(const Rect& r) const
    {
        std::vector<LumoGLSprite*> drawn;
        for (const SpritePtr& sprite : list) {
            LumoGLSprite* s = sprite.get();
            if (!s->Surface())
                continue;
            if (!Attached(*s) || typeid(*s) != typeid(LumoGLSprite)) {
                drawn.push_back(s);
                continue;
            }
            const SpriteSurfaceIndex::Reach reach = SpriteSurfaceIndex::ReachOf(*s);
            if (!reach.finite || (reach.x + reach.half >= r.left && reach.x - reach.half <= r.right &&
                                  reach.y + reach.half >= r.top && reach.y - reach.half <= r.bottom))
                drawn.push_back(s);
        }
        return drawn;
    }

    // The scan of the pass: the pairs of the pass's order whose reaches meet.
    std::vector<Pair> ScannedPairs() const
    {
        std::vector<std::int32_t> groups;
        for (const SpritePtr& sprite : list)
            groups.push_back(Attached(*sprite) ? sprite->Group() : 0);
        std::vector<Pair> pairs;
        for (const auto& [s, t] : SpriteFrame::CollisionPairs(groups))
            if (SpriteSurfaceIndex::ReachOf(*list[s]).Meets(SpriteSurfaceIndex::ReachOf(*list[t])))
                pairs.emplace_back(list[s].get(), list[t].get());
        return pairs;
    }

    std::vector<Pair> HandedPairs()
    {
        std::vector<Pair> pairs;
        index.CollisionPass(index.NextAppendedRank(), [&pairs](LumoGLSprite& s, LumoGLSprite& t) {
            pairs.emplace_back(&s, &t);
            return true;
        });
        return pairs;
    }

    std::vector<LumoGLSprite*> SortedByScan() const
    {
        std::vector<LumoGLSprite*> order;
        for (const SpritePtr& sprite : list)
            if (Attached(*sprite))
                order.push_back(sprite.get());
        std::stable_sort(order.begin(), order.end(),
                         [](LumoGLSprite* a, LumoGLSprite* b) { return a->Priority() < b->Priority(); });
        return order;
    }

    std::vector<LumoGLSprite*> Listed() const
    {
        std::vector<LumoGLSprite*> order;
        for (const SpritePtr& sprite : list)
            order.push_back(sprite.get());
        return order;
    }

    // Views of the map and beyond: at random places, on band edges, the whole map, all of the
    // plane, none of it.
    std::vector<Rect> Views(Random& random) const
    {
        std::vector<Rect> views;
        for (int v = 0; v < 6; ++v) {
            const double top = random.InRange(-3000, std::int32_t(kMapHeight) + 3000);
            views.push_back({double(random.InRange(-200, 200)), top, 800.0 + random.InRange(-200, 200),
                             top + random.InRange(0, 700)});
        }
        views.push_back({0, 255.5, 800, 256.5});
        views.push_back({0, 512, 800, 1024});
        views.push_back({-100, -100, kMapWidth + 100, kMapHeight + 100});
        views.push_back({-1e15, -1e15, 1e15, 1e15});
        views.push_back({0, 100, 800, 50});
        return views;
    }

    void ExpectAnswersOfTheScan(Random& random, const char* when)
    {
        for (const Rect& r : Views(random))
            ASSERT_EQ(index.DrawnOver(r.left, r.top, r.right, r.bottom), ScannedOver(r))
                << when << ": over " << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom;
        ASSERT_EQ(HandedPairs(), ScannedPairs()) << when;
    }

    LumoGLSpriteSurface surface;
    LumoGLSpriteSurface other;
    SpriteSurfaceIndex index{surface};
    std::vector<SpritePtr> list;
    std::vector<PicturePtr> pictures{Block(8, 8), Block(50, 50), Block(40, 120), Block(300, 20)};
};

TEST_F(SpriteSurfaceIndexTest, RandomMovesGetTheAnswersOfAScanOfTheList)
{
    struct Case {
        int seed;
        int sprites;
        int rounds;
        int changes;
    };
    // Many changes against the list's length re-sort it whole; a few, in place.
    const Case cases[] = {{1, 300, 60, 20}, {2, 1000, 20, 150}, {3, 60, 120, 4},
                          {4, 500, 15, 600}, {5, 1200, 20, 4}, {6, 1200, 12, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        list.clear();
        Random random(c.seed);
        for (int i = 0; i < c.sprites; ++i)
            NewSprite(random);
        index.Resort(list);
        for (int round = 0; round < c.rounds; ++round) {
            for (int i = 0; i < c.changes; ++i)
                Change(random);
            ExpectAnswersOfTheScan(random, "before the re-sort");
            const std::vector<LumoGLSprite*> order = SortedByScan();
            index.Resort(list);
            ASSERT_EQ(Listed(), order) << "round " << round;
            ExpectAnswersOfTheScan(random, "after the re-sort");
        }
        // The next case starts from an empty list.
        for (const SpritePtr& sprite : list) {
            sprite->Close();
            index.Changed(sprite.get());
        }
        index.Resort(list);
        ASSERT_TRUE(list.empty());
    }
}

TEST_F(SpriteSurfaceIndexTest, ASpriteWalkedAcrossBandsAndOutOfReachIsFoundWhereItStands)
{
    Random random(9);
    for (int i = 0; i < 200; ++i)
        NewSprite(random);
    index.Resort(list);
    LumoGLSprite& walker = *Add(std::make_shared<LumoGLSprite>());
    walker.SetImage(pictures[1]);
    walker.SetGroup(-1);
    index.Changed(&walker);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double places[] = {255,   256,   257,    511.9, 512,    -0.5,  -256, -257,   kMapHeight + 900, 1e7,
                             3e7,   -3e7,  2e12,   -2e12, nan,    300,   3e7,  -3e7,   0,                256 * 40.0,
                             1e300, 255.5, 1e6,    -1e6,  20000,  1e-3};
    for (const double y : places) {
        SCOPED_TRACE(y);
        MoveTo(walker, 400, y);
        ExpectAnswersOfTheScan(random, "moved");
        index.Resort(list);
        ExpectAnswersOfTheScan(random, "re-sorted");
    }
}

}  // namespace
