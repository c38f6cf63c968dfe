/*
 * Checks the colour, size and mask helpers and the byte strings that the small GL records turn
 * into. StringValue() writes the fields in order and SetStringValue() reads them back; the flag
 * they share is true for little-endian numbers and has no effect on single bytes. The tests work
 * on values and pictures in memory and need no GL context.
 */
#include "gl/GLIntRect.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLColor.h"
#include "gl/LumoGLContextOptions.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLPictureOptions.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// Takes int so that bytes above 127 can be written plainly. Appending one by one keeps zero bytes.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

}  // namespace

TEST(LumoGLRecords, RGBAReadsRedGreenBlueAlphaFromTheTopByteDown)
{
    const LumoGLColor c = LumoGL::RGBA(0xFF000080u);
    EXPECT_EQ(c, (LumoGLColor{255, 0, 0, 128}));
    EXPECT_EQ(LumoGL::RGBA(0u), (LumoGLColor{0, 0, 0, 0}));
    EXPECT_EQ(LumoGL::RGBA(0x11223344u), (LumoGLColor{0x11, 0x22, 0x33, 0x44}));
}

TEST(LumoGLRecords, RGBAOfAColourTakesTheGivenAlphaAndRGBColorDropsIt)
{
    // Alpha 40 is neither the 0 passed next nor the 255 expected at the end, so a colour's own
    // alpha slipping through would show.
    const QColor teal(10, 120, 130, 40);
    const LumoGLColor c = LumoGL::RGBA(teal, 0);
    EXPECT_EQ(c, (LumoGLColor{10, 120, 130, 0}));
    const QColor back = LumoGL::RGBColor(c);
    EXPECT_EQ(back, QColor(10, 120, 130));
    EXPECT_EQ(back.alpha(), 255);
    EXPECT_EQ(LumoGL::RGBColor(LumoGLColor{10, 120, 130, 255}), back);
}

TEST(LumoGLRecords, RoundToPowerOfTwo)
{
    // Zero stays zero and is not raised to 1. The last case, two to the power of 31, is the
    // largest power of two that 32 bits hold.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0},       {1, 1},       {2, 2},       {3, 4},          {5, 8},
        {600, 1024},  {800, 1024},  {1024, 1024}, {1025, 2048},    {4096, 4096},
        {4095, 4096}, {65536, 65536}, {1u << 30, 1u << 30}, {2147483648u, 2147483648u}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(LumoGL::private_round_to_power_of_two(n), expected) << n;
    // Every power of two maps onto itself, also those whose logarithm quotient comes out low.
    for (int e = 0; e <= 31; ++e)
        EXPECT_EQ(LumoGL::private_round_to_power_of_two(1u << e), 1u << e) << e;
}

TEST(LumoGLRecords, HasMaskNeverAddsAMask)
{
    auto pic = Picture::Create(4, 4);
    EXPECT_FALSE(LumoGL::private_has_mask(pic));
    // Asking must leave the picture as it was; a look through Mask(true) would add the mask it was
    // looking for.
    EXPECT_FALSE(pic->HasMask());
    pic->Mask(true);
    EXPECT_TRUE(LumoGL::private_has_mask(pic));
    EXPECT_THROW(LumoGL::private_has_mask(nullptr), NilObjectException);
}

TEST(LumoGLRecords, RectangleBytesInBothOrders)
{
    const GLIntRect r{1, 2, 3, 4};
    EXPECT_EQ(r.StringValue(true), Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
    EXPECT_EQ(r.StringValue(false), Bytes({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4}));
    for (bool little : {true, false}) {
        GLIntRect back;
        back.SetStringValue(r.StringValue(little), little);
        EXPECT_EQ(back, r);
    }
    // Negative numbers fill the upper bytes too: -32 is FF FF FF E0, so a byte read with its sign
    // would spoil the result.
    GLIntRect negative{-1, -32, 0, 7};
    GLIntRect back;
    back.SetStringValue(negative.StringValue(false), false);
    EXPECT_EQ(back, negative);
    GLIntRect swapped = r;
    // Swaps in place and returns the record: 1 is 00 00 00 01 and becomes 01 00 00 00. Swapping
    // twice restores it.
    swapped.EndianSwap();
    EXPECT_EQ(swapped.Left, 0x01000000);
    EXPECT_EQ(swapped.EndianSwap(), r);
}

TEST(LumoGLRecords, DefaultPictureOptionsSerialiseTo18Bytes)
{
    const LumoGLPictureOptions d = LumoGLPicture::DefaultOptions();
    EXPECT_FALSE(d.Stretch);
    EXPECT_FALSE(d.Mipmapped);
    // Two one-byte flags and four four-byte numbers, without filler: 2 + 4 * 4 = 18. The last
    // number, 0x2601, is 00 00 26 01 here and 01 26 00 00 in the little-endian string.
    EXPECT_EQ(d.StringValue(false), Bytes({0, 0, 0, 0, 0x29, 0, 0, 0, 0x29, 0, 0, 0, 0x26, 0, 0, 0, 0x26, 1}));
    EXPECT_EQ(d.StringValue(true), Bytes({0, 0, 0, 0x29, 0, 0, 0, 0x29, 0, 0, 0, 0x26, 0, 0, 1, 0x26, 0, 0}));
    LumoGLPictureOptions o = d;
    // Moves the record away from its defaults, so a reader that skipped this field would be
    // noticed.
    o.Stretch = true;
    o.Upscaling = 0x2601;
    for (bool little : {true, false}) {
        LumoGLPictureOptions back;
        back.SetStringValue(o.StringValue(little), little);
        EXPECT_EQ(back, o);
        EXPECT_EQ(back.StringValue(little).size(), LumoGLPictureOptions::kSize);
    }
}

TEST(LumoGLRecords, OneByteRecordsAreTheSameInBothOrders)
{
    const LumoGLColor c{1, 2, 3, 4};
    EXPECT_EQ(c.StringValue(true), Bytes({1, 2, 3, 4}));
    EXPECT_EQ(c.StringValue(false), c.StringValue(true));
    LumoGLContextOptions o{4, 24, 8, 30};
    EXPECT_EQ(o.StringValue(false), Bytes({4, 24, 8, 30}));
    EXPECT_EQ(o.StringValue(true), o.StringValue(false));
    LumoGLContextOptions back;
    // Written with one flag and read with the other on purpose: single bytes have no order to mix
    // up.
    back.SetStringValue(o.StringValue(true), false);
    EXPECT_EQ(back, o);
    EXPECT_EQ(LumoGLContextOptions{}.StringValue(true), Bytes({0, 0, 0, 0}));
}

TEST(LumoGLRecords, AShortStringChangesOnlyTheFieldsItCovers)
{
    GLIntRect r{1, 2, 3, 4};
    // Four bytes cover Left alone; the other three fields keep their values.
    r.SetStringValue(Bytes({9, 0, 0, 0}), true);
    EXPECT_EQ(r, (GLIntRect{9, 2, 3, 4}));
    LumoGLColor c{1, 2, 3, 4};
    // The opposite case: the colour takes four bytes, and the surplus 11 and 12 are ignored.
    c.SetStringValue(Bytes({7, 8, 9, 10, 11, 12}), true);
    EXPECT_EQ(c, (LumoGLColor{7, 8, 9, 10}));
}
