#include "files/FileIcon.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>

namespace FolderItemExtension {
namespace {

QIcon DesktopIcon(const FolderItem& file)
{
    static QFileIconProvider provider;
    return provider.icon(QFileInfo(file.NativePath()));
}

QIcon ThemeIcon(const FolderItem& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file.NativePath());
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon;
}

// The image drawn centred into a transparent square of the size, scaled to fit it.
QImage Fitted(const QImage& image, int size)
{
    QImage square(size, size, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    if (image.isNull())
        return square;
    const QImage scaled = image.size() == QSize(size, size)
                              ? image
                              : image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&square);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return square;
}

// The icon's image at exactly the size, nullptr when it has none.
std::optional<QImage> IconImage(const QIcon& icon, int size)
{
    if (icon.isNull())
        return std::nullopt;
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    if (image.isNull())
        return std::nullopt;
    return Fitted(image.convertToFormat(QImage::Format_ARGB32), size);
}

// The image's colours on white with its transparency as the mask: black where it is opaque,
// white where clear, greys between.
PicturePtr WithMask(const QImage& image)
{
    QImage colours(image.size(), QImage::Format_RGB32);
    colours.fill(Qt::white);
    QPainter(&colours).drawImage(0, 0, image);
    QImage mask(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            out[x] = uchar(255 - qAlpha(in[x]));
    }
    auto picture = std::make_shared<Picture>(std::move(colours));
    picture->SetMask(std::move(mask));
    return picture;
}

PicturePtr FromIcon(const QIcon& icon, int size)
{
    const std::optional<QImage> image = IconImage(icon, size);
    return image ? WithMask(*image) : nullptr;
}

// A thumbnail of a picture file; nullptr for anything that is not a picture.
PicturePtr Thumbnail(const FolderItem& file, int size)
{
    QImageReader reader(file.NativePath());
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return WithMask(Fitted(image.convertToFormat(QImage::Format_ARGB32), size));
}

// The icon's own image of exactly that size; nullptr when none is stored.
PicturePtr StoredImage(const QIcon& icon, int size)
{
    if (!icon.availableSizes().contains(QSize(size, size)))
        return nullptr;
    return FromIcon(icon, size);
}

}  // namespace

PicturePtr IconZRQ(const FolderItem& file, int size, bool flag, int method)
{
    if (!file.Exists() || size <= 0)
        return nullptr;
    if (method == -1)
        method = 3;
    switch (method) {
    case 1: return FromIcon(ThemeIcon(file), size);
    case 2: {
        const std::optional<QImage> image = IconImage(DesktopIcon(file), size);
        return image ? std::make_shared<Picture>(*image) : nullptr;
    }
    case 3: return FromIcon(DesktopIcon(file), size);
    case 4:
        if (PicturePtr thumbnail = Thumbnail(file, size))
            return thumbnail;
        return IconZRQ(file, size, flag, 3);
    default: return StoredImage(DesktopIcon(file), size);
    }
}

}  // namespace FolderItemExtension
