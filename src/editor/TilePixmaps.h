#pragma once

#include "platform/Picture.h"

#include <QPixmap>
#include <vector>

// The tile pictures as the grid draws them: each converted once into the window system's own
// pixel format, instead of at every cell of every repaint. A picture whose pixels change since
// is converted again.
class TilePixmaps {
public:
    const QPixmap& For(const PicturePtr& picture);

private:
    struct Made {
        PicturePtr picture;
        qint64 imageKey = 0;
        QPixmap pixmap;
    };
    std::vector<Made> made_;
};
