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

private:
    // Each row is stored with one clear word before and two after its own, so that gathering
    // the other's columns for any word this mask can reach needs no bounds checks.
    static constexpr int kPadBefore = 1;
    static constexpr int kPadding = 3;

    const std::uint64_t* Row(const std::vector<std::uint64_t>& bits, int row) const
    {
        return bits.data() + std::size_t(row) * std::size_t(stride_) + kPadBefore;
    }
    // Whether word j of a row, where some column is solid in both, holds a column that counts.
    bool WordMeets(int row, const PackedRowMask& other, int otherRow, int j, int shift, bool between) const;

    int width_ = 0;
    int height_ = 0;
    int words_ = 0;
    int stride_ = 0;
    std::vector<std::uint64_t> solid_;
    std::vector<std::uint64_t> pairs_;    // the column and the next one solid
    std::vector<std::uint64_t> inner_;    // the column and both neighbours solid
    std::vector<std::uint64_t> singles_;  // solid, both neighbours empty
    std::vector<char> rowHasSingles_;
};
