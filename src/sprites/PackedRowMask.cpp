#include "sprites/PackedRowMask.h"

#include <algorithm>

namespace {

using Word = std::uint64_t;

constexpr Word kOne = 1;
// Where each kind of column sits in a word's group (of PackedRowMask::kKinds words).
enum Kind { kSolid, kPairs, kInner, kSingles, kKinds };

// std::floor without the library call; v must fit an int.
int Floor(double v)
{
    const int i = int(v);
    return double(i) > v ? i - 1 : i;
}

// The 64 columns of one kind of a padded row that start `bits` bits into its word `index`.
inline Word Gather(const Word* row, int kind, int index, int bits)
{
    const Word* group = row + index * kKinds + kind;
    // Two steps for the high word, so that no shift is by 64 when bits is 0.
    return (group[0] >> bits) | ((group[kKinds] << 1) << (63 - bits));
}

}  // namespace

// The words of this mask's row the other can reach, and where the other's columns for them
// start: word j of this mask meets the other's columns from word j + index, bit bits, and
// (for a lone pixel between two of the other's) one column further left, from word
// j + leftIndex, bit leftBits.
struct PackedRowMask::Window {
    int from, to;
    int index, bits;
    int leftIndex, leftBits;
};

namespace {

using Window = PackedRowMask::Window;

// The row tests, one for each kind of offset. Each ORs what counts over the window's words
// and looks at the result once: rows are short, and a branch a word costs more than the words.

// This mask's pairs on one kind of the other's columns.
template <Kind theirKind>
struct PairsOn {
    Window w;
    bool operator()(const Word* mine, const Word* theirs) const
    {
        Word hits = 0;
        for (int j = w.from; j <= w.to; ++j)
            hits |= mine[j * kKinds + kPairs] & Gather(theirs, theirKind, j + w.index, w.bits);
        return hits != 0;
    }
};

// Whole columns, neither mask with lone pixels: a pair of each must meet.
using PairsOnPairs = PairsOn<kPairs>;
// Between columns, this mask without lone pixels: a pair of this mask's on any pixel of the
// other's (which also covers the other's lone pixels between two of this mask's).
using PairsOnSolid = PairsOn<kSolid>;

// Whole columns: pairs on pairs, or a lone pixel of either on an inner pixel of the other.
struct WholeColumns {
    Window w;
    bool operator()(const Word* mine, const Word* theirs) const
    {
        // Pairs meet most often; lone pixels are looked at only when they do not.
        if (PairsOnPairs{w}(mine, theirs))
            return true;
        Word lone = 0;
        for (int j = w.from; j <= w.to; ++j) {
            const Word* m = mine + j * kKinds;
            const int i = j + w.index;
            lone |= (m[kSingles] & Gather(theirs, kInner, i, w.bits)) | (m[kInner] & Gather(theirs, kSingles, i, w.bits));
        }
        return lone != 0;
    }
};

// Between columns: as above, or a lone pixel of this mask's between two of the other's, that
// is on a pair of the other's one column further left.
struct BetweenColumns {
    Window w;
    bool operator()(const Word* mine, const Word* theirs) const
    {
        Word hits = 0;
        for (int j = w.from; j <= w.to; ++j) {
            const Word* m = mine + j * kKinds;
            hits |= (m[kPairs] & Gather(theirs, kSolid, j + w.index, w.bits)) |
                    (m[kSingles] & Gather(theirs, kPairs, j + w.leftIndex, w.leftBits));
        }
        return hits != 0;
    }
};

}  // namespace

