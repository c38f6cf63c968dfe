/*
 * Checks how the pressed look of a button picture is made. BlueChannel turns an image into greys
 * taken from its blue values, Colorize gives those greys one hue and saturation with a lightness
 * that follows the grey, and MakePressed runs a picture's composed image through both and returns
 * a new picture. Small handmade images allow exact pixel checks, and the shipped pictures are
 * checked for size at the end.
 */
#include "windows/PressedIcon.h"

#include "common/ProjectPictures.h"
#include "platform/RuntimeException.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

TEST(PressedIcon, BlueChannelGreysEveryPixelByItsBlueAndKeepsAlpha)
{
    // This format stores colours without multiplying them by alpha, so the half-clear pixel can be
    // compared exactly: blue 30 at alpha 128 becomes grey 30 at alpha 128.
    QImage source(4, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 255));
    source.setPixel(1, 0, qRgba(0, 0, 200, 255));
    source.setPixel(2, 0, qRgba(10, 20, 30, 128));
    source.setPixel(3, 0, qRgba(255, 255, 255, 0));
    const QImage grey = PressedIcon::BlueChannel(source);
    EXPECT_EQ(grey.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(grey.pixel(1, 0), qRgba(200, 200, 200, 255));
    EXPECT_EQ(grey.pixel(2, 0), qRgba(30, 30, 30, 128));
    // Only the alpha is checked here, since the colour of a fully clear pixel cannot be seen.
    EXPECT_EQ(qAlpha(grey.pixel(3, 0)), 0);
}

TEST(PressedIcon, ColorizeTintsGreysBlueFromBlackToTheGivenLightness)
{
    QImage grey(3, 1, QImage::Format_ARGB32);
    grey.setPixel(0, 0, qRgba(0, 0, 0, 255));
    grey.setPixel(1, 0, qRgba(128, 128, 128, 255));
    grey.setPixel(2, 0, qRgba(255, 255, 255, 77));
    const QImage tinted = PressedIcon::Colorize(grey, PressedIcon::kHue, PressedIcon::kSaturation,
                                                PressedIcon::kLightness);
    // Black has lightness 0, so it stays black whatever the hue and saturation.
    EXPECT_EQ(QColor(tinted.pixel(0, 0)).rgb(), qRgb(0, 0, 0));
    const QColor middle = QColor::fromRgba(tinted.pixel(1, 0));
    const QColor lightest = QColor::fromRgba(tinted.pixel(2, 0));
    for (const QColor& c : {middle, lightest}) {
        // The hue is read back from channels rounded to whole numbers, so it only comes close to
        // the one asked for.
        EXPECT_NEAR(c.hslHueF(), PressedIcon::kHue, 0.01);
        EXPECT_GT(c.blue(), c.red());
        EXPECT_GT(c.blue(), c.green());
    }
    // White takes the full given lightness, and the grey of 128 about half of it.
    EXPECT_NEAR(lightest.lightnessF(), PressedIcon::kLightness, 0.01);
    EXPECT_LT(middle.lightnessF(), lightest.lightnessF());
    EXPECT_EQ(lightest.alpha(), 77);
}

// Every grey, at any alpha, takes the tint that the hue, saturation and its own lightness
// give, exactly as QColor works it out.
TEST(PressedIcon, ColorizeGivesEveryGreyItsOwnTint)
{
    // The first row is opaque and in the second alpha falls as the grey rises, down to 0 at white.
    // The tint must be the same in both, so alpha may not leak into the colour.
    QImage grey(256, 2, QImage::Format_ARGB32);
    for (int value = 0; value < 256; ++value) {
        grey.setPixel(value, 0, qRgba(value, value, value, 255));
        grey.setPixel(value, 1, qRgba(value, value, value, 255 - value));
    }
    const QImage tinted = PressedIcon::Colorize(grey, 0.3, 0.6, 0.9);
    for (int y = 0; y < 2; ++y)
        for (int value = 0; value < 256; ++value) {
            // Grey 51, for example, gives 51 / 255 * 0.9 = 0.18 as its lightness. The product is
            // worked out in double and narrowed once; rounding at another point could shift a
            // channel by one and fail the exact comparison.
            const QColor expected = QColor::fromHslF(0.3f, 0.6f, static_cast<float>(value / 255.0 * 0.9));
            const QRgb pixel = tinted.pixel(value, y);
            // The mask drops the alpha bits, because the expected colour is opaque and alpha is
            // compared separately.
            ASSERT_EQ(pixel & RGB_MASK, expected.rgb() & RGB_MASK) << value << "," << y;
            ASSERT_EQ(qAlpha(pixel), qAlpha(grey.pixel(value, y))) << value << "," << y;
        }
}

