#pragma once
// The yardstick for the collider's unturned test: a plain bitmask of solid pixels, each row
// packed into 64-bit words, tested by shifting the other mask's words into place and ANDing.
// Two masks overlap when any solid pixel of one lies on a solid pixel of the other.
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
    bool Overlaps(const WordBitmask& other, int dx, int dy) const;

private:
    int width_;
    int height_;
    int wordsPerRow_;
    std::vector<std::uint64_t> words_;
};