PackedRowMask::PackedRowMask(int width, int height, const std::vector<Run>& runs)
    : width_(width), height_(height), rowStride_(((width + 63) / 64 + kPadding) * kKinds), columns_((width + 63) / 64)
{
    static_assert(::kKinds == kKinds, "a group holds one word of each kind");
    bits_.assign(std::size_t(rowStride_) * std::size_t(height_), 0);
    // A clear column before and after the mask's own in every plane: see ColumnWords.
    planeWords_ = std::ptrdiff_t(columns_ + 2) * height_;
    columnBits_.assign(std::size_t(kKinds) * std::size_t(planeWords_), 0);
    const auto columnWord = [this](int kind, int row, int column) -> Word& {
        return columnBits_[std::size_t(kind * planeWords_) + std::size_t(column / 64 + 1) * std::size_t(height_) +
                           std::size_t(row)];
    };
    const auto set = [this, &columnWord](int kind, int row, int column) {
        Word* group = bits_.data() + std::size_t(row) * std::size_t(rowStride_) +
                      std::size_t(column / 64 + kPadBefore) * kKinds;
        group[kind] |= kOne << (column % 64);
        if (kind != kSolid)
            columnWord(kind, row, column) |= kOne << (column % 64);
    };
    const auto setQuick = [&columnWord](int row, int column) { columnWord(kSolid, row, column) |= kOne << (column % 64); };
    for (const Run& run : runs) {
        if (run.first == run.last) {
            set(kSingles, run.row, run.first);
            setQuick(run.row, run.first);
            hasSingles_ = true;
        }
        for (int c = run.first; c <= run.last; ++c) {
            set(kSolid, run.row, c);
            if (c < run.last) {
                set(kPairs, run.row, c);
                setQuick(run.row, c);
            }
            if (c > run.first && c < run.last)
                set(kInner, run.row, c);
        }
    }
}

namespace {

// The other mask's quick words as they land on one column of this mask at a whole offset:
// one column moved up by the shift (`low`), with its left neighbour moved down by 64 - shift
// (`high`) unless it is the other's first column.
//
// The moves are multiplications by 2^shift: a shift by a variable count is three micro-ops on
// the processors the game meets most, a multiplication one, and the high half of the wide
// product is the neighbour's bits moved down (nothing when the shift is 0).
inline Word Up(Word w, Word times)
{
    return w * times;
}

inline Word DownFromNeighbour(Word w, Word times)
{
#if defined(__SIZEOF_INT128__)
    return Word((static_cast<unsigned __int128>(w) * times) >> 64);
#else
    // times is 2^shift: two steps down, so that a shift of 0 takes nothing of the neighbour.
    return (w >> 1) >> (63 - __builtin_ctzll(times));
#endif
}

struct LowWords {
    const Word* low;
    Word times;  // 2^shift
    Word operator()(std::ptrdiff_t row) const { return Up(low[row], times); }
    LowWords Plane(std::ptrdiff_t words) const { return {low + words, times}; }
};

struct BothWords {
    const Word* low;
    const Word* high;
    Word times;
    Word operator()(std::ptrdiff_t row) const { return Up(low[row], times) | DownFromNeighbour(high[row], times); }
    BothWords Plane(std::ptrdiff_t words) const { return {low + words, high + words, times}; }
};

}  // namespace

namespace {

// The first row from `from` to `to` where the quick words meet, or `to`.
template <class Landed>
[[gnu::always_inline]] inline int FirstQuickHit(const Word* mine, const Landed& theirs, int from, int to)
{
    for (int i = from; i < to; ++i)
        if ((mine[i] & theirs(i)) != 0)
            return i;
    return to;
}

// The exact kinds of a row where the quick words meet, which lie whole planes further on in
// both masks.
template <class Landed>
[[gnu::always_inline]] inline bool ExactRowMeets(const Word* mine, std::ptrdiff_t myPlane, const Landed& theirs,
                                                 std::ptrdiff_t theirPlane, int i)
{
    const auto ours = [&](int kind) { return mine[i + kind * myPlane]; };
    const auto landed = [&](int kind) { return theirs.Plane(kind * theirPlane)(i); };
    // Pairs on pairs, the most common hit, first.
    if ((ours(kPairs) & landed(kPairs)) != 0)
        return true;
    return ((ours(kSingles) & landed(kInner)) | (ours(kInner) & landed(kSingles))) != 0;
}

}  // namespace

