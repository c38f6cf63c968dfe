/*
 * Scales pictures together with their masks, brightens them for a disabled look, and paints flat
 * push and popup buttons. A button is drawn in a fixed order: its measures come from
 * ComputeFlatButtonLayout and its colours from FlatButtonColorsFor, then the gradient body, the
 * border, the arrows, the icon and the caption go on top of each other. Bodies are built at twice
 * their drawn size and shrunk through DrawPictureInto, which also draws the picture pairs. No
 * state is kept between calls, but the button code leaves its font, pen and brush set on the
 * caller's painter.
 */
#include "common/GlobalImages.h"

#include "common/UniversalExtension.h"

#include "common/GlobalMethods.h"
#include "common/ProjectPictures.h"
#include "common/PictureZRQ.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace GlobalImages {
namespace {

using GlobalMethods::ToInt32;

// The bodies drawn below are 16 high, which is this less one border row at the top and one at the
// bottom, so these numbers must change together.
constexpr int kFlatButtonHeight = 18;

// Stretches to exactly the given size; keeping the proportions is up to the caller, which works
// out both sides from one ratio.
QImage ScaledImage(const QImage& source, int width, int height, bool highQuality)
{
    return source.scaled(width, height, Qt::IgnoreAspectRatio,
                         highQuality ? Qt::SmoothTransformation : Qt::FastTransformation);
}

// Draws a picture at its own size with its mask and Transparent flag applied.
void DrawMasked(QPainter& g, const Picture& picture, int x, int y)
{
    g.drawImage(x, y, picture.ComposedImage());
}

void ClearImage(QImage& image)
{
    image.fill(Qt::transparent);
}

// Builds a body at double resolution: 32 rows for the 16 that are drawn, with the width doubled by
// the callers, so that it stays sharp at a backing scale of 2. A width below 1 is raised to 1, as
// a very narrow button would otherwise ask for an empty picture.
PicturePtr MakeBody(int width, const FlatButtonColors& colours, bool rounded)
{
    auto body = Picture::Create(std::max(1, width), 32);
    {
        QPainter painter(&body->Image());
        // The body: lines blended in hue, saturation and value from the top colour down.
        UniversalExtension::PaintGradientZRQ(painter, 0, body->Height() - 1, 0, QColor::fromRgb(colours.BodyTop),
                                             QColor::fromRgb(colours.BodyBottom), -1, body->Width());
    }
    QImage* mask = body->Mask(true);
    // In a mask white hides and black shows: all is hidden first, then the shape is painted black.
    // Antialiasing leaves grey along the round corners, which makes them partly transparent.
    mask->fill(Qt::white);
    QPainter painter(mask);
    if (rounded) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(0, 0, body->Width(), body->Height()), 4.5, 4.5);
    } else {
        painter.fillRect(mask->rect(), Qt::black);
    }
    return body;
}

// Draws the whole of a picture into the rectangle, its mask applied.
void DrawPictureInto(QPainter& g, const Picture& picture, const QRect& target)
{
    // The saved state keeps the smoothing hint from leaking into the caller's later drawing.
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, picture.DrawingImage(), QRect(0, 0, picture.Width(), picture.Height()));
    g.restore();
}

}  // namespace

