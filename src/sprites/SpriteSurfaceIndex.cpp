#include "sprites/SpriteSurfaceIndex.h"

#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/private_sprite_collider.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Beyond this a coordinate is no band's: such sprites are kept apart and met by everything.
constexpr double kLargestBandedCoordinate = 1e12;

using RankedSprite = std::pair<SpriteSurfaceIndex::Rank, LumoGLSprite*>;
using RankedPair = std::pair<std::pair<SpriteSurfaceIndex::Rank, SpriteSurfaceIndex::Rank>,
                             std::pair<LumoGLSprite*, LumoGLSprite*>>;

}  // namespace

bool SpriteSurfaceIndex::Reach::Meets(const Reach& other) const
{
    if (!finite || !other.finite)
        return true;
    const double reach = half + other.half;
    return std::abs(x - other.x) <= reach && std::abs(y - other.y) <= reach;
}

SpriteSurfaceIndex::Reach SpriteSurfaceIndex::ReachOf(const LumoGLSprite& sprite)
{
    // Centred or not, turned any way, the picture and the collider stay within twice their
    // sides of the sprite's position; a few pixels more cover the rounding of the pose.
    double width = std::max(sprite.private_width, sprite.private_collider_width);
    double height = std::max(sprite.private_height, sprite.private_collider_height);
    if (const private_sprite_collider* collider = sprite.private_collider.get()) {
        width = std::max(width, double(collider->Width()));
        height = std::max(height, double(collider->Height()));
    } else if (const Picture* planned = sprite.private_collider_picture.get();
               planned && planned != sprite.private_image.get()) {
        // A collider not built yet will be as large as its picture (the sprite's own picture's
        // size is counted already).
        width = std::max(width, double(float(planned->Width())));
        height = std::max(height, double(float(planned->Height())));
    }
    Reach reach{double(sprite.private_x), double(sprite.private_y), 2 * (width + height) + 4, true};
    reach.finite = std::isfinite(reach.x) && std::isfinite(reach.y) && std::isfinite(reach.half) &&
                   std::abs(reach.x) < kLargestBandedCoordinate && std::abs(reach.y) < kLargestBandedCoordinate &&
                   reach.half < kLargestBandedCoordinate;
    return reach;
}

SpriteSurfaceIndex::SpriteSurfaceIndex(const LumoGLSpriteSurface& surface) : surface_(surface) {}

SpriteSurfaceIndex::~SpriteSurfaceIndex()
{
    // The listed sprites outlive the index (the list goes after it): none keeps pointing here.
    for (Entry& entry : records_)
        if (entry.sprite && entry.sprite->private_home_index == this) {
            entry.sprite->private_home_index = nullptr;
            entry.sprite->private_home_entry = nullptr;
        }
}

SpriteSurfaceIndex::Entry* SpriteSurfaceIndex::Find(const LumoGLSprite* sprite) const
{
    if (sprite->private_home_index == this)
        return static_cast<Entry*>(sprite->private_home_entry);
    if (second_records_.empty())
        return nullptr;
    const auto found = second_records_.find(sprite);
    return found == second_records_.end() ? nullptr : found->second;
}

SpriteSurfaceIndex::Entry& SpriteSurfaceIndex::Make(LumoGLSprite* sprite)
{
    Entry* entry = nullptr;
    if (free_records_.empty()) {
        entry = &records_.emplace_back();
    } else {
        entry = free_records_.back();
        free_records_.pop_back();
        *entry = Entry{};
    }
    entry->sprite = sprite;
    if (!sprite->private_home_index) {
        sprite->private_home_index = this;
        sprite->private_home_entry = entry;
    } else {
        second_records_.emplace(sprite, entry);
    }
    return *entry;
}

void SpriteSurfaceIndex::Erase(Entry& entry)
{
    LumoGLSprite* sprite = entry.sprite;
    // Out of every structure first.
    RemoveFromGrid(entry);
    if (entry.bucket != 0)
        buckets_[entry.bucket].erase(entry.rank);
    if (entry.framed && entry.attached)
        framed_.erase(entry.rank);
    if (entry.stray)
        strays_.erase(sprite);
    if (!deferred_.empty())
        deferred_.erase(sprite);
    if (sprite->private_home_index == this) {
        sprite->private_home_index = nullptr;
        sprite->private_home_entry = nullptr;
    } else {
        second_records_.erase(sprite);
    }
    entry.sprite = nullptr;
    free_records_.push_back(&entry);
}