template <bool kQuickIsExact, class Landed>
[[gnu::always_inline]] inline bool PackedRowMask::ColumnMeets(const Word* mine, std::ptrdiff_t myPlane, const Landed& theirs,
                                       std::ptrdiff_t theirPlane, int rows)
{
    // Overlapping shapes meet most often in the middle of the rows they share: from there
    // down, then the rows above. Where the quick words meet without lone pixels on either
    // side, that is a hit; otherwise the row is looked at by the exact kinds, and the walk goes
    // on after it if they do not meet.
    const int middle = rows / 2;
    for (int i = FirstQuickHit(mine, theirs, middle, rows); i < rows; i = FirstQuickHit(mine, theirs, i + 1, rows))
        if (kQuickIsExact || ExactRowMeets(mine, myPlane, theirs, theirPlane, i))
            return true;
    for (int i = FirstQuickHit(mine, theirs, 0, middle); i < middle; i = FirstQuickHit(mine, theirs, i + 1, middle))
        if (kQuickIsExact || ExactRowMeets(mine, myPlane, theirs, theirPlane, i))
            return true;
    return false;
}

template <bool kQuickIsExact>
[[gnu::always_inline]] inline bool PackedRowMask::ColumnsMeet(const PackedRowMask& other, int dx, int dy) const
{
    const auto [firstRow, rows] = RowsSharedWith(other, dy);
    if (dx >= width_ || rows <= 0)
        return false;
    // The other's column c lands on this mask's column base + c moved up by shift bits and,
    // unless shift is 0, on base + c + 1.
    const int base = dx >> 6;
    const Word times = PowerOfTwo(dx & 63);
    const int end = std::min(columns_, ((dx + other.width_ - 1) >> 6) + 1);
    const Word* mine = ColumnWords(base) + firstRow;
    const Word* theirs = other.ColumnWords(0) + (firstRow - dy);
    // The other's first column lands on this mask's column base alone; each later column of
    // this mask takes one of the other's moved up and its left neighbour moved down (a clear
    // column past the other's last).
    if (ColumnMeets<kQuickIsExact>(mine, planeWords_, LowWords{theirs, times}, other.planeWords_, rows))
        return true;
    const std::ptrdiff_t theirColumn = other.height_;
    for (int column = base + 1; column < end; ++column) {
        mine += height_;
        theirs += theirColumn;
        if (ColumnMeets<kQuickIsExact>(mine, planeWords_, BothWords{theirs, theirs - theirColumn, times},
                                       other.planeWords_, rows))
            return true;
    }
    return false;
}

template <bool kQuickIsExact>
[[gnu::always_inline]] inline bool PackedRowMask::OneColumnMeets(const PackedRowMask& other, int dx, int dy) const
{
    const auto [firstRow, rows] = RowsSharedWith(other, dy);
    if ((dx >= width_) | (rows <= 0))
        return false;
    // The other's only column lands on this mask's only column, moved up by dx bits.
    const Word times = PowerOfTwo(dx);
    return ColumnMeets<kQuickIsExact>(ColumnWords(0) + firstRow, planeWords_,
                                      LowWords{other.ColumnWords(0) + (firstRow - dy), times}, other.planeWords_,
                                      rows);
}

template <bool kQuickIsExact>
[[gnu::always_inline]] inline bool PackedRowMask::TwoColumnsMeet(const PackedRowMask& other, int dx, int dy) const
{
    const auto [firstRow, rows] = RowsSharedWith(other, dy);
    if ((dx >= width_) | (rows <= 0))
        return false;
    const Word times = PowerOfTwo(dx & 63);
    const Word* theirs = other.ColumnWords(0) + (firstRow - dy);
    const LowWords firstOnly{theirs, times};
    // From 64 pixels on, the other's first column lands on this mask's second alone.
    if (dx >= 64)
        return ColumnMeets<kQuickIsExact>(ColumnWords(1) + firstRow, planeWords_, firstOnly, other.planeWords_, rows);
    const Word* first = ColumnWords(0) + firstRow;
    if (columns_ < 2 || dx + other.width_ <= 64)
        return ColumnMeets<kQuickIsExact>(first, planeWords_, firstOnly, other.planeWords_, rows);
    // Both columns: the other's second column (clear if it has none) and its first land on
    // this mask's second. (Walking first the column that holds the middle of the span they
    // share finds more hits at once but costs more than it saves: which one that is cannot be
    // foreseen.)
    return ColumnMeets<kQuickIsExact>(first, planeWords_, firstOnly, other.planeWords_, rows) ||
           ColumnMeets<kQuickIsExact>(ColumnWords(1) + firstRow, planeWords_, BothWords{theirs + other.height_, theirs, times},
                                      other.planeWords_, rows);
}

