/*
 * Stateless helpers for a sprite surface's frame: clock arithmetic, the running flag, the order of
 * collision tests and the layout of scrolled background tiles. The functions keep nothing between
 * calls; the only state changed is the running flag the caller passes in. TileCells builds on
 * AbsMod, while the others stand alone.
 */
#include "sprites/SpriteFrame.h"

#include "platform/VariantConversion.h"

#include <algorithm>

namespace SpriteFrame {

using VariantConversion::DoubleToInt32;

double ElapsedSeconds(double nowMicroseconds, double lastMicroseconds)
{
    // A long pause counts as one second at most: a gap of 2,500,000 microseconds gives 1.0, not
    // 2.5.
    return std::min(1.0, (nowMicroseconds - lastMicroseconds) / 1000000.0);
}

std::int32_t FramePeriodMilliseconds(float frameSpeed)
{
    return DoubleToInt32(double(frameSpeed) * 16.6666666667);
}

// Can only clear the flag, never set it, so a stopped clock stays stopped until the caller
// restarts it.
bool KeepRunning(bool& running, const ClockInput& input)
{
    if (!input.surfaceAlive) {
        running = false;
        return false;
    }
    if (input.clickToStop && input.mouseDown)
        running = false;
    if (input.commandKeyDown && input.quitKeyDown)
        running = false;
    return running;
}

// Pairs members of different groups; 0 collides with nothing, and members of one positive group
// never meet each other. Groups {1, 1, 2, -5, -1} give (0,2), (1,2), (0,3), (0,4), (1,3), (1,4),
// (2,3), (2,4), then (3,4).
std::vector<std::pair<std::size_t, std::size_t>> CollisionPairs(const std::vector<std::int32_t>& groups)
{
    struct Bucket {
        std::int32_t key;
        std::vector<std::size_t> members;  // in the order met
    };
    std::vector<Bucket> buckets;
    for (std::size_t i = groups.size(); i-- > 0;) {
        if (groups[i] == 0)
            continue;
        // All negative groups share the key -1, the one bucket whose members are also paired among
        // themselves below.
        const std::int32_t key = std::max(-1, groups[i]);
        auto found = std::find_if(buckets.begin(), buckets.end(), [key](const Bucket& b) { return b.key == key; });
        if (found == buckets.end()) {
            buckets.push_back({key, {}});
            // The push may have moved the buckets, so the iterator is taken afresh.
            found = buckets.end() - 1;
        }
        found->members.push_back(i);
    }

    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t b = buckets.size(); b-- > 1;) {
        for (std::size_t a = b; a-- > 0;) {
            const std::vector<std::size_t>& later = buckets[b].members;
            const std::vector<std::size_t>& earlier = buckets[a].members;
            for (auto s = later.rbegin(); s != later.rend(); ++s)
                for (auto t = earlier.rbegin(); t != earlier.rend(); ++t)
                    pairs.emplace_back(*s, *t);
        }
    }
    auto negative = std::find_if(buckets.begin(), buckets.end(), [](const Bucket& b) { return b.key == -1; });
    if (negative != buckets.end()) {
        const std::vector<std::size_t>& members = negative->members;
        for (std::size_t s = members.size(); s-- > 1;)
            for (std::size_t t = s; t-- > 0;)
                pairs.emplace_back(members[s], members[t]);
    }
    return pairs;
}

// The result keeps the sign of value: with modulus 32, 70 gives 6 and -70 gives -6. From modulus
// upwards it is a whole number; further down a fraction survives.
float AbsMod(float value, float modulus)
{
    if (value >= modulus) {
        const std::int32_t m = DoubleToInt32(modulus);
        return m == 0 ? 0.0f : float(DoubleToInt32(value) % m);
    }
    if (value <= -modulus) {
        const std::int32_t m = DoubleToInt32(modulus);
        if (m == 0)
            return 0.0f;
        return float(double(value) - double(DoubleToInt32(value) / m) * double(modulus));
    }
    return value;
}

std::vector<TileCell> TileCells(std::int32_t width, std::int32_t height, float scrollX, float scrollY,
                                std::uint32_t tileWidth, std::uint32_t tileHeight)
{
    // Signed arithmetic throughout: the scroll position may be negative.
    const std::int64_t tw = std::max<std::int64_t>(1, tileWidth);
    const std::int64_t th = std::max<std::int64_t>(1, tileHeight);
    const std::int64_t firstColumn = DoubleToInt32(scrollX) / tw;
    const double offsetX = AbsMod(scrollX, float(tw));
    const std::int64_t columns = width / tw;
    const std::int64_t firstRow = DoubleToInt32(scrollY) / th;
    const double offsetY = AbsMod(scrollY, float(th));
    const std::int64_t rows = height / th;

    std::vector<TileCell> cells;
    cells.reserve(std::size_t(std::max<std::int64_t>(0, (rows + 3) * (columns + 3))));
    // The extra cells on each side cover the edges for either scroll sign. At width 100, tile
    // width 32 and scrollX 70, columns 1 to 6 start at x -38 to 122; at scrollX -70, column -3 at
    // x -26 covers the left edge.
    for (std::int64_t i = -1; i <= rows + 1; ++i) {
        for (std::int64_t j = -1; j <= columns + 1; ++j) {
            cells.push_back({std::int32_t(firstColumn + j), std::int32_t(firstRow + i),
                             DoubleToInt32(double(j * tw) - offsetX), DoubleToInt32(double(i * th) - offsetY)});
        }
    }
    return cells;
}

}  // namespace SpriteFrame