std::int64_t SpriteSurfaceIndex::BandOf(double y)
{
    // Bounded, so that the edges of a query far beyond every band still convert and subtract.
    // The band height is a power of two: the product is exact, and rounding down is done here
    // rather than by a call (moved sprites are banded at every step).
    constexpr double kBound = 1e15;
    const double scaled = y * (1.0 / kBandHeight);
    if (std::isnan(scaled))
        return 0;
    if (scaled <= -kBound)
        return std::int64_t(-kBound);
    if (scaled >= kBound)
        return std::int64_t(kBound);
    const auto whole = std::int64_t(scaled);
    return double(whole) > scaled ? whole - 1 : whole;
}

std::vector<SpriteSurfaceIndex::GridItem>& SpriteSurfaceIndex::ItemsOf(std::int64_t band)
{
    return band == kNoBand ? wild_ : bands_[std::size_t(band - first_band_)];
}

const std::vector<SpriteSurfaceIndex::GridItem>& SpriteSurfaceIndex::ItemsOf(std::int64_t band) const
{
    return band == kNoBand ? wild_ : bands_[std::size_t(band - first_band_)];
}

std::int64_t SpriteSurfaceIndex::HoldingBand(const Reach& reach)
{
    if (!reach.finite)
        return kNoBand;
    const std::int64_t band = BandOf(reach.y);
    if (bands_.empty()) {
        first_band_ = band;
        bands_.resize(1);
        return band;
    }
    const auto size = std::int64_t(bands_.size());
    if (band >= first_band_ + size) {
        if (band - first_band_ >= kMostBands)
            return kNoBand;
        bands_.resize(std::size_t(band - first_band_ + 1));
    } else if (band < first_band_) {
        const std::int64_t span = first_band_ + size - band;
        if (span > kMostBands)
            return kNoBand;
        // Room to spare at the front too, so that sprites moving up stretch it seldom.
        const std::int64_t grow = std::min(std::max(first_band_ - band, size), kMostBands - size);
        bands_.insert(bands_.begin(), std::size_t(grow), {});
        first_band_ -= grow;
    }
    return band;
}

bool SpriteSurfaceIndex::List(LumoGLSprite* sprite)
{
    if (Find(sprite))
        return false;
    Entry& entry = Make(sprite);
    entry.rank = {next_appended_++, 0, 0};
    // A sprite of the plain type does nothing in its frame step and draws only its picture.
    entry.framed = typeid(*sprite) != typeid(LumoGLSprite);
    AddMover(sprite, entry);
    return true;
}

void SpriteSurfaceIndex::AddMover(LumoGLSprite* sprite, Entry& entry)
{
    if (entry.moving)
        return;
    entry.moving = true;
    movers_.push_back(sprite);
}

SpriteSurfaceIndex::Rank SpriteSurfaceIndex::RankOf(const LumoGLSprite* sprite) const
{
    const Entry* entry = Find(sprite);
    return entry ? entry->rank : Rank{};
}

void SpriteSurfaceIndex::Changed(LumoGLSprite* sprite)
{
    Entry* found = Find(sprite);
    if (!found)
        return;
    Entry& entry = *found;
    if (sprite->private_surface != &surface_)
        AddMover(sprite, entry);
    if (!in_pass_) {
        Synchronise(sprite, entry);
        return;
    }
    // The pass's buckets stay as they were; a sprite of the pass that moved makes the rest of
    // the pass test every pair.
    deferred_.insert(sprite);
    if (entry.inGrid && entry.bucket != 0) {
        if (!(ItemsOf(entry.band)[entry.slot].reach == ReachOf(*sprite)))
            disturbed_ = true;
    }
}

void SpriteSurfaceIndex::PriorityChanged(LumoGLSprite* sprite)
{
    if (Entry* entry = Find(sprite))
        AddMover(sprite, *entry);
}

