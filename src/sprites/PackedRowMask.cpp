#include "sprites/PackedRowMask.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kOne = 1;

// std::floor without the library call; v must fit an int.
int Floor(double v)
{
    const int i = int(v);
    return double(i) > v ? i - 1 : i;
}

// The 64 columns of a padded row that start `bits` bits into its word `index`.
inline std::uint64_t Gather(const std::uint64_t* row, int index, int bits)
{
    // Two steps for the high word, so that no shift is by 64 when bits is 0.
    return (row[index] >> bits) | ((row[index + 1] << 1) << (63 - bits));
}

}  // namespace

PackedRowMask::PackedRowMask(int width, int height, const std::vector<Run>& runs)
    : width_(width), height_(height), words_((width + 63) / 64), stride_(words_ + kPadding)
{
    const std::size_t size = std::size_t(stride_) * std::size_t(height_);
    solid_.assign(size, 0);
    pairs_.assign(size, 0);
    inner_.assign(size, 0);
    singles_.assign(size, 0);
    rowHasSingles_.assign(std::size_t(height_), 0);
    const auto set = [this](std::vector<std::uint64_t>& bits, int row, int column) {
        bits[std::size_t(row) * std::size_t(stride_) + kPadBefore + std::size_t(column / 64)] |= kOne << (column % 64);
    };
    for (const Run& run : runs) {
        if (run.first == run.last) {
            set(singles_, run.row, run.first);
            rowHasSingles_[std::size_t(run.row)] = 1;
        }
        for (int c = run.first; c <= run.last; ++c) {
            set(solid_, run.row, c);
            if (c < run.last)
                set(pairs_, run.row, c);
            if (c > run.first && c < run.last)
                set(inner_, run.row, c);
        }
    }
}

inline bool PackedRowMask::WordMeets(int row, const PackedRowMask& other, int otherRow, int j, int shift,
                                     bool between) const
{
    // Column 64 j of this mask is column 64 j - shift of the other's.
    const int back = -shift;
    const int index = j + (back >> 6);
    const int bits = back & 63;
    const auto theirs = [&](const std::vector<std::uint64_t>& rows) {
        return Gather(other.Row(rows, otherRow), index, bits);
    };
    // Pairs meet most often; lone pixels are looked at only when they do not.
    if ((Row(pairs_, row)[j] & theirs(between ? other.solid_ : other.pairs_)) != 0)
        return true;
    if (between) {
        // A lone pixel between two of the other's: a pair of the other's one column further right.
        const std::uint64_t pairRight =
            Gather(other.Row(other.pairs_, otherRow), j + ((back - 1) >> 6), (back - 1) & 63);
        return (Row(singles_, row)[j] & pairRight) != 0;
    }
    return ((Row(singles_, row)[j] & theirs(other.inner_)) | (Row(inner_, row)[j] & theirs(other.singles_))) != 0;
}

bool PackedRowMask::Overlaps(const PackedRowMask& other, double dx, double dy) const
{
    const int shift = Floor(dx);
    const bool between = dx != double(shift);
    // Columns of this mask the other can reach.
    const int left = std::max(0, shift);
    const int right = std::min(width_ - 1, shift + other.width_);
    if (left > right || other.width_ == 0)
        return false;
    const int from = left / 64;
    const int to = right / 64;
    const int index = (-shift) >> 6;
    const int bits = (-shift) & 63;
    // Without lone pixels in a row, on whole columns a pair of each must meet, between columns
    // a pair of this mask's any pixel of the other's.
    const std::vector<std::uint64_t>& otherPlain = between ? other.solid_ : other.pairs_;
    // Rows within half a pixel: one, or two when the offset is a half.
    int firstStep = -int(dy);
    int lastStep = firstStep;
    if (double(-firstStep) != dy) {
        firstStep = -Floor(dy + 0.5);
        lastStep = Floor(-dy + 0.5);
    }
    for (int step = firstStep; step <= lastStep; ++step) {
        const int firstRow = std::max(0, -step);
        const int endRow = std::min(height_, other.height_ - step);
        // Overlapping shapes meet most often in the middle of the rows they share: from there
        // down, then the rows above.
        const int middle = firstRow + (endRow - firstRow) / 2;
        for (int k = firstRow; k < endRow; ++k) {
            const int row = k < endRow - middle + firstRow ? middle + (k - firstRow) : k - (endRow - middle);
            const int otherRow = row + step;
            if (!rowHasSingles_[std::size_t(row)] && (between || !other.rowHasSingles_[std::size_t(otherRow)])) {
                const std::uint64_t* mine = Row(pairs_, row);
                const std::uint64_t* theirs = other.Row(otherPlain, otherRow);
                for (int j = from; j <= to; ++j)
                    if ((mine[j] & Gather(theirs, j + index, bits)) != 0)
                        return true;
                continue;
            }
            const std::uint64_t* mine = Row(solid_, row);
            const std::uint64_t* theirs = other.Row(other.solid_, otherRow);
            // Every column that counts is solid in both: only such words need a closer look.
            for (int j = from; j <= to; ++j)
                if ((mine[j] & Gather(theirs, j + index, bits)) != 0 && WordMeets(row, other, otherRow, j, shift, between))
                    return true;
        }
    }
    return false;
}
