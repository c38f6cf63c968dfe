#pragma once

#include <compare>
#include <deque>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class LumoGLSprite;
class LumoGLSpriteSurface;

// What a sprite surface knows about the sprites of its list, so that a frame costs what is near
// the view and not what the whole list holds: each listed sprite's place in the list (its rank),
// a grid of horizontal bands over the attached sprites by where they can reach, the colliding
// sprites by collision bucket in list order, the sprites with frame work of their own, and the
// sprites whose place may change at the next re-sort.
//
// The grid is flat: a vector of bands, each the items of the sprites whose reach is centred in
// it, so that a moved sprite is found and re-filed without hashing; one that stays in its band
// only has its item brought up to date. Sprites no band can hold (beyond any finite
// coordinate, or too far from the others for the vector to stretch to them) are kept apart and
// looked at by every query.
//
// A rank orders like the list: the sorted part by (priority at the last re-sort, a key that
// keeps equal priorities in their order), then the sprites appended since, in the order they
// came.
class SpriteSurfaceIndex {
public:
    struct Rank {
        std::int64_t appended = 0;  // 0: in the sorted part; else the order of appending
        std::int32_t priority = 0;
        std::int64_t key = 0;
        auto operator<=>(const Rank&) const = default;
    };

    // A box around what a sprite can draw or touch at any turn, whether centred or not: centre
    // and half its side. Finite: false for a sprite with a coordinate no band can hold.
    struct Reach {
        double x = 0;
        double y = 0;
        double half = 0;
        bool finite = true;
        bool operator==(const Reach&) const = default;
        bool Meets(const Reach& other) const;
    };
    static Reach ReachOf(const LumoGLSprite& sprite);

    explicit SpriteSurfaceIndex(const LumoGLSpriteSurface& surface);
    ~SpriteSurfaceIndex();
    SpriteSurfaceIndex(const SpriteSurfaceIndex&) = delete;
    SpriteSurfaceIndex& operator=(const SpriteSurfaceIndex&) = delete;

    // Takes the sprite into the list's record unless it is listed already; answers whether
    // it was new, and so is to be appended to the list.
    bool List(LumoGLSprite* sprite);
    // The sprite changed what the index keeps of it (attachment, group, place, picture).
    // Inside a collision pass the change waits for its end.
    void Changed(LumoGLSprite* sprite);
    // The sprite's priority changed: its place may change at the next re-sort.
    void PriorityChanged(LumoGLSprite* sprite);

    // The rank that the next appended sprite will get: sprites ranked from here on came after.
    Rank NextAppendedRank() const { return {next_appended_, 0, 0}; }
    Rank RankOf(const LumoGLSprite* sprite) const;

    // The attached sprites with frame work of their own ranked below limit, in list order.
    std::vector<LumoGLSprite*> FramedBelow(const Rank& limit) const;

    // The collision pass over the sprites ranked below limit, in the pass's order; test(s, t)
    // answers whether the frame goes on. Only pairs whose reach boxes meet are handed to test;
    // when a sprite of the pass moves or changes size during it, the rest of the pass hands
    // over every pair.
    bool CollisionPass(const Rank& limit, const std::function<bool(LumoGLSprite&, LumoGLSprite&)>& test);

    // The sprites to draw over the view rectangle (surface coordinates), in list order: the
    // attached sprites whose reach meets it, every sprite with drawing of its own, and listed
    // sprites attached to another surface.
    std::vector<LumoGLSprite*> DrawnOver(double left, double top, double right, double bottom) const;

    // Re-sorts the list (stable by priority, detached sprites dropped), touching only the
    // sprites whose place may change.
    void Resort(std::vector<std::shared_ptr<LumoGLSprite>>& list);