void SpriteSurfaceIndex::Synchronise(LumoGLSprite* sprite, Entry& entry)
{
    const LumoGLSpriteSurface* on = sprite->private_surface;
    const bool attached = on == &surface_;
    const bool stray = on && !attached;
    if (stray != entry.stray) {
        if (stray)
            strays_.insert(sprite);
        else
            strays_.erase(sprite);
        entry.stray = stray;
    }
    const std::int32_t group = sprite->Group();
    const std::int32_t bucket = !attached || group == 0 ? 0 : std::max(-1, group);
    if (bucket != entry.bucket) {
        if (entry.bucket != 0)
            buckets_[entry.bucket].erase(entry.rank);
        if (bucket != 0)
            buckets_[bucket].emplace(entry.rank, sprite);
        entry.bucket = bucket;
    }
    if (entry.framed && attached != entry.attached) {
        if (attached)
            framed_.emplace(entry.rank, sprite);
        else
            framed_.erase(entry.rank);
    }
    entry.attached = attached;
    if (!attached) {
        RemoveFromGrid(entry);
        return;
    }
    PutInGrid(entry, {sprite, &entry, bucket, entry.framed, ReachOf(*sprite)});
}

void SpriteSurfaceIndex::RemoveFromGrid(Entry& entry)
{
    if (!entry.inGrid)
        return;
    std::vector<GridItem>& items = ItemsOf(entry.band);
    if (entry.slot + 1 != items.size()) {
        items[entry.slot] = items.back();
        items[entry.slot].entry->slot = entry.slot;
    }
    items.pop_back();
    entry.inGrid = false;
}

void SpriteSurfaceIndex::PutInGrid(Entry& entry, const GridItem& item)
{
    if (item.reach.finite)
        max_half_ = std::max(max_half_, item.reach.half);
    // Within its band the item is only brought up to date.
    if (item.reach.finite && entry.inGrid && entry.band != kNoBand && entry.band == BandOf(item.reach.y)) {
        ItemsOf(entry.band)[entry.slot] = item;
        return;
    }
    RemoveFromGrid(entry);
    const std::int64_t band = HoldingBand(item.reach);
    std::vector<GridItem>& items = ItemsOf(band);
    entry.band = band;
    entry.slot = items.size();
    entry.inGrid = true;
    items.push_back(item);
}

void SpriteSurfaceIndex::SetRank(LumoGLSprite* sprite, Entry& entry, const Rank& rank)
{
    if (entry.bucket != 0) {
        auto& members = buckets_[entry.bucket];
        members.erase(entry.rank);
        members.emplace(rank, sprite);
    }
    if (entry.framed && entry.attached) {
        framed_.erase(entry.rank);
        framed_.emplace(rank, sprite);
    }
    entry.rank = rank;
}

std::vector<LumoGLSprite*> SpriteSurfaceIndex::FramedBelow(const Rank& limit) const
{
    std::vector<LumoGLSprite*> sprites;
    for (auto it = framed_.begin(); it != framed_.end() && it->first < limit; ++it)
        sprites.push_back(it->second);
    return sprites;
}

void SpriteSurfaceIndex::ForEachBandItem(double top, double bottom,
                                         const std::function<void(const GridItem&)>& visit) const
{
    const auto size = std::int64_t(bands_.size());
    const std::int64_t first = std::max(BandOf(top) - first_band_, std::int64_t(0));
    const std::int64_t last = std::min(BandOf(bottom) - first_band_, size - 1);
    for (std::int64_t band = first; band <= last; ++band)
        for (const GridItem& item : bands_[std::size_t(band)])
            visit(item);
}

std::vector<RankedSprite> SpriteSurfaceIndex::Near(const Reach& reach, std::int32_t bucket, const Rank& limit,
                                                   const Rank* floor) const
{
    std::vector<RankedSprite> found;
    const auto take = [&](const Rank& rank, LumoGLSprite* sprite) {
        if (rank < limit && (!floor || *floor < rank))
            found.emplace_back(rank, sprite);
    };
    if (!reach.finite) {
        const auto members = buckets_.find(bucket);
        if (members != buckets_.end())
            for (const auto& [rank, sprite] : members->second)
                take(rank, sprite);
        return found;
    }
    const auto visit = [&](const GridItem& item) {
        if (item.bucket == bucket && reach.Meets(item.reach))
            take(item.entry->rank, item.sprite);
    };
    ForEachBandItem(reach.y - reach.half - max_half_, reach.y + reach.half + max_half_, visit);
    for (const GridItem& item : wild_)
        visit(item);
    return found;
}

