#include "platform/Picture.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(Picture, NewPicturesAreOpaqueWhite)
{
    Picture picture(4, 3);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Image().pixel(2, 1), qRgba(255, 255, 255, 255));
    EXPECT_FALSE(picture.HasMask());
    EXPECT_TRUE(picture.IsOpaqueAt(0, 0));
    EXPECT_FALSE(picture.IsOpaqueAt(4, 0));
}

TEST(Picture, TheTransparentFlagClearsOnlyPureWhite)
{
    Picture picture(2, 1);
    picture.Image().setPixel(1, 0, qRgb(254, 255, 255));
    picture.Transparent = 1;
    const QImage composed = picture.ComposedImage();
    EXPECT_EQ(qAlpha(composed.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(composed.pixel(1, 0)), 255);
    EXPECT_FALSE(picture.IsOpaqueAt(0, 0));
    EXPECT_TRUE(picture.IsOpaqueAt(1, 0));
}

TEST(Picture, TheMaskIsBlackForOpaqueAndWhiteForClear)
{
    Picture picture(3, 1);
    picture.Image().fill(qRgb(10, 20, 30));
    QImage* mask = picture.Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(qGray(mask->pixel(0, 0)), 0);  // a new mask hides nothing
    mask->setPixel(1, 0, qRgb(255, 255, 255));
    mask->setPixel(2, 0, qRgb(128, 128, 128));
    const QImage composed = picture.ComposedImage();
    EXPECT_EQ(qAlpha(composed.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(composed.pixel(1, 0)), 0);
    EXPECT_NEAR(qAlpha(composed.pixel(2, 0)), 127, 1);
    EXPECT_EQ(composed.pixel(0, 0) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF);
    EXPECT_FALSE(picture.IsOpaqueAt(1, 0));
}

// Without a mask or the Transparent flag the composed picture is the picture as it is, its
// own alpha included, in every stored format; changing the composed copy leaves the picture be.
TEST(Picture, APlainPictureComposesToItsOwnPixels)
{
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888};
    for (const QImage::Format format : formats) {
        Picture picture(3, 1);
        picture.Image().setPixel(0, 0, qRgba(10, 20, 30, 255));
        picture.Image().setPixel(1, 0, qRgba(255, 255, 255, 255));
        picture.Image().setPixel(2, 0, qRgba(40, 50, 60, 90));
        picture.Image() = picture.Image().convertToFormat(format);
        const QImage expected = picture.Image().convertToFormat(QImage::Format_ARGB32);
        QImage composed = picture.ComposedImage();
        EXPECT_EQ(composed.format(), QImage::Format_ARGB32) << format;
        EXPECT_EQ(composed, expected) << format;
        composed.setPixel(0, 0, qRgba(1, 2, 3, 4));
        EXPECT_EQ(picture.Image().convertToFormat(QImage::Format_ARGB32), expected) << format;
    }
}

TEST(Picture, FilesThatCannotBeReadGiveNothing)
{
    TempDir dir;
    EXPECT_EQ(Picture::Open(dir.Path() / "missing.png"), nullptr);
    EXPECT_EQ(Picture::Open(dir.WriteFile("broken.png", "not a picture")), nullptr);

    QImage image(5, 2, QImage::Format_ARGB32);
    image.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(image.save(QString::fromStdString((dir.Path() / "ok.png").string())));
    PicturePtr loaded = Picture::Open(dir.Path() / "ok.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 5);
    EXPECT_EQ(loaded->Image().pixel(4, 1), qRgb(1, 2, 3));
}
