/*
 * Tests how a pair made from one picture derives the other at half or double size, and how
 * pictures and their masks are scaled. The sources are small single-colour pictures, so sizes,
 * object identity and a few pixels at the edges are enough to tell where the image ended up.
 */
#include "common/GlobalImages.h"
#include "common/PictureZRQ.h"

#include <gtest/gtest.h>

namespace {

// The colour is 0xAARRGGBB, so the leading FF in the values used here makes the picture opaque.
PicturePtr Solid(int width, int height, QRgb colour)
{
    auto picture = Picture::Create(width, height);
    picture->Image().fill(colour);
    return picture;
}

}  // namespace

TEST(PictureZRQ, APairDerivesTheMissingPicture)
{
    struct Case {
        const char* what;
        QSize pic;     // empty: not given
        QSize pic2x;
        QSize expectedPic;
        QSize expectedPic2x;
    };
    // A twin is halved with one ratio for both axes. For 31 x 20 the width becomes 15, and the
    // height 20 * 15 / 31 = 9.67 becomes 9, not 10. When both pictures are given, nothing is
    // derived or corrected.
    const Case cases[] = {
        {"only a twin", {}, {64, 64}, {32, 32}, {64, 64}},
        {"only a twin of odd size", {}, {31, 20}, {15, 9}, {31, 20}},
        {"only a picture", {20, 10}, {}, {20, 10}, {40, 20}},
        {"both, even when they do not fit each other", {16, 16}, {16, 16}, {16, 16}, {16, 16}},
    };
    for (const Case& c : cases) {
        // A default QSize counts as empty, which the table uses for a picture that is not given.
        const PicturePtr pic = c.pic.isEmpty() ? nullptr : Solid(c.pic.width(), c.pic.height(), 0xFF336699);
        const PicturePtr pic2x = c.pic2x.isEmpty() ? nullptr : Solid(c.pic2x.width(), c.pic2x.height(), 0xFF996633);
        const PictureZRQ pair(pic, pic2x);
        // Both halves must exist before their sizes are read.
        ASSERT_TRUE(pair.Pic && pair.Pic2x) << c.what;
        EXPECT_EQ(QSize(pair.Pic->Width(), pair.Pic->Height()), c.expectedPic) << c.what;
        EXPECT_EQ(QSize(pair.Pic2x->Width(), pair.Pic2x->Height()), c.expectedPic2x) << c.what;
        // The given pictures are kept themselves; a derived one is new.
        if (pic)
            EXPECT_EQ(pair.Pic, pic) << c.what;
        else
            EXPECT_NE(pair.Pic, pic2x) << c.what;
        if (pic2x)
            EXPECT_EQ(pair.Pic2x, pic2x) << c.what;
        else
            EXPECT_NE(pair.Pic2x, pic) << c.what;
    }
}

TEST(PictureZRQ, APairOfNothingStaysEmpty)
{
    // With no picture to derive from, both halves stay null and no placeholder is made.
    const PictureZRQ pair(nullptr, nullptr);
    EXPECT_EQ(pair.Pic, nullptr);
    EXPECT_EQ(pair.Pic2x, nullptr);
}

TEST(ScalePictureWithMask, SizesFollowTheRequestAndTheFlags)
{
    struct Case {
        QSize source;
        QSize requested;
        bool enlarge, centre, fullCanvas;
        QSize expected;
    };
    // The smaller of the two axis ratios is used. Enlarging 100 x 50 into 200 x 200 compares 2
    // with 4 and gives 200 x 100. For 3 x 100 into 1 x 10 the ratio is 0.1, and the width of 0.3
    // is raised to 1. A full canvas has the requested size whatever the image inside it measures.
    const Case cases[] = {
        {{100, 50}, {200, 200}, false, false, false, {100, 50}},  // fits already: never enlarged
        {{100, 50}, {200, 200}, false, false, true, {200, 200}},
        {{100, 50}, {200, 200}, true, false, false, {200, 100}},  // one ratio for both axes
        {{100, 50}, {50, 50}, false, false, false, {50, 25}},
        {{100, 50}, {0, 0}, false, false, false, {1, 1}},         // never empty
        {{3, 100}, {1, 10}, false, false, false, {1, 10}},
    };
    for (const Case& c : cases) {
        const PicturePtr result = GlobalImages::ScalePictureWithMask(
            Solid(c.source.width(), c.source.height(), 0xFFFF0000), c.requested.width(), c.requested.height(),
            c.enlarge, c.centre, c.fullCanvas, true);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(QSize(result->Width(), result->Height()), c.expected)
            << c.requested.width() << "x" << c.requested.height();
    }
}

