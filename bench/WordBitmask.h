#pragma once
// The yardstick for the collider's unturned test: a plain bitmask of solid pixels, tested as
// fast as a word-packed bitmask allows. Two masks overlap when any solid pixel of one lies on a
// solid pixel of the other.
//
// The method. A mask is a set of columns, each 64 pixels wide; a column is one 64-bit word per
// row (bit b of the word of row y is the pixel at x = 64 × column + b, y), and the words of a
// column are stored one row after another, the columns one after another. For a test at a
// given offset the pair is ordered so that the right-hand mask lies dx ≥ 0 pixels to the right
// of the left-hand one (the test is symmetric); then the right-hand mask's column c lands on
// the left-hand mask's columns dx / 64 + c and dx / 64 + c + 1, moved up by dx % 64 bits. For
// each column of the left-hand mask that the other reaches, the rows both masks share are
// walked in memory order, down the left-hand column and down the one or two right-hand columns
// that land on it: each right-hand word is shifted into place and its neighbour column's bits
// are ORed in, the result ANDed with the left-hand word, and the test stops at the first word
// pair with a common bit. Columns and rows outside the overlap are never touched, no word is
// read twice in one column's walk, and nothing is allocated. The shifts are done as
// multiplications by 2^shift (the low and high halves of the wide product), which costs fewer
// micro-ops than a shift by a variable count.
#include <cstdint>
#include <vector>

class QImage;

class WordBitmask {
public:
    // A pixel is solid unless its red, green and blue are all at least threshold.
    WordBitmask(const QImage& image, int threshold);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // other's top-left pixel at (dx, dy) in this mask's pixels.
    bool Overlaps(const WordBitmask& other, int dx, int dy) const
    {
        // Boxes apart, the most common answer, without a call.
        if (dx >= width_ || dy >= height_ || dx <= -other.width_ || dy <= -other.height_)
            return false;
        return dx >= 0 ? OverlapsToTheRight(other, dx, dy) : other.OverlapsToTheRight(*this, -dx, -dy);
    }

private:
    using Word = std::uint64_t;

    // other lies dx ≥ 0 pixels to the right, and the boxes share pixels.
    bool OverlapsToTheRight(const WordBitmask& other, int dx, int dy) const;
    const Word* Column(int column) const { return words_.data() + std::size_t(column) * std::size_t(height_); }

    int width_;
    int height_;
    int columns_;
    std::vector<Word> words_;
};
