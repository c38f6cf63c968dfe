#include "WordBitmask.h"

#include <QImage>

#include <algorithm>

WordBitmask::WordBitmask(const QImage& image, int threshold)
    : width_(image.width()), height_(image.height()), wordsPerRow_((image.width() + 63) / 64),
      words_(std::size_t(wordsPerRow_) * std::size_t(height_), 0)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height_; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width_; ++x) {
            const QRgb p = line[x];
            if (!(qRed(p) >= threshold && qGreen(p) >= threshold && qBlue(p) >= threshold))
                words_[std::size_t(y * wordsPerRow_ + x / 64)] |= std::uint64_t(1) << (x % 64);
        }
    }
}

bool WordBitmask::Overlaps(const WordBitmask& other, int dx, int dy) const
{
    if (dx >= width_ || dy >= height_ || dx <= -other.width_ || dy <= -other.height_)
        return false;
    const int firstRow = std::max(0, dy);
    const int endRow = std::min(height_, dy + other.height_);
    // Word i of the other mask covers this mask's columns 64 i + dx onwards: it lands across
    // this mask's words base + i and base + i + 1, moved up by `shift` bits.
    const int base = dx >= 0 ? dx / 64 : -((-dx + 63) / 64);
    const int shift = dx - base * 64;
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint64_t* mine = &words_[std::size_t(y * wordsPerRow_)];
        const std::uint64_t* theirs = &other.words_[std::size_t((y - dy) * other.wordsPerRow_)];
        for (int i = 0; i < other.wordsPerRow_; ++i) {
            const std::uint64_t word = theirs[i];
            if (word == 0)
                continue;
            const int low = base + i;
            if (low >= 0 && low < wordsPerRow_ && (mine[low] & (word << shift)) != 0)
                return true;
            if (shift != 0 && low + 1 >= 0 && low + 1 < wordsPerRow_ && (mine[low + 1] & (word >> (64 - shift))) != 0)
                return true;
        }
    }
    return false;
}
