// What appears: pictures, shapes, text and icons drawn on Mesa and read back.
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLTextureCache.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The ground of each scene, easy to tell from the red, green, white and black drawn over it.
constexpr LumoGLColor kBlue{0, 0, 255, 255};

// A 64 × 64 off-screen context cleared to blue, with its drawing object.
struct Scene {
    std::shared_ptr<LumoGLContext> context = std::make_shared<LumoGLContext>(64, 64);
    std::shared_ptr<LumoGLGraphics> g;
    // The clear colour has to be set before Clear(), which fills with the colour current at that
    // moment.
    Scene()
    {
        context->SetClearColor(kBlue);
        g = context->Graphics();
        context->Clear();
    }
    LumoGLColor At(int x, int y) { return g->RGBAPixel(x, y); }
};

PicturePtr Filled(int w, int h, QColor colour)
{
    auto pic = Picture::Create(w, h);
    pic->Image().fill(colour);
    return pic;
}

// Blending rounds differently by a step or so, hence the tolerance. Alpha is not compared. The
// byte channels become int before the subtraction, so 0 - 1 is -1 and does not wrap to 255.
bool Near(const LumoGLColor& a, const LumoGLColor& b, int tolerance = 2)
{
    return std::abs(a.Red - b.Red) <= tolerance && std::abs(a.Green - b.Green) <= tolerance &&
           std::abs(a.Blue - b.Blue) <= tolerance;
}

}  // namespace

