#pragma once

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
    bool OverlapsAtWhole(const PackedRowMask& other, int dx, int dy) const;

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

    const std::uint64_t* Row(int row) const
    {
        return bits_.data() + std::size_t(row) * std::size_t(rowStride_) + kPadBefore * kKinds;
    }

    int width_ = 0;
    int height_ = 0;
    int rowStride_ = 0;  // words from one row to the next
    bool hasSingles_ = false;
    std::vector<std::uint64_t> bits_;
};