TEST(ScalePictureWithMask, TheSameSizeGivesTheSameObjectAndNothingGivesNothing)
{
    const PicturePtr source = Solid(10, 20, 0xFF00FF00);
    // The same object comes back, not a copy, so a caller that changes the result changes the
    // source too.
    EXPECT_EQ(GlobalImages::ScaleZRQ(source, 10, 20, false, false, false, false), source);
    EXPECT_EQ(GlobalImages::ScalePictureWithMask(nullptr, 10, 20, true, true, true, true), nullptr);
}

TEST(ScalePictureWithMask, TheImageSitsAtTheTopLeftOrInTheMiddleOfAFullCanvas)
{
    const PicturePtr source = Solid(100, 50, 0xFFFF0000);
    const PicturePtr topLeft = GlobalImages::ScalePictureWithMask(source, 200, 200, false, false, true, false);
    EXPECT_EQ(topLeft->Image().pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(topLeft->Image().pixel(99, 49), 0xFFFF0000u);
    // The image covers x 0 to 99 and y 0 to 49, so this is the first pixel diagonally beyond its
    // corner.
    EXPECT_NE(topLeft->Image().pixel(100, 50), 0xFFFF0000u);

    // The margins are (200 - 100) / 2 = 50 and (200 - 50) / 2 = 75, so the image covers x 50 to
    // 149 and y 75 to 124.
    const PicturePtr centred = GlobalImages::ScalePictureWithMask(source, 200, 200, false, true, true, false);
    EXPECT_EQ(centred->Image().pixel(50, 75), 0xFFFF0000u);
    EXPECT_EQ(centred->Image().pixel(149, 124), 0xFFFF0000u);
    EXPECT_NE(centred->Image().pixel(49, 75), 0xFFFF0000u);
    EXPECT_NE(centred->Image().pixel(50, 74), 0xFFFF0000u);
}

TEST(ScalePictureWithMask, TheMaskIsScaledWithThePicture)
{
    const PicturePtr source = Solid(4, 2, 0xFF0000FF);
    // White in the mask means clear. The left half is not written and is expected to count as
    // opaque.
    QImage* mask = source->Mask(true);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            mask->setPixel(x, y, qRgb(255, 255, 255));  // right half clear

    const PicturePtr result = GlobalImages::ScalePictureWithMask(source, 8, 4, true, false, false, false);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->HasMask());
    EXPECT_TRUE(result->IsOpaqueAt(1, 1));
    EXPECT_TRUE(result->IsOpaqueAt(3, 3));
    // At double size the border between the halves moves from x = 2 to x = 4, so column 3 is still
    // opaque and column 4 is clear.
    EXPECT_FALSE(result->IsOpaqueAt(4, 0));
    EXPECT_FALSE(result->IsOpaqueAt(7, 3));

    // On a larger canvas the area beyond the image is clear as well.
    const PicturePtr canvas = GlobalImages::ScalePictureWithMask(source, 8, 8, true, false, true, false);
    EXPECT_TRUE(canvas->IsOpaqueAt(0, 0));
    // The image fills only rows 0 to 3 of the canvas, so row 6 lies below it and must have no
    // alpha.
    EXPECT_FALSE(qAlpha(canvas->ComposedImage().pixel(0, 6)) > 0);
}
