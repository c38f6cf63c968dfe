/*
 * Draws the application's icon on a canvas of fixed size. DrawIcon prefers the project's pictures
 * and otherwise builds a pair from the desktop's icon; with neither it draws nothing. It is static
 * and keeps no state, so it can draw with any painter it is given.
 */
#include "controls/ApplicationIconCanvas.h"

#include "common/GlobalImages.h"
#include "common/ProjectPictures.h"
#include "common/PictureZRQ.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace {

// The program's own icon as the desktop shows it, square at the given size; nullptr without one.
PicturePtr DesktopIcon(int size)
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon::fromTheme(QApplication::desktopFileName());
    if (icon.isNull())
        return nullptr;
    QImage image = icon.pixmap(QSize(size, size)).toImage();
    if (image.isNull())
        return nullptr;
    // The icon may have no picture of the requested size, so the result is scaled to it.
    if (image.size() != QSize(size, size))
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<Picture>(std::move(image));
}

}  // namespace

ApplicationIconCanvas::ApplicationIconCanvas(QWidget* parent) : CanvasZRQ(parent)
{
    resize(kSize, kSize);
}

void ApplicationIconCanvas::Event_Open()
{
    resize(kSize, kSize);
}

void ApplicationIconCanvas::DrawIcon(QPainter& g, int scale)
{
    if (PicturePtr icon = ProjectPictures::picAppIcon()) {
        const PictureZRQ pair(icon, ProjectPictures::picAppIcon2x());
        GlobalImages::DrawPictureZRQ(g, &pair, 0, 0, scale);
        return;
    }
    PicturePtr normal = DesktopIcon(kSize);
    if (!normal)
        return;
    // The pair is 64 and 128 pixels wide and is fetched anew at each call.
    const PictureZRQ pair(normal, DesktopIcon(kSize * 2));
    GlobalImages::DrawPictureZRQ(g, &pair, 0, 0, scale);
}

void ApplicationIconCanvas::Event_Paint(QPainter& g)
{
    // The icon goes first because the base raises Paint, whose slots then draw over it.
    DrawIcon(g, BackingScale());
    CanvasZRQ::Event_Paint(g);
}
