#pragma once

#include "platform/Picture.h"
#include "sprites/PackedRowMask.h"

#include <cstdint>
#include <memory>
#include <vector>

class QImage;

// The runs of solid pixels of one picture at one threshold, row by row or column by column,
// with what the collider derives from them: their packed form (rows only) and the largest
// distance of a run's end from the picture's centre. They are made once from the pixels and
// shared, unchanged, by every collider of the same pixels, so that a sprite that changes its
// look or a new sprite of a known picture reads no pixel.
//
// Pixels are known by QImage::cacheKey, which a change to the pixels renews: a picture drawn
// into gets runs of its new pixels. Runs are kept while their picture lives and still shows
// those pixels, or while a collider holds them.
class PictureRuns {
public:
    struct Segment {
        double x1, y1, x2, y2;
        bool operator==(const Segment&) const = default;
    };

    // The runs of the picture's pixels (or of its mask, none if it has none) inside width ×
    // height: a pixel is empty when its red, green and blue are all at least threshold.
    static std::shared_ptr<const PictureRuns> Of(const PicturePtr& picture, bool fromMask, int width, int height,
                                                 int threshold, bool alongRows);
    // How many run sets were read from pixels so far: what a cache hit saves.
    static std::uint64_t Readings();

    // Reads the runs of pixels inside width × height (the size the packed rows and the centre
    // are of); a null image has none.
    PictureRuns(const QImage& pixels, int width, int height, int threshold, bool alongRows);
    PictureRuns(const PictureRuns&) = delete;
    PictureRuns& operator=(const PictureRuns&) = delete;

    // In picture coordinates, sorted by row (columns: by column).
    const std::vector<Segment>& Runs() const { return runs_; }
    // The rows packed; only for rows of a picture below 65,536 pixels each way (empty otherwise).
    const PackedRowMask& Mask() const { return mask_; }
    // The largest squared distance of a run's end from (width / 2, height / 2).
    double LargestDistanceSquared() const { return largestDistanceSquared_; }

private:
    std::vector<Segment> runs_;
    PackedRowMask mask_;
    double largestDistanceSquared_ = 0;
};
