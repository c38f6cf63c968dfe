#include "platform/Picture.h"

#include <QColor>
#include <QFile>
#include <QImageReader>

Picture::Picture(int width, int height)
    : image_(width > 0 ? width : 1, height > 0 ? height : 1, QImage::Format_ARGB32)
{
    image_.fill(QColor(255, 255, 255));
}

Picture::Picture(QImage image) : image_(std::move(image))
{
    // In place where the image is not shared: a decoded picture is converted without a copy.
    if (image_.format() != QImage::Format_ARGB32)
        image_.convertTo(QImage::Format_ARGB32);
}

PicturePtr Picture::Open(const std::filesystem::path& file)
{
    // Opened here, so that a missing file is simply no picture: a reader handed a path it
    // cannot open complains on the console for every read.
    QFile device(QString::fromStdString(file.string()));
    if (!device.open(QIODevice::ReadOnly))
        return nullptr;
    // Read first as the format its name says: asked for a format without the reader's
    // detection, Qt loads the one image plugin that reads it (or none, for its own formats)
    // rather than every plugin it has, which detection asks in turn. A file whose contents
    // are of another format is read with detection after all.
    QImageReader named(&device, QByteArray::fromStdString(file.extension().string()).mid(1).toLower());
    named.setAutoDetectImageFormat(false);
    QImage image = named.read();
    if (image.isNull() && device.seek(0))
        image = QImageReader(&device).read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
}

PicturePtr Picture::Create(int width, int height)
{
    return std::make_shared<Picture>(width, height);
}

QImage* Picture::Mask(bool create)
{
    if (!mask_ && create) {
        QImage mask(image_.size(), QImage::Format_ARGB32);
        mask.fill(QColor(0, 0, 0));
        mask_ = std::move(mask);
    }
    return mask_ ? &*mask_ : nullptr;
}

void Picture::SetMask(QImage mask)
{
    if (mask.size() != image_.size())
        mask = mask.scaled(image_.size());
    mask_ = mask.convertToFormat(QImage::Format_ARGB32);
}

QImage Picture::ComposedImage() const
{
    // Without a mask or white transparency the alpha channel is the picture's own: the
    // picture itself is the answer, shared rather than copied pixel by pixel.
    if (!mask_ && Transparent != 1)
        return image_.convertToFormat(QImage::Format_ARGB32);
    QImage out = image_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* maskLine = mask_ ? reinterpret_cast<const QRgb*>(mask_->constScanLine(y)) : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            QRgb p = line[x];
            int alpha = qAlpha(p);
            if (maskLine)
                alpha = alpha * (255 - qGray(maskLine[x])) / 255;
            if (Transparent == 1 && (p & 0x00FFFFFF) == 0x00FFFFFF)
                alpha = 0;
            line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), alpha);
        }
    }
    return out;
}

const QImage& Picture::DrawingImage() const
{
    const qint64 maskKey = mask_ ? mask_->cacheKey() : 0;
    if (drawing_.image.isNull() || drawing_.imageKey != image_.cacheKey() || drawing_.maskKey != maskKey ||
        drawing_.transparent != Transparent) {
        drawing_.image = ComposedImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        drawing_.imageKey = image_.cacheKey();
        drawing_.maskKey = maskKey;
        drawing_.transparent = Transparent;
    }
    return drawing_.image;
}

bool Picture::IsOpaqueAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return false;
    QRgb p = image_.pixel(x, y);
    if (qAlpha(p) == 0)
        return false;
    if (Transparent == 1 && (p & 0x00FFFFFF) == 0x00FFFFFF)
        return false;
    if (mask_ && qGray(mask_->pixel(x, y)) == 255)
        return false;
    return true;
}
