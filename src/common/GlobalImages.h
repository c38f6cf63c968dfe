#pragma once

#include "platform/Picture.h"

#include <QString>

class PictureZRQ;
class QPainter;

// Drawing helpers the program's controls share: scaling with masks, drawing picture pairs at
// the window's backing scale, the disabled look and flat push and popup buttons.
namespace GlobalImages {

// A scaled copy of pic that keeps its aspect ratio and fits the requested size; the same object
// when the size is already right; nullptr when pic is nullptr or scaling fails. enlarge: may
// grow; centre: the image sits in the middle of its canvas; fullCanvas: the canvas is exactly
// the requested size; highQuality: smooth resampling.
PicturePtr ScalePictureWithMask(const PicturePtr& pic, int width, int height, bool enlarge, bool centre,
                                bool fullCanvas, bool highQuality);
PicturePtr ScaleZRQ(const PicturePtr& pic, int width, int height, bool enlarge, bool centre, bool fullCanvas,
                    bool highQuality);

// Draws the pair's twin when scale is 2, else its normal picture, at (x, y) at its pixel size
// divided by scale. Nothing when the pair or that picture is missing.
void DrawPictureZRQ(QPainter& g, const PictureZRQ* pic, int x, int y, int scale);

// A brightened copy with the source's transparency; lighter brightens more.
PicturePtr MakeDisabledZRQ(const PicturePtr& pic, bool lighter);

// The flat button's measures for one call.
struct FlatButtonLayout {
    int Pad = 0;
    int CaptionWidth = 0;
    int IconWidth = 0;
    int ArrowsWidth = 0;
    int Width = 0;      // w
    int TextX = 0;
    int WrapWidth = 0;  // the room the caption may take before it is shortened
};
FlatButtonLayout ComputeFlatButtonLayout(int x, int captionTextWidth, int iconPicWidth, int arrowsPicWidth,
                                         int width, int maxWidth, bool square, bool popupArrows);

// The flat, 18-pixel-high push button (state 0 normal, 1 pressed, 2 disabled; width -1: as wide
// as its content; maxWidth -1: no limit). popupArrows makes it the popup form.
void DrawFlatButtonZRQ(QPainter& g, int x, int y, int scale, const QString& caption, const PictureZRQ* icon,
                       int width, int maxWidth, int state, bool square, bool insetLeft, bool insetRight,
                       bool popupArrows);
void DrawFlatPopupZRQ(QPainter* g, int x, int y, int scale, const QString& caption, const PictureZRQ* icon,
                      int width, int maxWidth, int state, bool square, bool insetLeft, bool insetRight);

// The colours of a flat button in a state.
struct FlatButtonColors {
    QRgb BodyTop;
    QRgb BodyBottom;
    QRgb Border;
};
FlatButtonColors FlatButtonColorsFor(int state);

}  // namespace GlobalImages
