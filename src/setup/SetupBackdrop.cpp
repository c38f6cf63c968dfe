/*
 * Paints the backdrop in layers, each over the one before: face, panel, faded icon, bevel line.
 * The rectangles come from small functions of the drawing's size or the page panel's place, so
 * they can be computed without a painter. No state is kept between calls.
 */
#include "setup/SetupBackdrop.h"

#include "common/GlobalImages.h"
#include "common/GlobalMethods.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"

#include <QPainter>

namespace SetupBackdrop {
namespace {

PicturePtr Faded(const PicturePtr& picture)
{
    return picture ? GlobalImages::MakeDisabledZRQ(picture, true) : nullptr;
}

// The rectangle's outline, one point wide, inside the rectangle.
void FrameRect(QPainter& g, const QRect& r, const QColor& colour)
{
    g.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    // Qt's bottom() and right() are the last row and column inside: a top of 36 and a height of
    // 333 put this line at 368.
    g.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    g.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    g.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

void PaintFadedIcon(QPainter& g, int windowHeight, int scale)
{
    // A missing picture costs only the watermark; the pair derives a missing twin.
    PicturePtr faded = Faded(ProjectPictures::picAppIcon_384x384());
    PicturePtr faded2x = Faded(ProjectPictures::picAppIcon_384x3842x());
    if (!faded && !faded2x)
        return;
    const PictureZRQ icon(std::move(faded), std::move(faded2x));
    GlobalImages::DrawPictureZRQ(g, &icon, kIconLeft, IconTop(windowHeight), scale);
}

}  // namespace

QRect FaceRect(QSize drawing)
{
    return QRect(0, 0, drawing.width() - 1, drawing.height() - 1);
}

QRect PanelRect(const QRect& pagePanel)
{
    return QRect(pagePanel.left(), pagePanel.top(), pagePanel.width(), pagePanel.height() - 5);
}

QRect BevelFrame(const QRect& pagePanel)
{
    // The height is that of PanelRect plus one point at either end: for a page panel 336 high, 336
    // - 5 + 2 = 333.
    return QRect(pagePanel.left() - 1, pagePanel.top() - 1, pagePanel.width() + 2, pagePanel.height() - 3);
}

int IconTop(int windowHeight)
{
    // A window 418 high gives (418 - 384) / 2.0 = 17; one lower than the icon gives a negative
    // top.
    return GlobalMethods::ToInt32((windowHeight - kIconHeight) / 2.0);
}

void Paint(QPainter& g, QSize drawing, const QRect& pagePanel, const QColor& bevel, int scale)
{
    g.fillRect(FaceRect(drawing), kFaceColor);
    g.fillRect(PanelRect(pagePanel), kPanelColor);
    // After the panel, because the two overlap: an icon 384 wide runs from -114 to 270, and a
    // panel starting at 181 would otherwise cover its right part.
    PaintFadedIcon(g, drawing.height(), scale);
    FrameRect(g, BevelFrame(pagePanel), bevel);
}

}  // namespace SetupBackdrop