PicturePtr ScalePictureWithMask(const PicturePtr& pic, int width, int height, bool enlarge, bool centre,
                                bool fullCanvas, bool highQuality)
{
    if (!pic)
        return nullptr;
    const int w = pic->Width();
    const int h = pic->Height();
    // The caller then shares the source object, so changing the result in place would change pic
    // as well.
    if (w == width && h == height)
        return pic;

    // The smaller of the two ratios makes both sides fit: 64x32 into 16x16 gives min(0.25, 0.5) =
    // 0.25 and so 16x8. The inner max calls avoid a division by zero for an empty picture.
    const double ratio = std::min(double(width) / std::max(w, 1), double(height) / std::max(h, 1));
    int scaledWidth = w;
    int scaledHeight = h;
    // Only a picture that already fits, with enlarge off, keeps its size; one too large on either
    // side is shrunk whatever enlarge says. The lower limit of 1 keeps a thin picture from
    // vanishing: 100x1 into 10x10 becomes 10x1, not 10x0.
    if (!(w <= width && h <= height && !enlarge)) {
        scaledWidth = std::max(ToInt32(ratio * w), 1);
        scaledHeight = std::max(ToInt32(ratio * h), 1);
    }
    const int canvasWidth = fullCanvas ? width : scaledWidth;
    const int canvasHeight = fullCanvas ? height : scaledHeight;

    Picture canvas(canvasWidth, canvasHeight);
    const bool sourceHasMask = pic->HasMask();
    if (sourceHasMask)
        ClearImage(canvas.Image());

    const QImage image = ScaledImage(pic->Image(), scaledWidth, scaledHeight, highQuality);
    if (image.isNull())
        return nullptr;
    // On a full 16x16 canvas a 16x8 image lands at y = 8 - 4 = 4. Without fullCanvas the canvas
    // has the image's own size and both offsets are 0.
    const int drawX = centre ? ToInt32(canvasWidth / 2.0 - image.width() / 2.0) : 0;
    const int drawY = centre ? ToInt32(canvasHeight / 2.0 - image.height() / 2.0) : 0;
    {
        QPainter painter(&canvas.Image());
        painter.drawImage(drawX, drawY, image);
    }

    if (sourceHasMask && pic->Mask()) {
        const QImage mask = ScaledImage(*pic->Mask(), scaledWidth, scaledHeight, highQuality);
        // A mask that cannot be scaled does not fail the call: it is logged and the picture goes
        // on without it.
        if (mask.isNull()) {
            SystemLog::Write(QStringLiteral("Failed to properly scale mask for picture."));
        } else {
            QPainter painter(canvas.Mask(true));
            painter.drawImage(centre ? ToInt32(canvasWidth / 2.0 - mask.width() / 2.0) : 0,
                              centre ? ToInt32(canvasHeight / 2.0 - mask.height() / 2.0) : 0, mask);
        }
    }

    auto result = Picture::Create(canvasWidth, canvasHeight);
    const bool canvasHasMask = canvas.HasMask();
    // Drawing through the mask leaves the pixels under its hidden parts untouched, so the target
    // must be transparent beforehand.
    if (canvasHasMask)
        ClearImage(result->Image());
    {
        QPainter painter(&result->Image());
        DrawMasked(painter, canvas, 0, 0);
    }
    if (canvasHasMask)
        result->SetMask(*canvas.Mask());
    return result;
}

PicturePtr ScaleZRQ(const PicturePtr& pic, int width, int height, bool enlarge, bool centre, bool fullCanvas,
                    bool highQuality)
{
    return ScalePictureWithMask(pic, width, height, enlarge, centre, fullCanvas, highQuality);
}

// The twin holds double the pixels for the same place on screen: at scale 2 a 32-pixel-wide twin
// covers 16 units. A missing twin is not replaced by the normal picture.
void DrawPictureZRQ(QPainter& g, const PictureZRQ* pic, int x, int y, int scale)
{
    if (!pic)
        return;
    const PicturePtr& picture = scale == 2 ? pic->Pic2x : pic->Pic;
    if (!picture)
        return;
    const int width = ToInt32(double(picture->Width()) / scale);
    const int height = ToInt32(double(picture->Height()) / scale);
    DrawPictureInto(g, *picture, QRect(x, y, width, height));
}