template <PackedRowMask::MeetsToTheRight kMeets>
bool PackedRowMask::AtWhole(const PackedRowMask& mine, const PackedRowMask& other, int dx, int dy)
{
    // The rule is symmetric: the mask to the right is the other.
    const PackedRowMask& left = dx >= 0 ? mine : other;
    const PackedRowMask& right = dx >= 0 ? other : mine;
    return (left.*kMeets)(right, dx >= 0 ? dx : -dx, dx >= 0 ? dy : -dy);
}

PackedRowMask::WholeTest PackedRowMask::WholeTestFor(const PackedRowMask& mine, const PackedRowMask& other)
{
    // Without lone pixels on either side the quick words are the pairs, and a meeting is a hit.
    const bool exact = !mine.hasSingles_ && !other.hasSingles_;
    const int columns = std::max(mine.columns_, other.columns_);
    if (columns <= 1)
        return exact ? &OneColumnPairsAtWhole : &AtWhole<&PackedRowMask::OneColumnMeets<false>>;
    if (columns <= 2)
        return exact ? &AtWhole<&PackedRowMask::TwoColumnsMeet<true>> : &AtWhole<&PackedRowMask::TwoColumnsMeet<false>>;
    return exact ? &AtWhole<&PackedRowMask::ColumnsMeet<true>> : &AtWhole<&PackedRowMask::ColumnsMeet<false>>;
}

template <class RowTest>
bool PackedRowMask::AnyRowMeets(const PackedRowMask& other, int step, const RowTest& meets) const
{
    // This mask's row r lies beside the other's row r + step.
    const int firstRow = std::max(0, -step);
    const int endRow = std::min(height_, other.height_ - step);
    // Overlapping shapes meet most often in the middle of the rows they share: from there
    // down, then the rows above.
    const int middle = firstRow + (endRow - firstRow) / 2;
    for (int row = middle; row < endRow; ++row)
        if (meets(Row(row), other.Row(row + step)))
            return true;
    for (int row = firstRow; row < middle; ++row)
        if (meets(Row(row), other.Row(row + step)))
            return true;
    return false;
}

template <class RowTest>
bool PackedRowMask::AnyStepMeets(const PackedRowMask& other, double dy, const RowTest& meets) const
{
    int firstStep;
    int lastStep;
    StepsWithinHalfARow(dy, firstStep, lastStep);
    for (int step = firstStep; step <= lastStep; ++step)
        if (AnyRowMeets(other, step, meets))
            return true;
    return false;
}

void PackedRowMask::StepsWithinHalfARow(double dy, int& firstStep, int& lastStep)
{
    // One, or two when the offset is a half.
    firstStep = -int(dy);
    lastStep = firstStep;
    if (double(-firstStep) != dy) {
        firstStep = -Floor(dy + 0.5);
        lastStep = Floor(-dy + 0.5);
    }
}

inline bool PackedRowMask::Reaches(const PackedRowMask& other, int shift, Window& w) const
{
    // Columns of this mask the other can reach.
    const int left = std::max(0, shift);
    const int right = std::min(width_ - 1, shift + other.width_);
    if (left > right || other.width_ == 0)
        return false;
    // Column 64 j of this mask is column 64 j - shift of the other's.
    const int back = -shift;
    w = {left / 64, right / 64, back >> 6, back & 63, (back - 1) >> 6, (back - 1) & 63};
    return true;
}

bool PackedRowMask::Overlaps(const PackedRowMask& other, double dx, double dy) const
{
    const int shift = Floor(dx);
    Window w;
    if (!Reaches(other, shift, w))
        return false;
    // Each row lies beside one whole row of the other's, or two when the offset is a half.
    if (dx == double(shift))
        return hasSingles_ || other.hasSingles_ ? AnyStepMeets(other, dy, WholeColumns{w})
                                                : AnyStepMeets(other, dy, PairsOnPairs{w});
    return hasSingles_ ? AnyStepMeets(other, dy, BetweenColumns{w}) : AnyStepMeets(other, dy, PairsOnSolid{w});
}
