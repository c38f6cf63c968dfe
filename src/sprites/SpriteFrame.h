#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The decisions of a sprite surface's frame, as functions a test can call without a window:
// elapsed time, the frame clock's period and keep-running test, the order of the collision
// pass, the stable insertion by priority and the tile grid that moves with the scroll position.
namespace SpriteFrame {

// Seconds between two microsecond-clock readings, at most 1.
double ElapsedSeconds(double nowMicroseconds, double lastMicroseconds);

// The frame clock's period in whole milliseconds for a period of frameSpeed sixtieths of a
// second (2 gives 33).
std::int32_t FramePeriodMilliseconds(float frameSpeed);

// What the frame clock polls before it goes on.
struct ClockInput {
    bool surfaceAlive = true;
    bool clickToStop = false;
    bool mouseDown = false;
    bool commandKeyDown = false;
    bool quitKeyDown = false;  // the key with Mac code 12 (Q)
};

// The keep-running test: clears running when the surface is gone, on a mouse press while
// click-to-stop is set, and on Command held with Q; never sets it. Answers running.
bool KeepRunning(bool& running, const ClockInput& input);

// The touching tests of one frame's collision pass, in order: (s, t) indices into the list
// walked, s tested against t. groups holds each listed sprite's group, 0 for a sprite that is
// to be skipped (group 0 or no longer attached). Positive groups have a bucket each, negative
// ones share one; buckets are made walking the list from its end; every later bucket is tested
// against every earlier one, both walked from their last member, and the shared negative
// bucket also against itself.
std::vector<std::pair<std::size_t, std::size_t>> CollisionPairs(const std::vector<std::int32_t>& groups);

// Where an entry of the given priority goes into a list sorted by priority: after every entry
// of equal or lower priority. priorityAt(i) reads the priority of entry i.
template <class PriorityAt>
std::size_t InsertionIndex(std::size_t count, std::int32_t priority, PriorityAt priorityAt)
{
    // The common case, a list already in order, costs one comparison.
    if (count == 0 || priorityAt(count - 1) <= priority)
        return count;
    std::int64_t low = 0;
    std::int64_t high = std::int64_t(count) - 1;
    std::int64_t middle = 0;
    std::int64_t step = 0;
    while (low <= high) {
        middle = (low + high) / 2;
        if (priority < priorityAt(std::size_t(middle))) {
            high = middle - 1;
            step = 0;
        } else {
            low = middle + 1;
            step = 1;
        }
    }
    return std::size_t(middle + step);
}

// The scroll remainder belonging to a division that truncates toward zero.
float AbsMod(float value, float modulus);

// One cell of the tile grid: its column and row in surface cells and its top-left corner in
// the view.
struct TileCell {
    std::int32_t column;
    std::int32_t row;
    std::int32_t x;
    std::int32_t y;
    bool operator==(const TileCell&) const = default;
};

// The cells that cover a view of width × height scrolled to (scrollX, scrollY), one cell more
// on every side, row by row from the top, each row from the left.
std::vector<TileCell> TileCells(std::int32_t width, std::int32_t height, float scrollX, float scrollY,
                                std::uint32_t tileWidth, std::uint32_t tileHeight);

}  // namespace SpriteFrame