TEST(LumoGLPixels, AMaskedPictureShowsTheGroundThroughItsMask)
{
    Scene s;
    auto pic = Filled(8, 8, QColor(255, 0, 0));
    QImage& mask = *pic->Mask(true);
    for (int y = 0; y < 8; ++y) {
        mask.setPixel(4, y, qRgb(255, 255, 255));  // clear
        mask.setPixel(6, y, qRgb(128, 128, 128));  // half
    }
    // The picture starts at x 10, so mask column 4 shows at x 14, column 6 at x 16, and x 18 is
    // the first pixel past its right edge.
    s.g->DrawPicture(pic, 10, 10, false);
    EXPECT_TRUE(Near(s.At(11, 12), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(s.At(14, 12), kBlue));
    // Mask 128 gives alpha 127: red is 255 * 127 / 255 = 127, and the blue ground keeps the
    // remaining 128.
    EXPECT_TRUE(Near(s.At(16, 12), {127, 0, 128, 255}));
    EXPECT_TRUE(Near(s.At(18, 12), kBlue)) << "outside the picture";
    EXPECT_EQ(s.context->LastError(), 0u);
}

TEST(LumoGLPixels, WhiteIsClearOnlyWhenTransparentIsOne)
{
    for (int transparent : {0, 1}) {
        // A new context for each round, so nothing drawn with Transparent 0 is left under the
        // second picture.
        Scene s;
        auto pic = Filled(6, 6, Qt::white);  // padded to 8 × 8
        pic->Image().setPixel(0, 0, qRgb(0, 200, 0));
        pic->Transparent = transparent;
        // Keeps the draw from using a texture cached earlier, which would not show the pixels and
        // Transparent value set above.
        LumoGLGraphics::UnCache(pic);
        s.g->DrawPicture(pic, 20, 20, false);
        EXPECT_TRUE(Near(s.At(20, 20), {0, 200, 0, 255})) << transparent;
        // Picture pixel (3, 3), which is white: it covers the ground in the first round and lets
        // it through in the second.
        EXPECT_TRUE(Near(s.At(23, 23), transparent ? kBlue : LumoGLColor{255, 255, 255, 255})) << transparent;
        // Texel (7, 7) of the 8 × 8 texture, beyond the 6 × 6 picture: padding must not reach the
        // screen.
        EXPECT_TRUE(Near(s.At(27, 27), kBlue)) << "nothing beyond the picture: " << transparent;
    }
}

TEST(LumoGLPixels, ATintedPictureAndARotatedOne)
{
    Scene s;
    auto white = Filled(16, 16, Qt::white);
    // Alpha 128 lets 127 parts of 255 of the ground through, which gives red 128 and blue 127
    // where white is tinted.
    s.g->SetForeColor(LumoGLColor{255, 0, 0, 128});
    s.g->DrawPicture(white, 0, 0, true);
    // Red at half strength over blue.
    EXPECT_TRUE(Near(s.At(8, 8), {128, 0, 127, 255}, 3)) << int(s.At(8, 8).Red) << "," << int(s.At(8, 8).Blue);
    s.g->DrawPicture(white, 20, 0, false);
    EXPECT_TRUE(Near(s.At(28, 8), {255, 255, 255, 255})) << "own colours";
    // Sets no colour of its own, so it shows whether the untinted draw before it put the
    // half-strength red back.
    s.g->FillRect(40, 0, 2, 2);
    EXPECT_TRUE(Near(s.At(40, 0), {128, 0, 127, 255}, 3)) << "the colour is back after a draw in own colours";

    // A 32 × 8 bar turned a quarter turn about its centre (16, 44) stands upright.
    auto bar = Filled(32, 8, QColor(0, 255, 0));
    s.g->SetForeColor(LumoGLColor{255, 255, 255, 255});
    // The angle is in radians. The bar lies on x 0 to 32 and y 40 to 48; upright it takes x 12 to
    // 20 and y 28 to 60, so y 30 and 57 are just inside its ends.
    s.g->DrawPicture(bar, 0, 40, 32, 8, 1.5707963, false);
    EXPECT_TRUE(Near(s.At(16, 30), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(s.At(16, 57), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(s.At(4, 44), kBlue)) << "the bar's old ends are empty";
}

TEST(LumoGLPixels, ALineCoversExactlyItsColumns)
{
    Scene s;
    s.g->SetForeColor(LumoGLColor{255, 255, 255, 255});
    // Both end points are drawn: x 3 to 13 makes 11 pixels, not 10. The colours are compared
    // exactly, as a line blurred over two rows would be wrong.
    s.g->DrawLine(3, 5, 13, 5);
    for (int x = 0; x < 20; ++x) {
        const bool covered = x >= 3 && x <= 13;
        EXPECT_EQ(s.At(x, 5), covered ? (LumoGLColor{255, 255, 255, 255}) : kBlue) << x;
    }
    EXPECT_EQ(s.At(8, 4), kBlue);
    EXPECT_EQ(s.At(8, 6), kBlue);
    // A one-pixel frame whose outer edge is the rectangle itself.
    s.g->DrawRect(30, 30, 10, 10);
    EXPECT_EQ(s.At(30, 30), (LumoGLColor{255, 255, 255, 255}));
    // Width 10 from x 30 ends at column 39; column 40 is outside and (35, 35) is the empty inside.
    EXPECT_EQ(s.At(39, 35), (LumoGLColor{255, 255, 255, 255}));
    EXPECT_EQ(s.At(40, 35), kBlue);
    EXPECT_EQ(s.At(35, 35), kBlue);
    // Clears columns 30 to 34 only. The height runs past the lower border of the context, which
    // must do no harm.
    s.g->ClearRect(30, 30, 5, 64);
    EXPECT_EQ(s.At(30, 30), kBlue);
    EXPECT_EQ(s.At(39, 30), (LumoGLColor{255, 255, 255, 255}));
}

TEST(LumoGLPixels, TextInkStartsAtItsBaseline)
{
    Scene s;
    // The search below takes a red under 128 for ink. The scene's blue has red 0 and would count
    // as ink everywhere, so the ground is made white.
    s.context->SetClearColor({255, 255, 255, 255});
    s.context->Clear();
    s.g->SetTextSize(24);
    s.g->DrawString(QStringLiteral("H"), 10, 40, 0, false, false);
    // Each starts beyond the far end of its range, so the first ink pixel replaces it. With no ink
    // at all, bottom stays -1 and the test fails.
    int left = 64, top = 64, bottom = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (s.At(x, y).Red < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The ink of a capital H stands on the baseline and starts at its side bearing.
    EXPECT_EQ(bottom, 39);
    // The baseline at y 40 is the line between rows 39 and 40, so row 39 holds the lowest ink. The
    // height of capitals depends on the font, hence the wide margin.
    EXPECT_NEAR(top, 40 - s.g->TextAscent() * 0.72, 3.0) << "capitals reach about 0.7 of the ascent";
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 13);
}

TEST(LumoGLPixels, IconsAreBuiltOnceAndShowTheGroundAroundThem)
{
    Scene s;
    auto& icons = LumoGLGraphics::private_icons();
    // The icons are shared by all drawing objects and outlive a test, so an earlier one may have
    // built the caution icon. The test compares with this state and does not expect null.
    const bool cautionBefore = icons[LumoGLGraphics::CautionIcon] != nullptr;
    s.g->DrawStopIcon(0, 0);
    ASSERT_NE(icons[LumoGLGraphics::StopIcon], nullptr);
    EXPECT_EQ(icons[LumoGLGraphics::CautionIcon] != nullptr, cautionBefore) << "only its own icon is built";
    const auto stop = icons[LumoGLGraphics::StopIcon];
    auto other = s.context->Graphics()->Clip(0, 0, 64, 64);
    other->DrawStopIcon(32, 32);
    // The same texture object, although a second drawing object with its own clip asked for it.
    EXPECT_EQ(icons[LumoGLGraphics::StopIcon], stop);
    EXPECT_EQ(stop->Width(), 32u);
    EXPECT_EQ(stop->Format(), LumoGLPixelFormat::RGBA);
    EXPECT_TRUE(Near(s.At(0, 0), kBlue)) << "the corner of the square is clear";
    const LumoGLColor middle = s.At(16, 24);
    EXPECT_GT(middle.Red, 150);
    EXPECT_LT(middle.Blue, 100);

    // With the colour: tinted and faded; the current colour is kept.
    s.context->Clear();
    s.g->SetForeColor(LumoGLColor{0, 255, 0, 255});
    s.g->DrawNoteIcon(0, 0, true);
    s.g->DrawCautionIcon(32, 0);
    EXPECT_EQ(s.g->ForeColor(), (LumoGLColor{0, 255, 0, 255}));
    // A tint multiplies the channels, so red is 0 whatever the icon's own colour is there.
    EXPECT_EQ(s.At(16, 14).Red, 0) << "tinted green";
    EXPECT_GT(s.At(48, 24).Red, 150) << "the caution icon in its own colours";
}

TEST(LumoGLPixels, TilingFollowsTheOffsetAndReadingBackGivesTheRegion)
{
    Scene s;
    // A 10 × 10 picture (padded) with one red column at x 0 and one green row at y 0.
    auto pic = Filled(10, 10, Qt::black);
    // At i = 0 both calls set pixel (0, 0); green comes second and wins, which the check at (21,
    // 0) relies on.
    for (int i = 0; i < 10; ++i) {
        pic->Image().setPixel(0, i, qRgb(255, 0, 0));
        pic->Image().setPixel(i, 0, qRgb(0, 255, 0));
    }
    // With offset -1, x shows picture column (x - 1) mod 10: x 1, 11 and 21 show column 0 and x 5
    // shows column 4. The step is the picture's 10 pixels, not the 16 of its padded texture.
    s.g->TilePicture(pic, 0, 0, 64, 64, -1, 0, false);
    EXPECT_TRUE(Near(s.At(1, 5), {255, 0, 0, 255})) << "offset -1 shows the last column first";
    EXPECT_TRUE(Near(s.At(11, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(s.At(21, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(s.At(5, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(s.At(63, 63), {0, 0, 0, 255}) || Near(s.At(63, 63), {255, 0, 0, 255}));

    auto clip = s.g->Clip(10, 20, 16, 8);
    // Here -10000 stands for the clip's own width and height.
    const auto region = clip->GetLumoGLPicture(0, 0, -10000, -10000);
    EXPECT_EQ(region->Width(), 16u);
    EXPECT_EQ(region->Height(), 8u);
    const PicturePtr back = clip->GetPicture(0, 0, 16, 8);
    // (1, 0) in the clip is (11, 20) in the scene. The alpha bits are set because QColor::rgb()
    // returns an opaque value.
    EXPECT_EQ(back->Image().pixel(1, 0) | 0xFF000000u, s.g->Pixel(11, 20).rgb());
    EXPECT_EQ(qGreen(back->Image().pixel(1, 0)), 255);
}