bool SpriteSurfaceIndex::CollisionPass(const Rank& limit, const std::function<bool(LumoGLSprite&, LumoGLSprite&)>& test)
{
    // Buckets are made in the order of each one's last sprite in the list.
    std::vector<std::pair<Rank, std::int32_t>> made;
    for (const auto& [bucket, members] : buckets_) {
        auto last = members.lower_bound(limit);
        if (last != members.begin())
            made.emplace_back(std::prev(last)->first, bucket);
    }
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return b.first < a.first; });

    in_pass_ = true;
    disturbed_ = false;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } depth(pass_depth_);
    const auto reachOf = [this](LumoGLSprite* sprite) {
        const Entry& entry = *Find(sprite);
        return ItemsOf(entry.band)[entry.slot].reach;
    };
    // One bucket against another (or the shared negative one against itself): the pairs whose
    // reaches meet, in the pass's order, then, once the pass is disturbed, every pair after the
    // last one tested.
    const auto run = [&](std::int32_t laterBucket, std::int32_t earlierBucket, bool self) -> bool {
        const std::map<Rank, LumoGLSprite*>& later = buckets_.at(laterBucket);
        const std::map<Rank, LumoGLSprite*>& earlier = buckets_.at(earlierBucket);
        std::vector<RankedPair> pairs;
        if (self || later.size() <= earlier.size()) {
            for (auto s = later.begin(); s != later.end() && s->first < limit; ++s)
                for (const RankedSprite& t : Near(reachOf(s->second), earlierBucket, limit, self ? &s->first : nullptr))
                    pairs.push_back({{s->first, t.first}, {s->second, t.second}});
        } else {
            for (auto t = earlier.begin(); t != earlier.end() && t->first < limit; ++t)
                for (const RankedSprite& s : Near(reachOf(t->second), laterBucket, limit, nullptr))
                    pairs.push_back({{s.first, t->first}, {s.second, t->second}});
        }
        std::sort(pairs.begin(), pairs.end(), [](const RankedPair& a, const RankedPair& b) { return a.first < b.first; });
        std::size_t i = 0;
        for (; i < pairs.size() && !disturbed_; ++i)
            if (!test(*pairs[i].second.first, *pairs[i].second.second))
                return false;
        if (!disturbed_)
            return true;
        const bool resumed = i > 0;
        const std::pair<Rank, Rank> after = resumed ? pairs[i - 1].first : std::pair<Rank, Rank>{};
        for (auto s = later.begin(); s != later.end() && s->first < limit; ++s)
            for (auto t = self ? std::next(s) : earlier.begin(); t != earlier.end() && t->first < limit; ++t) {
                if (resumed && !(after < std::make_pair(s->first, t->first)))
                    continue;
                if (!test(*s->second, *t->second))
                    return false;
            }
        return true;
    };
    try {
        for (std::size_t b = made.size(); b-- > 1;)
            for (std::size_t a = b; a-- > 0;)
                if (!run(made[b].second, made[a].second, false))
                    return false;  // the surface is gone: nothing of it is touched
        if (std::any_of(made.begin(), made.end(), [](const auto& m) { return m.second == -1; }))
            if (!run(-1, -1, true))
                return false;
    } catch (...) {
        FlushDeferred();
        throw;
    }
    FlushDeferred();
    return true;
}

void SpriteSurfaceIndex::Rebuilt(std::vector<std::shared_ptr<LumoGLSprite>> dropped)
{
    behind_ = true;
    for (std::shared_ptr<LumoGLSprite>& sprite : dropped)
        let_go_.push_back(std::move(sprite));
}

void SpriteSurfaceIndex::CatchUp(const std::vector<std::shared_ptr<LumoGLSprite>>& list)
{
    // Every listed sprite takes the lowest priority in list order, so that the next re-sort
    // moves each to its own, stably; records of sprites no longer listed go.
    std::vector<Entry*> listed;
    listed.reserve(list.size());
    for (Entry& entry : records_)
        entry.move = 0;
    for (const std::shared_ptr<LumoGLSprite>& sprite : list) {
        Entry* entry = Find(sprite.get());
        entry->move = 1;
        listed.push_back(entry);
    }
    for (Entry& entry : records_) {
        if (!entry.sprite || entry.move)
            continue;
        if (entry.moving)
            movers_.erase(std::find(movers_.begin(), movers_.end(), entry.sprite));
        Erase(entry);
    }
    for (Entry* entry : listed) {
        entry->move = 0;
        SetRank(entry->sprite, *entry, {0, INT32_MIN, high_key_++});
        AddMover(entry->sprite, *entry);
    }
    sorted_count_ = list.size();
    behind_ = false;
    let_go_.clear();
}

