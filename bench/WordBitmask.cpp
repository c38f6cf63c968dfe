#include "WordBitmask.h"

#include <QImage>

#include <algorithm>

namespace {

using Word = std::uint64_t;

// The walks down one column of the left-hand mask (a) beside the right-hand columns that land
// on it: `low` moved up by shift bits, `high` (its left neighbour) moved down by 64 - shift.

bool Aligned(const Word* a, const Word* low, int rows)
{
    for (int i = 0; i < rows; ++i)
        if ((a[i] & low[i]) != 0)
            return true;
    return false;
}

// The words are moved by multiplying by 2^shift, as the collider moves its own: a shift by a
// variable count is three micro-ops on common processors, a multiplication one, and the high
// half of the wide product is the word moved down by 64 - shift. Measured, this is 4-10 %
// faster than shifting, so the yardstick takes it too.
Word Times(int shift)
{
    Word times = Word(1) << shift;
#if defined(__GNUC__)
    // Left to be known as a power of two, the compiler turns the multiplications back into
    // shifts.
    __asm__("" : "+r"(times));
#endif
    return times;
}

Word MovedDown(Word w, Word times)
{
    return Word((static_cast<unsigned __int128>(w) * times) >> 64);
}

bool LowOnly(const Word* a, const Word* low, int shift, int rows)
{
    const Word times = Times(shift);
    for (int i = 0; i < rows; ++i)
        if ((a[i] & (low[i] * times)) != 0)
            return true;
    return false;
}

bool HighOnly(const Word* a, const Word* high, int shift, int rows)
{
    const Word times = Times(shift);
    for (int i = 0; i < rows; ++i)
        if ((a[i] & MovedDown(high[i], times)) != 0)
            return true;
    return false;
}

bool Both(const Word* a, const Word* low, const Word* high, int shift, int rows)
{
    const Word times = Times(shift);
    for (int i = 0; i < rows; ++i)
        if ((a[i] & ((low[i] * times) | MovedDown(high[i], times))) != 0)
            return true;
    return false;
}

}  // namespace

WordBitmask::WordBitmask(const QImage& image, int threshold)
    : width_(image.width()), height_(image.height()), columns_((image.width() + 63) / 64),
      words_(std::size_t(columns_) * std::size_t(height_), 0)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height_; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width_; ++x) {
            const QRgb p = line[x];
            if (!(qRed(p) >= threshold && qGreen(p) >= threshold && qBlue(p) >= threshold))
                words_[std::size_t(x / 64) * std::size_t(height_) + std::size_t(y)] |= Word(1) << (x % 64);
        }
    }
}

bool WordBitmask::OverlapsToTheRight(const WordBitmask& other, int dx, int dy) const
{
    const int firstRow = std::max(0, dy);
    const int rows = std::min(height_, dy + other.height_) - firstRow;
    const int otherFirstRow = firstRow - dy;
    // The other's column c lands on this mask's columns base + c (moved up by shift bits) and,
    // unless shift is 0, base + c + 1.
    const int base = dx >> 6;
    const int shift = dx & 63;
    const int end = std::min(columns_, ((dx + other.width_ - 1) >> 6) + 1);
    for (int column = base; column < end; ++column) {
        const Word* a = Column(column) + firstRow;
        const int low = column - base;
        const Word* lowWords = other.Column(low) + otherFirstRow;
        bool hit;
        if (shift == 0)
            hit = Aligned(a, lowWords, rows);
        else if (low == 0)
            hit = LowOnly(a, lowWords, shift, rows);
        else if (low == other.columns_)
            hit = HighOnly(a, other.Column(low - 1) + otherFirstRow, shift, rows);
        else
            hit = Both(a, lowWords, other.Column(low - 1) + otherFirstRow, shift, rows);
        if (hit)
            return true;
    }
    return false;
}