// Unlike the scaling functions, which pass a null picture through, this throws NilObjectException.
// The source is left unchanged, as the work is done on a converted copy.
PicturePtr MakeDisabledZRQ(const PicturePtr& pic, bool lighter)
{
    if (!pic)
        throw NilObjectException(QStringLiteral("There is no picture to make disabled."));
    const int amount = lighter ? 220 : 150;
    // This format stores 32 bits a pixel with colours not multiplied by alpha, so the row can be
    // read as QRgb and each channel lifted without regard to transparency.
    QImage image = pic->Image().convertToFormat(QImage::Format_ARGB32);
    // Linear brightening: each channel moves the amount's share of its distance to white.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // With amount 150, black (0) becomes 150 and 100 becomes 100 + 155 * 150 / 255 = 191;
            // 255 stays 255, so no channel can overflow.
            const auto lift = [amount](int c) { return c + (255 - c) * amount / 255; };
            line[x] = qRgba(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)), qAlpha(p));
        }
    }
    auto result = std::make_shared<Picture>(std::move(image));
    if (const QImage* mask = pic->Mask())
        result->SetMask(*mask);
    result->Transparent = pic->Transparent;
    return result;
}

// Pressed runs from dark to light, the reverse of the other two states, which makes the button
// look sunken. Any state other than 1 and 2 gets the normal colours.
FlatButtonColors FlatButtonColorsFor(int state)
{
    switch (state) {
    case 2: return {0xFFF6F6F6, 0xFFEBEBEB, 0xFFB7B7B7};
    case 1: return {0xFF828282, 0xFFBBBBBB, 0xFF656666};
    default: return {0xFFFDFDFD, 0xFFD9D9D9, 0xFF8D8D8D};
    }
}

// Works on plain numbers, so it needs no painter. An iconPicWidth below 0 means no icon; from 0
// up, a gap of 4 is added after the icon. For a round push button at x = 10 with a caption of 50
// and an icon of 16, the width is 9 + 20 + 50 + 0 + 9 = 88, TextX is 39 and WrapWidth is 50.
FlatButtonLayout ComputeFlatButtonLayout(int x, int captionTextWidth, int iconPicWidth, int arrowsPicWidth,
                                         int width, int maxWidth, bool square, bool popupArrows)
{
    FlatButtonLayout layout;
    layout.ArrowsWidth = popupArrows ? arrowsPicWidth : 0;
    layout.Pad = square ? 6 : 9;
    layout.CaptionWidth = captionTextWidth + (popupArrows ? 4 : 0);
    layout.IconWidth = iconPicWidth >= 0 ? iconPicWidth + 4 : 0;
    layout.Width = width != -1 ? width
                               : layout.Pad + layout.IconWidth + layout.CaptionWidth + layout.ArrowsWidth + layout.Pad;
    // Applied last, so the limit also cuts a width the caller gave explicitly.
    if (maxWidth != -1)
        layout.Width = std::min(layout.Width, maxWidth);
    if (popupArrows) {
        layout.TextX = x + layout.Pad + layout.IconWidth;
    } else {
        // A push button centres its caption in the spare room, while a popup keeps it at the left.
        // Widening the example above from 88 to 100 leaves a room of 12 and moves TextX from 39 to
        // 45.
        const int room = layout.Width - layout.Pad - layout.IconWidth - layout.CaptionWidth - layout.ArrowsWidth - layout.Pad;
        layout.TextX = (x + layout.Pad + layout.IconWidth) + ToInt32(room / 2.0);
    }
    // The room from the caption's start to the right padding (and the arrows).
    layout.WrapWidth = x + layout.Width - layout.Pad - layout.ArrowsWidth - layout.TextX;
    return layout;
}

