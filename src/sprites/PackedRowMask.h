#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The solid pixels of an unturned picture, each row packed 64 columns to a word, with the
// derived rows the collider's row test needs, so that the test is a few shifts and ANDs a word
// instead of a comparison per pair of runs.
//
// The row test counts two runs as overlapping when their rows lie within half a pixel and the
// runs, as closed spans from first to last pixel centre, overlap by more than a point: runs
// that only share an end column touch and do not count, while a single pixel strictly inside
// the other run does. Per pixel column that comes down to, for a whole-numbered horizontal
// offset: a pair of neighbouring columns solid in both ("pairs"), or a lone pixel of one on an
// inner pixel of the other ("singles", "inner"). Between columns: a pair of one on any pixel of
// the other, or a lone pixel of one between two of the other.
//
// Whole-numbered offsets, the ones the game meets most, have their own copy of the kinds laid
// out by columns of 64 pixels, each column one word a row, stored row after row, so that a test
// walks the two masks' shared rows in memory order. It first looks at a quick word that holds
// pairs and lone pixels together: where those of both masks miss, nothing of the rule can meet,
// and only where they do are the exact kinds looked at.
class PackedRowMask {
public:
    struct Run {
        int row, first, last;
    };

    PackedRowMask() = default;
    // runs in picture coordinates, inside width × height.
    PackedRowMask(int width, int height, const std::vector<Run>& runs);

    // Whether a run of this mask and a run of other, whose top-left pixel lies at (dx, dy) in
    // this mask's pixels, overlap as described above. dx and dy must be small enough for their
    // whole part to fit an int.
    bool Overlaps(const PackedRowMask& other, double dx, double dy) const;
    // The same for whole-numbered offsets, which the collider meets most: no rounding to look at.
    bool OverlapsAtWhole(const PackedRowMask& other, int dx, int dy) const
    {
        return WholeTestFor(*this, other)(*this, other, dx, dy);
    }
    // OverlapsAtWhole as picked for one pair of masks, for a caller that tests the same pair
    // again and again: masks of one or two columns have tests of their own, without the loop
    // over columns, and a pair without lone pixels one that takes every quick meeting as a hit.
    using WholeTest = bool (*)(const PackedRowMask& mine, const PackedRowMask& other, int dx, int dy);
    static WholeTest WholeTestFor(const PackedRowMask& mine, const PackedRowMask& other);
    // The test WholeTestFor picks for two masks of one column without lone pixels, written
    // here so that a caller can have it compiled in: for such masks the call costs about as
    // much as the test.
    static bool OneColumnPairsAtWhole(const PackedRowMask& mine, const PackedRowMask& other, int dx, int dy);

    // The words of a row the other can reach at a horizontal offset (for the row tests).
    struct Window;

private:
    // The four kinds of column (solid, pairs, inner, singles) are kept side by side, word by
    // word: word w of a row is the group of four at kKinds w, so that one pointer a row reaches
    // them all.
    static constexpr int kKinds = 4;
    // Each row is stored with one clear group before and two after its own, so that gathering
    // the other's columns for any word this mask can reach needs no bounds checks.
    static constexpr int kPadBefore = 1;
    static constexpr int kPadding = 3;

    // Whether the other, `shift` columns right, can reach any column of this mask; if so, w
    // says where.
    bool Reaches(const PackedRowMask& other, int shift, Window& w) const;
    template <class RowTest>
    bool AnyRowMeets(const PackedRowMask& other, int step, const RowTest& meets) const;
    // The steps from a row of this mask to the other's rows within half a pixel of it.
    static void StepsWithinHalfARow(double dy, int& firstStep, int& lastStep);
    template <class RowTest>
    bool AnyStepMeets(const PackedRowMask& other, double dy, const RowTest& meets) const;

    // The rows this mask shares with other, whose top row lies dy rows further down: the first
    // of them in this mask, and how many (none or fewer when they share none).
    struct SharedRows {
        int first, count;
    };
    SharedRows RowsSharedWith(const PackedRowMask& other, int dy) const
    {
        const int first = std::max(0, dy);
        return {first, std::min(height_, dy + other.height_) - first};
    }