void SpriteSurfaceIndex::FlushDeferred()
{
    in_pass_ = false;
    disturbed_ = false;
    std::unordered_set<LumoGLSprite*> deferred;
    deferred.swap(deferred_);
    for (LumoGLSprite* sprite : deferred) {
        if (Entry* entry = Find(sprite))
            Synchronise(sprite, *entry);
    }
}

std::vector<LumoGLSprite*> SpriteSurfaceIndex::DrawnOver(double left, double top, double right, double bottom) const
{
    std::vector<RankedSprite> drawn;
    const auto visit = [&](const GridItem& item) {
        if (item.framed)
            return;
        const Reach& r = item.reach;
        if (!r.finite || (r.x + r.half >= left && r.x - r.half <= right && r.y + r.half >= top && r.y - r.half <= bottom))
            drawn.emplace_back(item.entry->rank, item.sprite);
    };
    ForEachBandItem(top - max_half_, bottom + max_half_, visit);
    for (const GridItem& item : wild_)
        visit(item);
    for (const auto& [rank, sprite] : framed_)
        drawn.emplace_back(rank, sprite);
    for (LumoGLSprite* sprite : strays_)
        drawn.emplace_back(RankOf(sprite), sprite);
    std::sort(drawn.begin(), drawn.end(), [](const RankedSprite& a, const RankedSprite& b) { return a.first < b.first; });
    std::vector<LumoGLSprite*> sprites;
    sprites.reserve(drawn.size());
    for (const RankedSprite& r : drawn)
        sprites.push_back(r.second);
    return sprites;
}

void SpriteSurfaceIndex::Resort(std::vector<std::shared_ptr<LumoGLSprite>>& list)
{
    if (movers_.empty() && sorted_count_ == list.size())
        return;
    if (movers_.size() * 64 >= sorted_count_) {
        ResortWhole(list);
        return;
    }
    struct Move {
        Rank old;
        LumoGLSprite* sprite;
        bool keep;
        std::int32_t priority;
        std::shared_ptr<LumoGLSprite> held;
    };
    std::vector<Move> moves;
    for (LumoGLSprite* sprite : movers_) {
        Entry& entry = *Find(sprite);
        entry.moving = false;
        const bool attached = sprite->private_surface == &surface_;
        if (entry.rank.appended == 0 && attached && sprite->Priority() == entry.rank.priority)
            continue;
        moves.push_back({entry.rank, sprite, attached, sprite->Priority(), {}});
    }
    movers_.clear();
    if (moves.empty() && sorted_count_ == list.size())
        return;
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.old < b.old; });

    // Out of the list: the sprites whose place changes or that go, and the appended tail.
    for (std::size_t m = 0; m < moves.size(); ++m)
        Find(moves[m].sprite)->move = m + 1;
    const auto moveOf = [this, &moves](const std::shared_ptr<LumoGLSprite>& sprite) -> Move* {
        const std::size_t m = Find(sprite.get())->move;
        return m ? &moves[m - 1] : nullptr;
    };
    const std::size_t sortedMoves =
        std::size_t(std::count_if(moves.begin(), moves.end(), [](const Move& m) { return m.old.appended == 0; }));
    const bool few = (sortedMoves + moves.size()) * 64 < sorted_count_;
    const auto rankBefore = [this](const std::shared_ptr<LumoGLSprite>& s, const Rank& r) { return RankOf(s.get()) < r; };
    for (std::size_t i = sorted_count_; i < list.size(); ++i)
        moveOf(list[i])->held = std::move(list[i]);
    list.resize(sorted_count_);
    if (few) {
        // A few: each found by its rank, the list closed up behind the first one in place.
        std::vector<std::size_t> at;
        for (const Move& m : moves)
            if (m.old.appended == 0)
                at.push_back(std::size_t(std::lower_bound(list.begin(), list.end(), m.old, rankBefore) - list.begin()));
        if (!at.empty()) {
            std::size_t write = at.front();
            std::size_t next = 0;
            for (std::size_t read = at.front(); read < list.size(); ++read) {
                if (next < at.size() && at[next] == read) {
                    moveOf(list[read])->held = std::move(list[read]);
                    ++next;
                    continue;
                }
                if (write != read)
                    list[write] = std::move(list[read]);
                ++write;
            }
            list.resize(write);
        }
    } else {
        std::size_t write = 0;
        for (std::size_t read = 0; read < list.size(); ++read) {
            if (Move* move = moveOf(list[read])) {
                move->held = std::move(list[read]);
                continue;
            }
            if (write != read)
                list[write] = std::move(list[read]);
            ++write;
        }
        list.resize(write);
    }

    // New places: a sprite whose priority rose comes before the sprites already of its new
    // priority, one whose priority fell, and one appended, after them; each group in its old order.
    for (std::size_t m = moves.size(); m-- > 0;) {
        Move& move = moves[m];
        Entry& entry = *Find(move.sprite);
        if (move.keep && move.old.appended == 0 && move.priority > move.old.priority)
            SetRank(move.sprite, entry, {0, move.priority, --low_key_});
    }
    for (Move& move : moves) {
        Entry& entry = *Find(move.sprite);
        entry.move = 0;
        if (!move.keep) {
            Erase(entry);
            continue;
        }
        if (!(move.old.appended == 0 && move.priority > move.old.priority))
            SetRank(move.sprite, entry, {0, move.priority, high_key_++});
    }

    std::vector<std::pair<Rank, std::shared_ptr<LumoGLSprite>>> placed;
    for (Move& move : moves)
        if (move.keep)
            placed.emplace_back(RankOf(move.sprite), std::move(move.held));
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (few) {
        // Priorities at either end of the list move little of it.
        for (auto& [rank, sprite] : placed)
            list.insert(std::lower_bound(list.begin(), list.end(), rank, rankBefore), std::move(sprite));
    } else {
        std::vector<std::shared_ptr<LumoGLSprite>> kept;
        kept.swap(list);
        list.reserve(kept.size() + placed.size());
        std::size_t from = 0;
        for (auto& [rank, sprite] : placed) {
            const auto it = std::lower_bound(kept.begin() + std::ptrdiff_t(from), kept.end(), rank, rankBefore);
            for (const auto to = std::size_t(it - kept.begin()); from < to; ++from)
                list.push_back(std::move(kept[from]));
            list.push_back(std::move(sprite));
        }
        for (; from < kept.size(); ++from)
            list.push_back(std::move(kept[from]));
    }
    sorted_count_ = list.size();
}