void DrawFlatButtonZRQ(QPainter& g, int x, int y, int scale, const QString& caption, const PictureZRQ* icon,
                       int width, int maxWidth, int state, bool square, bool insetLeft, bool insetRight,
                       bool popupArrows)
{
    // Stays null for a push button, and the later steps test it for that. Both picture checks come
    // before any drawing, so a throw leaves no half-painted button.
    std::unique_ptr<PictureZRQ> arrows;
    if (popupArrows) {
        arrows = std::make_unique<PictureZRQ>(ProjectPictures::picPopupArrows(),
                                              ProjectPictures::picPopupArrows2x());
        if (!arrows->Pic)
            throw NilObjectException(QStringLiteral("The popup arrows picture is missing."));
    }
    if (icon && !icon->Pic)
        throw NilObjectException(QStringLiteral("The button's icon has no picture."));

    // Must come before the metrics are taken, so that the caption is measured in the font it is
    // drawn with.
    g.setFont(GlobalMethods::SmallSystemFont());
    const QFontMetrics metrics(g.font());
    const FlatButtonLayout layout = ComputeFlatButtonLayout(
        x, metrics.horizontalAdvance(caption), icon ? icon->Pic->Width() : -1, arrows ? arrows->Pic->Width() : 0,
        width, maxWidth, square, popupArrows);
    const FlatButtonColors colours = FlatButtonColorsFor(state);
    const int w = layout.Width;
    g.setPen(QColor::fromRgb(colours.Border));
    // Without this a brush left on the painter would fill the border shapes and cover the body.
    g.setBrush(Qt::NoBrush);

    if (square) {
        int left = x;
        int boxWidth = w;
        // A side that is not inset reaches one pixel further out. With x = 20 and w = 40 the
        // border spans columns 20 to 59 when both sides are inset, and 19 to 60 when neither is.
        if (!insetLeft) {
            left = x - 1;
            boxWidth = w + 1;
        }
        if (!insetRight)
            boxWidth += 1;
        const PicturePtr body = MakeBody(2 * boxWidth, colours, false);
        DrawPictureInto(g, *body, QRect(left + 1, y + 1, boxWidth, 16));
        g.setPen(QColor::fromRgb(colours.Border));
        g.drawRect(left, y, boxWidth - 1, kFlatButtonHeight - 1);
    } else {
        const PicturePtr body = MakeBody(2 * (w - 2), colours, true);
        DrawPictureInto(g, *body, QRect(x + 1, y + 1, w - 2, 16));
        g.save();
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QColor::fromRgb(colours.Border));
        // The half-pixel offset puts the one-pixel line on pixel centres; on whole coordinates
        // antialiasing would smear it over two rows or columns.
        g.drawRoundedRect(QRectF(x + 0.5, y + 0.5, w - 1, kFlatButtonHeight - 1), 4.5, 4.5);
        g.restore();
    }

    // Placed from the right edge, so the arrows stay put when the caption is shortened. The height
    // comes from the normal picture at either scale, as the twin is drawn at half its pixels.
    if (arrows)
        DrawPictureZRQ(g, arrows.get(), x + w - layout.ArrowsWidth - layout.Pad,
                       y + ToInt32((kFlatButtonHeight - arrows->Pic->Height()) / 2.0), scale);
    if (icon)
        DrawPictureZRQ(g, icon, x + layout.Pad, y + ToInt32((kFlatButtonHeight - icon->Pic->Height()) / 2.0), scale);

    // drawText expects the baseline, so the ascent is added to the centred top: a font 14 high
    // with an ascent of 11 gives 2 + 11 = 13 below y.
    const int textY = ToInt32((kFlatButtonHeight - metrics.height()) / 2.0 + metrics.ascent() + y);
    g.setPen(state == 2 ? QApplication::palette().color(QPalette::Disabled, QPalette::WindowText) : QColor(Qt::black));
    // WrapWidth turns negative when the button is narrower than its padding and pictures; it is
    // then taken as 0.
    g.drawText(layout.TextX, textY, metrics.elidedText(caption, Qt::ElideRight, std::max(0, layout.WrapWidth)));
}

void DrawFlatPopupZRQ(QPainter* g, int x, int y, int scale, const QString& caption, const PictureZRQ* icon,
                      int width, int maxWidth, int state, bool square, bool insetLeft, bool insetRight)
{
    if (!g)
        throw NilObjectException(QStringLiteral("There is no graphics to draw the popup into."));
    DrawFlatButtonZRQ(*g, x, y, scale, caption, icon, width, maxWidth, state, square, insetLeft, insetRight, true);
}

}  // namespace GlobalImages