    const std::uint64_t* Row(int row) const
    {
        return bits_.data() + std::size_t(row) * std::size_t(rowStride_) + kPadBefore * kKinds;
    }

    // The whole-offset test with other dx ≥ 0 pixels to the right.
    template <bool kQuickIsExact>
    bool ColumnsMeet(const PackedRowMask& other, int dx, int dy) const;
    // The same where both masks are one column, or at most two.
    template <bool kQuickIsExact>
    bool OneColumnMeets(const PackedRowMask& other, int dx, int dy) const;
    template <bool kQuickIsExact>
    bool TwoColumnsMeet(const PackedRowMask& other, int dx, int dy) const;
    // The tests WholeTestFor picks from: one of those above, with the mask to the right second.
    using MeetsToTheRight = bool (PackedRowMask::*)(const PackedRowMask& other, int dx, int dy) const;
    template <MeetsToTheRight kMeets>
    static bool AtWhole(const PackedRowMask& mine, const PackedRowMask& other, int dx, int dy);
    // Rows of one column of this mask (from mine on) against the other's quick words that land
    // on it; each further kind lies a plane further on.
    template <bool kQuickIsExact, class Landed>
    static bool ColumnMeets(const std::uint64_t* mine, std::ptrdiff_t myPlane, const Landed& theirs,
                            std::ptrdiff_t theirPlane, int rows);
    // The quick words of a column, by rows; the other kinds follow plane after plane. Column
    // -1 and column columns_ are clear, so that any column the other lands on has both
    // neighbours.
    const std::uint64_t* ColumnWords(int column) const
    {
        return columnBits_.data() + std::size_t(column + 1) * std::size_t(height_);
    }

    // 2^shift, for moving a word up by shift bits as one multiplication (a shift by a variable
    // count is three micro-ops on common processors, a multiplication one). Left to be known
    // as a power of two, the compiler would turn the multiplications back into shifts.
    static std::uint64_t PowerOfTwo(int shift)
    {
        std::uint64_t times = std::uint64_t(1) << shift;
#if defined(__GNUC__)
        __asm__("" : "+r"(times));
#endif
        return times;
    }

    int width_ = 0;
    int height_ = 0;
    int rowStride_ = 0;  // words from one row to the next
    int columns_ = 0;
    bool hasSingles_ = false;
    std::vector<std::uint64_t> bits_;
    // The kinds by columns: kind k, column c, row y at k × planeWords_ + (c + 1) × height_ + y,
    // the quick word (pairs or lone pixels) in place of the solid pixels.
    std::vector<std::uint64_t> columnBits_;
    std::ptrdiff_t planeWords_ = 0;  // the words of one kind, the clear columns included
};

inline bool PackedRowMask::OneColumnPairsAtWhole(const PackedRowMask& mine, const PackedRowMask& other, int dx, int dy)
{
    // The rule is symmetric: the mask to the right is the other.
    const PackedRowMask& left = dx >= 0 ? mine : other;
    const PackedRowMask& right = dx >= 0 ? other : mine;
    const int x = dx >= 0 ? dx : -dx;
    const int y = dx >= 0 ? dy : -dy;
    const auto [firstRow, rows] = left.RowsSharedWith(right, y);
    if ((x >= left.width_) | (rows <= 0))
        return false;
    // The other's only column lands on this mask's only column, moved up by x bits: a
    // multiplication by 2^x, as in the other tests.
    const std::uint64_t times = PowerOfTwo(x);
    // Without lone pixels the quick words are the pairs, and a meeting is a hit. Overlapping
    // shapes meet most often in the middle of the rows they share: from there down, then the
    // rows above.
    const std::uint64_t* a = left.ColumnWords(0) + firstRow;
    const std::uint64_t* b = right.ColumnWords(0) + (firstRow - y);
    const int middle = rows / 2;
    for (int i = middle; i < rows; ++i)
        if ((a[i] & (b[i] * times)) != 0)
            return true;
    for (int i = 0; i < middle; ++i)
        if ((a[i] & (b[i] * times)) != 0)
            return true;
    return false;
}