void SpriteSurfaceIndex::ResortWhole(std::vector<std::shared_ptr<LumoGLSprite>>& list)
{
    // The list stands in rank order: one walk over it finds what goes and where each sprite
    // that stays belongs, and a counting sort by (priority, part) places them, stably. Within
    // a priority come first the sprites whose priority rose to it, then those that keep their
    // place, then those whose priority fell to it and the appended ones.
    enum Part : std::uint8_t { kRose, kStays, kAfter };
    struct Kept {
        std::int32_t priority;
        Part part;
        std::size_t from;  // its place in the list
        Entry* entry;
    };
    std::vector<Kept> kept;
    kept.reserve(list.size());
    std::vector<std::shared_ptr<LumoGLSprite>> dropped;
    std::vector<std::int32_t> priorities;  // those present, ascending
    std::int32_t lastPriority = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<LumoGLSprite>& held = list[i];
        LumoGLSprite* sprite = held.get();
        Entry& entry = *Find(sprite);
        Part part = kStays;
        std::int32_t priority = entry.rank.priority;
        if (entry.moving) {
            entry.moving = false;
            if (sprite->private_surface != &surface_) {
                const bool plain = !entry.framed;
                Erase(entry);
                // A plain sprite runs no code of anyone's as it goes: it goes now, while it is
                // at hand, rather than in another walk over what the list let go.
                if (plain)
                    held.reset();
                else
                    dropped.push_back(std::move(held));
                continue;
            }
            priority = sprite->Priority();
            if (entry.rank.appended != 0 || priority < entry.rank.priority)
                part = kAfter;
            else if (priority > entry.rank.priority)
                part = kRose;
        }
        if (priorities.empty() || priority != lastPriority) {
            const auto at = std::lower_bound(priorities.begin(), priorities.end(), priority);
            if (at == priorities.end() || *at != priority)
                priorities.insert(at, priority);
            lastPriority = priority;
        }
        kept.push_back({priority, part, i, &entry});
    }
    movers_.clear();

    // New ranks, as a re-sort of a few gives them: keys below every other for the risen, in
    // their old order, and above every other for the rest that move. When most of what the
    // ordered maps hold takes a new rank (a new level's town), the maps are filled again in
    // one walk over the sorted list instead of each entry being taken out and put back.
    std::size_t reranked = 0;
    for (const Kept& k : kept)
        if (k.part != kStays && (k.entry->bucket != 0 || (k.entry->framed && k.entry->attached)))
            ++reranked;
    std::size_t filed = framed_.size();
    for (const auto& [bucket, members] : buckets_)
        filed += members.size();
    const bool refile = reranked > 0 && reranked * 4 >= filed;
    RankedNodes nodes;
    if (refile)
        nodes = TakeRankedNodes();
    const auto rerank = [this, refile](Entry& entry, const Rank& rank) {
        if (refile)
            entry.rank = rank;
        else
            SetRank(entry.sprite, entry, rank);
    };
    for (auto k = kept.rbegin(); k != kept.rend(); ++k)
        if (k->part == kRose)
            rerank(*k->entry, {0, k->priority, --low_key_});
    for (const Kept& k : kept)
        if (k.part == kAfter)
            rerank(*k.entry, {0, k.priority, high_key_++});

    // The counting sort's group of a sprite: its priority's place among those present, then
    // its part; neighbours mostly share a priority.
    auto groupOf = [&priorities, lastGroup = std::size_t(0),
                    lastPriority = priorities.empty() ? 0 : priorities.front()](const Kept& k) mutable {
        if (k.priority != lastPriority) {
            const auto at = std::lower_bound(priorities.begin(), priorities.end(), k.priority);
            lastGroup = std::size_t(at - priorities.begin());
            lastPriority = k.priority;
        }
        return lastGroup * 3 + k.part;
    };
    std::vector<std::size_t> starts(priorities.size() * 3 + 1, 0);
    for (const Kept& k : kept)
        ++starts[groupOf(k) + 1];
    for (std::size_t g = 1; g < starts.size(); ++g)
        starts[g] += starts[g - 1];
    std::vector<std::shared_ptr<LumoGLSprite>> sorted(kept.size());
    std::vector<Entry*> sortedEntries(refile ? kept.size() : 0);
    for (const Kept& k : kept) {
        const std::size_t to = starts[groupOf(k)]++;
        sorted[to] = std::move(list[k.from]);
        if (refile)
            sortedEntries[to] = k.entry;
    }
    list.swap(sorted);
    sorted_count_ = list.size();
    if (refile)
        Refile(sortedEntries, nodes);
}