TEST(PressedIcon, PressedPictureKeepsSizeAndClearParts)
{
    auto source = Picture::Create(6, 2);
    source->Image().fill(QColor(40, 90, 250));
    // In a mask black means opaque and white means clear, so the whole picture is solid apart from
    // the corner pixel set next.
    source->Mask()->fill(Qt::black);
    source->Mask()->setPixel(0, 0, qRgb(255, 255, 255));  // clear
    const PicturePtr pressed = PressedIcon::MakePressed(source);
    ASSERT_TRUE(pressed);
    // A new picture must come back, since the unpressed look is still needed.
    EXPECT_NE(pressed, source);
    EXPECT_EQ(pressed->Width(), 6);
    EXPECT_EQ(pressed->Height(), 2);
    EXPECT_FALSE(pressed->IsOpaqueAt(0, 0));
    EXPECT_TRUE(pressed->IsOpaqueAt(1, 0));
    const QColor tint = QColor::fromRgba(pressed->ComposedImage().pixel(1, 0));
    EXPECT_NEAR(tint.hslHueF(), PressedIcon::kHue, 0.01);
    // The source is left as it was.
    EXPECT_EQ(QColor(source->Image().pixel(1, 0)), QColor(40, 90, 250));
}

// The pressed picture is the composed picture's blue channel, tinted, pixel for pixel: every
// blue value beside reds, greens and alphas that differ, and clear parts from a mask.
TEST(PressedIcon, PressedPictureIsTheTintedBlueChannel)
{
    auto source = Picture::Create(256, 3);
    for (int x = 0; x < 256; ++x) {
        // In each row blue runs from 0 to 255 with x, while red, green and alpha follow other
        // patterns, so a result that used the wrong channel would differ.
        source->Image().setPixel(x, 0, qRgba(255 - x, x / 2, x, 255));
        source->Image().setPixel(x, 1, qRgba(x, 255 - x, x, x));
        source->Image().setPixel(x, 2, qRgba(7, 250, x, 128));
    }
    source->Mask()->fill(Qt::black);
    source->Mask()->setPixel(3, 1, qRgb(255, 255, 255));
    // A mid-grey in the mask makes the pixel partly clear, which tests more than the on-or-off
    // cases.
    source->Mask()->setPixel(9, 2, qRgb(128, 128, 128));
    // The expected image is built from the two separate steps, so MakePressed must match them
    // exactly, however it gets there.
    const QImage expected = PressedIcon::Colorize(PressedIcon::BlueChannel(source->ComposedImage()), PressedIcon::kHue,
                                                  PressedIcon::kSaturation, PressedIcon::kLightness);
    const PicturePtr pressed = PressedIcon::MakePressed(source);
    ASSERT_TRUE(pressed);
    const QImage made = pressed->ComposedImage();
    ASSERT_EQ(made.size(), expected.size());
    for (int y = 0; y < made.height(); ++y)
        for (int x = 0; x < made.width(); ++x)
            ASSERT_EQ(made.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

TEST(PressedIcon, WhiteTransparencyStaysClearAfterTinting)
{
    auto source = Picture::Create(2, 1);
    source->Image().setPixel(0, 0, qRgb(255, 255, 255));
    source->Image().setPixel(1, 0, qRgb(200, 200, 200));
    // With this setting white counts as clear. Tinting turns white into a blue, so the clear parts
    // have to be worked out before the colours change, or the first pixel would become solid. The
    // grey of 200 is not white and stays opaque.
    source->Transparent = 1;
    const PicturePtr pressed = PressedIcon::MakePressed(source);
    EXPECT_FALSE(pressed->IsOpaqueAt(0, 0));
    EXPECT_TRUE(pressed->IsOpaqueAt(1, 0));
}

TEST(PressedIcon, MissingPictureRaisesNilObject)
{
    // A null picture is reported by an exception, not by a null result.
    EXPECT_THROW(PressedIcon::MakePressed(nullptr), NilObjectException);
}

TEST(PressedIcon, ShippedButtonPicturesAtBothResolutions)
{
    // Each picture is compared with its own size, so the 2x ones must keep their full resolution.
    for (const PicturePtr& picture : {ProjectPictures::picStart(), ProjectPictures::picStart2x(),
                                      ProjectPictures::picExit(), ProjectPictures::picExit2x(),
                                      ProjectPictures::picHighScores(), ProjectPictures::picHighScores2x()}) {
        ASSERT_TRUE(picture);
        const PicturePtr pressed = PressedIcon::MakePressed(picture);
        EXPECT_EQ(pressed->Width(), picture->Width());
        EXPECT_EQ(pressed->Height(), picture->Height());
    }
}

}  // namespace
