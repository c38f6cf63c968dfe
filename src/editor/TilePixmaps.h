#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <vector>

// The grid's cells as it draws them, each look made once as a pixmap in the window system's
// own pixel format: a cell of a size is white, then its tile picture from the corner, then a
// grid line along its right and bottom edges, then for a selected row an outline from the
// corner to (width - 1, height - 2). A repaint then copies one pixmap per cell. A picture whose
// pixels change since is made again.
class TilePixmaps {
public:
    // outline: the selected row's outline colour, or an invalid colour for a row not selected.
    const QPixmap& Cell(const PicturePtr& picture, QSize size, const QColor& gridLine, const QColor& outline);

private:
    struct Made {
        PicturePtr picture;
        qint64 imageKey = 0;
        QSize size;
        QRgb gridLine = 0;
        bool outlined = false;
        QRgb outline = 0;
        QPixmap pixmap;
    };
    static QPixmap Compose(const PicturePtr& picture, QSize size, const QColor& gridLine, const QColor& outline);

    std::vector<Made> made_;
};