SpriteSurfaceIndex::RankedNodes SpriteSurfaceIndex::TakeRankedNodes()
{
    // The nodes are kept for the refiling, which gives each one a new key: no allocation.
    RankedNodes nodes;
    for (auto& [bucket, members] : buckets_) {
        std::vector<RankedNode>& taken = nodes.buckets[bucket];
        taken.reserve(members.size());
        while (!members.empty())
            taken.push_back(members.extract(members.begin()));
    }
    nodes.framed.reserve(framed_.size());
    while (!framed_.empty())
        nodes.framed.push_back(framed_.extract(framed_.begin()));
    return nodes;
}

void SpriteSurfaceIndex::Refile(const std::vector<Entry*>& sorted, RankedNodes& nodes)
{
    // The entries come in rank order, so each goes in at the end of its map.
    const auto file = [](std::map<Rank, LumoGLSprite*>& members, std::vector<RankedNode>& spare, const Entry& entry) {
        if (spare.empty()) {
            members.emplace_hint(members.end(), entry.rank, entry.sprite);
            return;
        }
        RankedNode node = std::move(spare.back());
        spare.pop_back();
        node.key() = entry.rank;
        node.mapped() = entry.sprite;
        members.insert(members.end(), std::move(node));
    };
    std::int32_t lastBucket = 0;
    std::map<Rank, LumoGLSprite*>* members = nullptr;
    std::vector<RankedNode>* spare = nullptr;
    for (const Entry* entry : sorted) {
        if (entry->bucket != 0) {
            if (!members || entry->bucket != lastBucket) {
                lastBucket = entry->bucket;
                members = &buckets_[lastBucket];
                spare = &nodes.buckets[lastBucket];
            }
            file(*members, *spare, *entry);
        }
        if (entry->framed && entry->attached)
            file(framed_, nodes.framed, *entry);
    }
}
