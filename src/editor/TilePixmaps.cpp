#include "editor/TilePixmaps.h"

const QPixmap& TilePixmaps::For(const PicturePtr& picture)
{
    // A handful of pictures: a walk is quicker than a hash.
    const qint64 key = picture->Image().cacheKey();
    for (Made& made : made_) {
        if (made.picture != picture)
            continue;
        if (made.imageKey != key) {
            made.pixmap = QPixmap::fromImage(picture->Image());
            made.imageKey = key;
        }
        return made.pixmap;
    }
    made_.push_back({picture, key, QPixmap::fromImage(picture->Image())});
    return made_.back().pixmap;
}
