/*
 * Checks the picture and button drawing by painting on small white canvases and reading pixels
 * back. Test pictures are filled with one plain colour, so a pixel tells which picture was drawn,
 * and Drawn gives the area that was touched. The flat button is tested as plain measurements, as
 * colours for each state and as a painted result, with the popup's arrows coming from a
 * TestBundle. Where pixels are read back, the painter ends in an inner block first, so that the
 * drawing is finished by then.
 */
#include "common/GlobalImages.h"
#include "common/PictureZRQ.h"

#include "common/TestBundle.h"
#include "platform/RuntimeException.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

PicturePtr Solid(int width, int height, QRgb colour)
{
    auto picture = Picture::Create(width, height);
    picture->Image().fill(colour);
    return picture;
}

QImage WhiteCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Whether two colours differ by at most a few steps per channel (the body is resampled).
bool Near(QRgb a, QRgb b, int tolerance = 6)
{
    // Alpha is not compared, only the three colour channels.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The bounding box of the pixels that are not white.
QRect Drawn(const QImage& image)
{
    // Grows from an empty rectangle by one pixel at a time, so an untouched canvas gives an empty
    // result. Alpha is masked off, and white paint on the white canvas goes unnoticed.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(DrawPictureZRQ, EachScaleDrawsItsPictureOverTheSameArea)
{
    // The second picture has twice the pixels a side but must fill the same 32 by 32 area; the two
    // colours show which one was taken.
    const PictureZRQ pair(Solid(32, 32, 0xFFFF0000), Solid(64, 64, 0xFF0000FF));
    struct Case {
        int scale;
        QRgb colour;
    };
    for (const Case& c : {Case{1, 0xFFFF0000}, Case{2, 0xFF0000FF}}) {
        QImage image = WhiteCanvas(100, 100);
        {
            QPainter g(&image);
            GlobalImages::DrawPictureZRQ(g, &pair, 10, 20, c.scale);
        }
        EXPECT_EQ(Drawn(image), QRect(10, 20, 32, 32)) << c.scale;
        EXPECT_EQ(image.pixel(25, 35), c.colour) << c.scale;
    }
}

TEST(DrawPictureZRQ, AMissingPictureDrawsNothing)
{
    // Both calls below must return quietly, whereas the flat button raises for a pair that lacks
    // its picture.
    PictureZRQ onlyNormal(Solid(8, 8, 0xFFFF0000), nullptr);
    onlyNormal.Pic2x = nullptr;  // a pair whose derivation failed
    QImage image = WhiteCanvas(20, 20);
    {
        QPainter g(&image);
        GlobalImages::DrawPictureZRQ(g, &onlyNormal, 0, 0, 2);  // no falling back to Pic
        GlobalImages::DrawPictureZRQ(g, nullptr, 0, 0, 1);
    }
    EXPECT_TRUE(Drawn(image).isEmpty());
}

TEST(DrawPictureZRQ, TheMaskDecidesWhatShows)
{
    auto pic = Solid(4, 1, 0xFF00FF00);
    // White in the mask hides a pixel, so the canvas shows through at 3, while pixel 0 keeps its
    // green.
    pic->Mask(true)->setPixel(3, 0, qRgb(255, 255, 255));
    const PictureZRQ pair(pic, nullptr);
    QImage image = WhiteCanvas(4, 1);
    {
        QPainter g(&image);
        GlobalImages::DrawPictureZRQ(g, &pair, 0, 0, 1);
    }
    EXPECT_EQ(image.pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(3, 0), 0xFFFFFFFFu);
}

TEST(MakeDisabledZRQ, BrightensAndKeepsTheTransparency)
{
    auto source = Solid(2, 1, qRgb(40, 80, 120));
    source->Mask(true)->setPixel(1, 0, qRgb(255, 255, 255));
    // The flag asks for a still paler result, so the grey value has to rise from the source to
    // pale and from there to paler.
    const PicturePtr pale = GlobalImages::MakeDisabledZRQ(source, false);
    const PicturePtr paler = GlobalImages::MakeDisabledZRQ(source, true);
    // A new picture is required: brightening the source in place would also change every other use
    // of it.
    ASSERT_NE(pale, source);
    EXPECT_EQ(QSize(pale->Width(), pale->Height()), QSize(2, 1));
    const QRgb s = source->Image().pixel(0, 0);
    const QRgb p = pale->Image().pixel(0, 0);
    const QRgb q = paler->Image().pixel(0, 0);
    EXPECT_GT(qGray(p), qGray(s));
    EXPECT_GT(qGray(q), qGray(p));
    EXPECT_TRUE(pale->IsOpaqueAt(0, 0));
    EXPECT_FALSE(pale->IsOpaqueAt(1, 0));
    EXPECT_EQ(source->Image().pixel(0, 0), qRgb(40, 80, 120));  // the source stays
    EXPECT_THROW(GlobalImages::MakeDisabledZRQ(nullptr, true), NilObjectException);
}

TEST(FlatButton, LayoutOfContentWidthsAndCaption)
{
    // A -1 for iconPic, width or maxWidth means that there is none; without a width the button is
    // measured from its content.
    struct Case {
        const char* what;
        int x, captionText, iconPic, arrowsPic, width, maxWidth;
        bool square, popup;
        int w, textX, wrap;
    };
    const Case cases[] = {
        // rounded popup, one-digit caption: 9 + 0 + (7 + 4) + 10 + 9; the caption starts after the padding
        {"rounded popup", 20, 7, -1, 10, -1, -1, false, true, 39, 29, 39 - 9 - 10 - 9},
        // square push button with a 16-pixel icon: the caption centred between icon and padding
        {"square with icon", 0, 30, 16, 0, -1, -1, true, false, 6 + 20 + 30 + 6, 26, 30},
        {"fixed width", 5, 30, -1, 0, 100, -1, true, false, 100, 5 + 6 + 29, 100 - 6 - 35},
        {"clamped by maxWidth", 0, 200, -1, 10, -1, 60, false, true, 60, 9, 60 - 9 - 10 - 9},
    };
    // In the fixed row 100 less 6 of padding on each side leaves 88, and a caption of 30 is
    // centred with 29 before it, so it starts at 5 + 6 + 29 = 40 and may wrap within 59. In the
    // clamped row the content would need 9 + 204 + 10 + 9 = 232; cut to 60, it leaves 32 for the
    // caption.
    for (const Case& c : cases) {
        const GlobalImages::FlatButtonLayout layout = GlobalImages::ComputeFlatButtonLayout(
            c.x, c.captionText, c.iconPic, c.arrowsPic, c.width, c.maxWidth, c.square, c.popup);
        EXPECT_EQ(layout.Width, c.w) << c.what;
        EXPECT_EQ(layout.TextX, c.textX) << c.what;
        EXPECT_EQ(layout.WrapWidth, c.wrap) << c.what;
    }
}

TEST(FlatButton, StatesHaveTheirColours)
{
    struct Case {
        int state;
        QRgb top, bottom, border;
    };
    // States 3 and -1 get the colours of state 0, so a state without its own set still draws.
    // State 1 is the one whose body gets lighter towards the bottom.
    const Case cases[] = {
        {0, 0xFFFDFDFD, 0xFFD9D9D9, 0xFF8D8D8D}, {1, 0xFF828282, 0xFFBBBBBB, 0xFF656666},
        {2, 0xFFF6F6F6, 0xFFEBEBEB, 0xFFB7B7B7}, {3, 0xFFFDFDFD, 0xFFD9D9D9, 0xFF8D8D8D},
        {-1, 0xFFFDFDFD, 0xFFD9D9D9, 0xFF8D8D8D},
    };
    for (const Case& c : cases) {
        const GlobalImages::FlatButtonColors colours = GlobalImages::FlatButtonColorsFor(c.state);
        EXPECT_EQ(colours.BodyTop, c.top) << c.state;
        EXPECT_EQ(colours.BodyBottom, c.bottom) << c.state;
        EXPECT_EQ(colours.Border, c.border) << c.state;

        // Read back from a drawn square button: border, top and bottom of the body.
        QImage image = WhiteCanvas(80, 30);
        {
            QPainter g(&image);
            GlobalImages::DrawFlatButtonZRQ(g, 10, 5, 1, QString(), nullptr, 40, -1, c.state, true, true, true, false);
        }
        // At 10, 5 with a width of 40 the border runs along columns 10 and 49 and rows 5 and 22.
        // Rows 6 and 21 are the first and last inside it, where the shading is close to its end
        // colours but need not equal them.
        EXPECT_EQ(image.pixel(10, 5), c.border) << c.state;
        EXPECT_EQ(image.pixel(49, 22), c.border) << c.state;
        EXPECT_TRUE(Near(image.pixel(30, 6), c.top)) << c.state << " " << std::hex << image.pixel(30, 6);
        EXPECT_TRUE(Near(image.pixel(30, 21), c.bottom)) << c.state << " " << std::hex << image.pixel(30, 21);
    }
}

TEST(FlatButton, SquareBordersStayInsideOrReachOnePixelBeyond)
{
    struct Case {
        bool insetLeft, insetRight;
        int left, right;  // the border's outer columns
    };
    // A side without inset moves its border line one pixel outwards: column 10 becomes 9 and
    // column 49 becomes 50. The sides are independent, so all four pairs are tried.
    for (const Case& c : {Case{true, true, 10, 49}, Case{false, false, 9, 50}, Case{false, true, 9, 49},
                          Case{true, false, 10, 50}}) {
        QImage image = WhiteCanvas(80, 30);
        {
            QPainter g(&image);
            GlobalImages::DrawFlatButtonZRQ(g, 10, 5, 1, QString(), nullptr, 40, -1, 0, true, c.insetLeft,
                                            c.insetRight, false);
        }
        const QRect drawn = Drawn(image);
        EXPECT_EQ(drawn.left(), c.left);
        EXPECT_EQ(drawn.right(), c.right + 1);  // the body reaches one column past the border
        EXPECT_EQ(drawn.top(), 5);
        EXPECT_EQ(drawn.bottom(), 22);
        EXPECT_EQ(image.pixel(c.left, 12), 0xFF8D8D8Du);
        EXPECT_EQ(image.pixel(c.right, 12), 0xFF8D8D8Du);
        // The square shape has its border colour right into the corners.
        EXPECT_EQ(image.pixel(c.left, 5), 0xFF8D8D8Du);
        EXPECT_EQ(image.pixel(c.right, 22), 0xFF8D8D8Du);
    }
}

TEST(FlatButton, ARoundedPopupDrawsItsArrowsAndCaption)
{
    TestBundle bundle;
    bundle.WritePicture(QStringLiteral("picPopupArrows.png"), 7, 10, QColor(0, 0, 255));
    bundle.WritePicture(QStringLiteral("picPopupArrows@2x.png"), 14, 20, QColor(0, 128, 0));

    QImage image = WhiteCanvas(120, 30);
    {
        QPainter g(&image);
        GlobalImages::DrawFlatPopupZRQ(&g, 10, 5, 1, QStringLiteral("8"), nullptr, -1, -1, 0, false, true, true);
    }
    const QRect drawn = Drawn(image);
    EXPECT_EQ(drawn.top(), 5);
    EXPECT_EQ(drawn.bottom(), 22);
    // The caption's width depends on the font, so the button is measured and not assumed. With a
    // width of 39 the arrows would start at 10 + 39 - 7 - 9 = 33 and leave columns 40 to 48 free.
    const int w = drawn.width();
    // The arrows: 7 wide, ending 9 pixels before the right edge, centred in the height.
    const int arrowsLeft = 10 + w - 7 - 9;
    // Arrows 10 high in a button 18 high leave 4 rows above them, so row 5 + 4 is their first one.
    EXPECT_EQ(image.pixel(arrowsLeft, 5 + 9), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(arrowsLeft + 6, 5 + 4), 0xFF0000FFu);
    EXPECT_NE(image.pixel(arrowsLeft + 7, 5 + 9), 0xFF0000FFu);
    // The caption: dark pixels left of the arrows, starting after the padding.
    bool captionDrawn = false;
    for (int y = 6; y < 22; ++y)
        for (int x = 10 + 9; x < arrowsLeft; ++x)
            captionDrawn |= qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(captionDrawn);
    // The padding before the caption must hold no dark pixels; the rows chosen keep away from the
    // rounded corners.
    for (int y = 10; y < 18; ++y)
        for (int x = 11; x < 10 + 9 - 1; ++x)
            EXPECT_GT(qGray(image.pixel(x, y)), 150) << x << "," << y;

    // At scale 2 the double-resolution arrows are drawn in the same place.
    QImage sharp = WhiteCanvas(120, 30);
    {
        QPainter g(&sharp);
        GlobalImages::DrawFlatPopupZRQ(&g, 10, 5, 2, QStringLiteral("8"), nullptr, -1, -1, 0, false, true, true);
    }
    // Green comes only from the double picture, and finding it at the same spot shows that the
    // scale does not move the arrows.
    EXPECT_EQ(sharp.pixel(arrowsLeft + 3, 5 + 9), 0xFF008000u);
}

TEST(FlatButton, MissingPicturesAndGraphicsRaise)
{
    TestBundle bundle;  // holds no popup arrows
    QImage image = WhiteCanvas(60, 30);
    QPainter g(&image);
    EXPECT_THROW(GlobalImages::DrawFlatPopupZRQ(&g, 0, 0, 1, QStringLiteral("1"), nullptr, -1, -1, 0, false, true, true),
                 NilObjectException);
    EXPECT_THROW(GlobalImages::DrawFlatPopupZRQ(nullptr, 0, 0, 1, QStringLiteral("1"), nullptr, -1, -1, 0, false, true, true),
                 NilObjectException);
    // A pair that exists but holds no picture raises, while a null pair, as in the calls above,
    // just means a button without an icon.
    PictureZRQ empty(nullptr, nullptr);
    EXPECT_THROW(GlobalImages::DrawFlatButtonZRQ(g, 0, 0, 1, QStringLiteral("1"), &empty, -1, -1, 0, true, true, true, false),
                 NilObjectException);
}

TEST(FlatButton, ADisabledCaptionTakesTheDisabledTextColour)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(200, 0, 0));
    // The palette belongs to the whole application, so the old one is kept and set back before the
    // pixels are checked.
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(palette);
    QImage image = WhiteCanvas(120, 30);
    {
        QPainter g(&image);
        GlobalImages::DrawFlatButtonZRQ(g, 0, 0, 1, QStringLiteral("WWWW"), nullptr, -1, -1, 2, true, true, true, false);
    }
    QApplication::setPalette(saved);
    // Smoothed text hardly shows its exact colour, so one clearly red pixel is enough. The body
    // and border of state 2 are light greys, whose green and blue are far above 120, so they
    // cannot pass for it.
    bool reddish = false;
    for (int y = 1; y < 17; ++y)
        for (int x = 1; x < 100; ++x) {
            const QRgb p = image.pixel(x, y);
            reddish |= qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120;
        }
    EXPECT_TRUE(reddish);
}
