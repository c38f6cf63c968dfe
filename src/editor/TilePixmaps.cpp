/*
 * Caches finished grid cells so that repainting does not compose them again. Cell searches the
 * looks made so far, refreshes one whose picture has new pixels, or composes and stores a new one.
 * Entries are not removed, so the cache grows with the number of distinct looks.
 */
#include "editor/TilePixmaps.h"

#include <QPainter>

#include <algorithm>

// The returned reference points into the vector: use it before the next call, since adding a look
// may move the entries.
const QPixmap& TilePixmaps::Cell(const PicturePtr& picture, QSize size, const QColor& gridLine, const QColor& outline)
{
    // Qt gives an image a new cache key when its pixels are altered. A cell without a picture uses
    // 0.
    const qint64 key = picture ? picture->Image().cacheKey() : 0;
    const bool outlined = outline.isValid();
    // A few dozen looks at most: a walk is quicker than a hash.
    for (Made& made : made_) {
        if (made.picture != picture || made.size != size || made.gridLine != gridLine.rgba() ||
            made.outlined != outlined || (outlined && made.outline != outline.rgba()))
            continue;
        // Same look but changed pixels: the entry is remade in place, so outdated copies do not
        // pile up.
        if (made.imageKey != key) {
            made.pixmap = Compose(picture, size, gridLine, outline);
            made.imageKey = key;
        }
        return made.pixmap;
    }
    made_.push_back({picture, key, size, gridLine.rgba(), outlined, outlined ? outline.rgba() : 0,
                     Compose(picture, size, gridLine, outline)});
    return made_.back().pixmap;
}

QPixmap TilePixmaps::Compose(const PicturePtr& picture, QSize size, const QColor& gridLine, const QColor& outline)
{
    QPixmap cell(size);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    const int w = size.width();
    const int h = size.height();
    if (picture) {
        const QImage& image = picture->Image();
        // Copies at most the cell's size without scaling. A larger picture is cropped, and a
        // smaller one leaves white to its right and below.
        painter.drawImage(0, 0, image, 0, 0, std::min(w, image.width()), std::min(h, image.height()));
    }
    // Lines one pixel wide, filled as rectangles: the same pixels as drawn lines.
    painter.fillRect(w - 1, 0, 1, h, gridLine);
    painter.fillRect(0, h - 1, w, 1, gridLine);
    if (outline.isValid()) {
        painter.fillRect(0, 0, w, 1, outline);
        // In a 50 by 50 cell the bottom outline is row 48, which leaves the grid line in row 49
        // visible. The right outline covers the grid line in column 49, down to row 48.
        painter.fillRect(0, h - 2, w, 1, outline);
        painter.fillRect(0, 0, 1, h - 1, outline);
        painter.fillRect(w - 1, 0, 1, h - 1, outline);
    }
    return cell;
}
