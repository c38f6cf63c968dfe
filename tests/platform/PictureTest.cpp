/*
 * Checks how a Picture builds what is shown from its three parts: the stored image, an optional
 * mask and the Transparent flag. ComposedImage joins them into an image with alpha, IsOpaqueAt
 * answers for a single point of that result, and DrawingImage keeps a premultiplied copy that has
 * to follow later changes. The other tests read files with Open, which gives a null pointer when
 * there is no picture to be had.
 */
#include "platform/Picture.h"

#include "support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

TEST(Picture, NewPicturesAreOpaqueWhite)
{
    Picture picture(4, 3);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Image().pixel(2, 1), qRgba(255, 255, 255, 255));
    EXPECT_FALSE(picture.HasMask());
    EXPECT_TRUE(picture.IsOpaqueAt(0, 0));
    // Columns run from 0 to 3, so 4 lies just outside; such a point is not opaque, and asking for
    // it is allowed.
    EXPECT_FALSE(picture.IsOpaqueAt(4, 0));
}

TEST(Picture, TheTransparentFlagClearsOnlyPureWhite)
{
    Picture picture(2, 1);
    // One step away from white in red alone, which is enough to stay opaque. The other pixel keeps
    // the white of a new picture.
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
    // The picture had no mask; asking for it makes one, and writing through the pointer changes
    // the picture's own mask.
    QImage* mask = picture.Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(qGray(mask->pixel(0, 0)), 0);  // a new mask hides nothing
    mask->setPixel(1, 0, qRgb(255, 255, 255));
    mask->setPixel(2, 0, qRgb(128, 128, 128));
    const QImage composed = picture.ComposedImage();
    EXPECT_EQ(qAlpha(composed.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(composed.pixel(1, 0)), 0);
    // Alpha is the reverse of the mask's grey, 255 - 128 = 127, with one step allowed for
    // rounding.
    EXPECT_NEAR(qAlpha(composed.pixel(2, 0)), 127, 1);
    // The and drops the alpha byte, so only the colours are compared: the mask must leave them
    // alone.
    EXPECT_EQ(composed.pixel(0, 0) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF);
    EXPECT_FALSE(picture.IsOpaqueAt(1, 0));
}

// Without a mask or the Transparent flag the composed picture is the picture as it is, its
// own alpha included, in every stored format; changing the composed copy leaves the picture be.
TEST(Picture, APlainPictureComposesToItsOwnPixels)
{
    // RGB32 and RGB888 hold no alpha, so the third pixel's 90 becomes 255 in them, while ARGB32
    // keeps it.
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888};
    for (const QImage::Format format : formats) {
        Picture picture(3, 1);
        picture.Image().setPixel(0, 0, qRgba(10, 20, 30, 255));
        picture.Image().setPixel(1, 0, qRgba(255, 255, 255, 255));
        picture.Image().setPixel(2, 0, qRgba(40, 50, 60, 90));
        picture.Image() = picture.Image().convertToFormat(format);
        // Taken from the picture after its change of format, so it expects only what that format
        // could keep.
        const QImage expected = picture.Image().convertToFormat(QImage::Format_ARGB32);
        QImage composed = picture.ComposedImage();
        EXPECT_EQ(composed.format(), QImage::Format_ARGB32) << format;
        EXPECT_EQ(composed, expected) << format;
        // QImage copies share their pixels until one is written to, so this write has to give the
        // composed image pixels of its own.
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
    // qRgb sets alpha to 255, so this compares the alpha as well as the colour.
    EXPECT_EQ(loaded->Image().pixel(4, 1), qRgb(1, 2, 3));
}

// What drawing shows is the composed image premultiplied, made once and made again after any
// change to the picture, its mask or its flag.
TEST(Picture, TheDrawingImageIsTheComposedOneAndFollowsEveryChange)
{
    // The changes come by different routes: through the reference from Image, through the pointer
    // from Mask, by the flag, and by RemoveMask and SetMask. A kept drawing image has to be found
    // out of date after any of them.
    const std::pair<const char*, std::function<void(Picture&)>> changes[] = {
        {"a pixel", [](Picture& p) { p.Image().setPixel(1, 0, qRgba(200, 10, 10, 90)); }},
        {"a fill", [](Picture& p) { p.Image().fill(qRgba(255, 255, 255, 255)); }},
        {"a mask pixel", [](Picture& p) { p.Mask()->setPixel(2, 1, qRgb(128, 128, 128)); }},
        {"the flag", [](Picture& p) { p.Transparent = 1; }},
        {"the mask removed", [](Picture& p) { p.RemoveMask(); }},
        {"a new mask", [](Picture& p) { p.SetMask(QImage(3, 2, QImage::Format_ARGB32)); }},
    };
    for (const auto& [name, change] : changes) {
        Picture picture(3, 2);
        picture.Image().setPixel(0, 0, qRgba(40, 80, 120, 128));
        picture.Image().setPixel(2, 1, qRgb(255, 255, 255));
        picture.Mask()->setPixel(1, 1, qRgb(64, 64, 64));
        // This call makes the drawing image before the change, so that there is an old one to go
        // wrong. The cache key names the contents of a QImage: the same key on the next call means
        // it was not made anew.
        const qint64 before = picture.DrawingImage().cacheKey();
        EXPECT_EQ(picture.DrawingImage().cacheKey(), before) << name << ": made once";
        change(picture);
        const QImage& drawing = picture.DrawingImage();
        EXPECT_EQ(drawing.format(), QImage::Format_ARGB32_Premultiplied) << name;
        // ComposedImage is the measure here: a drawing image left over from before the change
        // would differ from it.
        EXPECT_EQ(drawing, picture.ComposedImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)) << name;
    }
}

// A file is read as the format its name says; one whose contents are of another format is
// still read, by what its contents are; one that is no picture gives none.
TEST(Picture, OpenReadsTheFormatTheNameSaysAndOtherwiseWhatTheContentsAre)
{
    TempDir folder;
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    // A single pixel of another colour, off the centre, shows up a picture that was read mirrored
    // or shifted.
    image.setPixel(3, 2, qRgba(250, 0, 0, 255));
    // One PNG is made in memory and written under three names. PNG loses nothing, so the pixels
    // can be compared exactly even for the file named as a JPEG.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    for (const char* name : {"named.png", "misnamed.jpg", "unnamed"}) {
        const std::filesystem::path path = folder.Path() / name;
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
        // QFile buffers what is written; closing it puts the bytes on the disk before Open reads
        // them.
        file.close();
        const PicturePtr picture = Picture::Open(path);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->Image().format(), QImage::Format_ARGB32) << name;
        EXPECT_EQ(picture->Image(), image) << name;
    }
    const std::filesystem::path garbage = folder.Path() / "garbage.png";
    QFile file(QString::fromStdString(garbage.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    EXPECT_EQ(Picture::Open(garbage), nullptr);
    EXPECT_EQ(Picture::Open(folder.Path() / "missing.png"), nullptr);
}