    // Whether a collision pass is under way: a frame that a handler runs inside it works on
    // the list alone and leaves the index to catch up (Rebuilt) once the pass is over.
    bool InPass() const { return pass_depth_ > 0; }
    // The list was re-sorted without the index; dropped keeps the sprites it let go of alive
    // until then.
    void Rebuilt(std::vector<std::shared_ptr<LumoGLSprite>> dropped);
    // Brings the index back to the list after such a re-sort: the next Resort sorts it whole.
    void CatchUp(const std::vector<std::shared_ptr<LumoGLSprite>>& list);
    bool Behind() const { return behind_; }
    // Whether any attached sprite has frame work or drawing of its own.
    bool HasFramed() const { return !framed_.empty(); }

private:
    struct Entry;
    struct GridItem {
        LumoGLSprite* sprite;
        Entry* entry;  // entries are nodes of their own: the pointer outlives rehashing
        std::int32_t bucket;  // 0: not colliding
        bool framed;
        Reach reach;
    };
    struct Entry {
        Rank rank;
        bool framed = false;   // its dynamic type may do frame work or drawing of its own
        bool attached = false;  // attached to this surface when last synchronised
        bool stray = false;     // attached to another surface
        std::int32_t bucket = 0;
        std::int64_t band = 0;
        std::size_t slot = 0;
        bool inGrid = false;
        bool moving = false;  // among movers_
        LumoGLSprite* sprite = nullptr;
        std::size_t move = 0;  // during a re-sort: its place among the moves, plus one
    };

    static constexpr double kBandHeight = 256;
    // The most bands the grid's vector spans, some 16.7 million pixels: more than 300,000 rows of
    // cells.
    static constexpr std::int64_t kMostBands = std::int64_t(1) << 16;
    static constexpr std::int64_t kNoBand = INT64_MIN;
    static std::int64_t BandOf(double y);
    // The band that holds an item of this reach, the vector stretched to it when it can be;
    // kNoBand when it cannot.
    std::int64_t HoldingBand(const Reach& reach);
    std::vector<GridItem>& ItemsOf(std::int64_t band);
    const std::vector<GridItem>& ItemsOf(std::int64_t band) const;

    void Synchronise(LumoGLSprite* sprite, Entry& entry);
    void AddMover(LumoGLSprite* sprite, Entry& entry);
    void RemoveFromGrid(Entry& entry);
    void PutInGrid(Entry& entry, const GridItem& item);
    void SetRank(LumoGLSprite* sprite, Entry& entry, const Rank& rank);
    // The nodes of the ordered maps, taken out of them to be filed again under new ranks.
    using RankedNode = std::map<Rank, LumoGLSprite*>::node_type;
    struct RankedNodes {
        std::map<std::int32_t, std::vector<RankedNode>> buckets;
        std::vector<RankedNode> framed;
    };
    RankedNodes TakeRankedNodes();
    // Fills the emptied maps from the entries of the re-sorted list, in its order.
    void Refile(const std::vector<Entry*>& sorted, RankedNodes& nodes);
    // The re-sort when many sprites move: one walk over the list and a counting sort.
    void ResortWhole(std::vector<std::shared_ptr<LumoGLSprite>>& list);
    // The grid's colliding items of bucket near reach, ranked below limit (and above floor when
    // given), as (rank, sprite).
    std::vector<std::pair<Rank, LumoGLSprite*>> Near(const Reach& reach, std::int32_t bucket, const Rank& limit,
                                                     const Rank* floor) const;
    void ForEachBandItem(double top, double bottom, const std::function<void(const GridItem&)>& visit) const;
    void FlushDeferred();

    const LumoGLSpriteSurface& surface_;
    // A sprite's record: most sprites are listed by one surface only, and the sprite itself
    // points to its record there; records of a second surface are found by the sprite.
    Entry* Find(const LumoGLSprite* sprite) const;
    Entry& Make(LumoGLSprite* sprite);
    void Erase(Entry& entry);
    std::deque<Entry> records_;
    std::vector<Entry*> free_records_;
    std::unordered_map<const LumoGLSprite*, Entry*> second_records_;
    // bands_[i] is band first_band_ + i.
    std::vector<std::vector<GridItem>> bands_;
    std::int64_t first_band_ = 0;
    std::vector<GridItem> wild_;  // items no band holds
    double max_half_ = 0;
    std::map<std::int32_t, std::map<Rank, LumoGLSprite*>> buckets_;
    std::map<Rank, LumoGLSprite*> framed_;
    std::unordered_set<LumoGLSprite*> strays_;
    std::vector<LumoGLSprite*> movers_;
    std::int64_t next_appended_ = 1;
    std::int64_t low_key_ = 0;
    std::int64_t high_key_ = 1;
    std::size_t sorted_count_ = 0;
    // During a collision pass: changes wait, and a moved sprite of the pass is noted.
    bool in_pass_ = false;
    int pass_depth_ = 0;
    bool behind_ = false;
    std::vector<std::shared_ptr<LumoGLSprite>> let_go_;
    bool disturbed_ = false;
    std::unordered_set<LumoGLSprite*> deferred_;
};
