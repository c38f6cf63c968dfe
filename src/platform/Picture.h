#pragma once

#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>

class Picture;
// Pictures are shared: caches and the game compare them by identity, so they are handed around
// by pointer and never copied behind the caller's back.
using PicturePtr = std::shared_ptr<Picture>;

// A bitmap with the two transparency devices the drawing code relies on: an optional mask
// (black opaque, white clear, greys in between) and the Transparent flag, with which pure white
// (255,255,255) pixels are see-through.
class Picture {
public:
    // A new picture of the given size, filled with opaque white.
    Picture(int width, int height);
    explicit Picture(QImage image);

    // Loads a picture file; nullptr when it cannot be read.
    static PicturePtr Open(const std::filesystem::path& file);
    static PicturePtr Create(int width, int height);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    // The mask, created fully opaque (black) on first use when create is true; nullptr when the
    // picture has none and create is false.
    QImage* Mask(bool create = true);
    const QImage* Mask() const { return mask_ ? &*mask_ : nullptr; }
    bool HasMask() const { return mask_.has_value(); }
    void SetMask(QImage mask);
    void RemoveMask() { mask_.reset(); }

    // 1: pure white pixels are see-through; 0: every pixel is as its colour and mask say.
    int Transparent = 0;

    // The picture as premultiplication-free ARGB with the mask and the Transparent flag folded
    // into the alpha channel: what a texture or a collider sees.
    QImage ComposedImage() const;
    // The composed image premultiplied, as the raster painter draws it: made at the first call
    // and kept until the picture, its mask or its flag changes, so that drawing the picture
    // again converts nothing. Not to be called from two threads at once.
    const QImage& DrawingImage() const;

    // Whether the pixel at (x, y) is at least partly opaque after mask and flag.
    bool IsOpaqueAt(int x, int y) const;

private:
    // What the kept drawing image was made from: any change to the picture or its mask gives
    // them a new cache key.
    struct DrawingCache {
        qint64 imageKey = 0;
        qint64 maskKey = 0;
        int transparent = 0;
        QImage image;
    };

    QImage image_;
    std::optional<QImage> mask_;
    mutable DrawingCache drawing_;
};
