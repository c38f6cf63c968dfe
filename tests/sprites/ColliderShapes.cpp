/*
 * Draws the two pictures from formulas, so each run tests the same pixels. Both start as a white
 * sheet from Blank and are darkened where the shape test holds.
 */
#include "ColliderShapes.h"

#include <QImage>

#include <cmath>

namespace ColliderShapes {

namespace {

PicturePtr Blank(int width, int height)
{
    PicturePtr pic = Picture::Create(width, height);
    pic->Image().fill(qRgb(255, 255, 255));
    return pic;
}

bool InHole(double x, double y)
{
    struct Hole {
        double x, y, r;
    } const holes[] = {{30, 30, 7}, {58, 24, 5.5}, {50, 48, 9}};
    for (const Hole& h : holes)
        if ((x - h.x) * (x - h.x) + (y - h.y) * (y - h.y) <= h.r * h.r)
            return true;
    return false;
}

bool InBlob(int x, int y)
{
    const double dx = (x - 45.0) / 44.0;
    const double dy = (y - 35.0) / 34.0;
    const double angle = std::atan2(dy, dx);
    // The rim runs from 0.67 to 0.97 of the ellipse, so the blob stays inside the 90 × 70 sheet.
    const double rim = 0.82 + 0.1 * std::sin(5 * angle) + 0.05 * std::cos(11 * angle);
    return dx * dx + dy * dy <= rim * rim && !InHole(x, y);
}

}  // namespace

PicturePtr Disc64()
{
    PicturePtr pic = Blank(64, 64);
    QImage& image = pic->Image();
    // The centre lies between pixels 31 and 32; row 0 stays white, as 31.5² + 0.5² exceeds 31.5².
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5) <= 31.5 * 31.5)
                image.setPixel(x, y, qRgb(0, 0, 0));
    return pic;
}

PicturePtr HoledBlob()
{
    PicturePtr pic = Blank(90, 70);
    QImage& image = pic->Image();
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 90; ++x) {
            const bool bar = x == 44 && y >= 2 && y < 68;
            const bool speck = (x * 7 + y * 13) % 61 == 0;
            // Either test alone darkens a pixel, so the bar crosses the third hole: x 44 is 6 left
            // of its centre, within radius 9.
            if (InBlob(x, y) || bar || speck)
                image.setPixel(x, y, qRgb(20, 20, 20));
        }
    }
    return pic;
}

}  // namespace ColliderShapes
