// How pictures become texture blocks and back: sizes, padding, masks, see-through white.
#include "gl/GlConstants.h"
#include "gl/GlTestSupport.h"
#include "gl/LumoGLException.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "support/RecordingGlApi.h"

#include <gtest/gtest.h>

using Args = std::vector<double>;
namespace C = GlConstants;

namespace {

// One flat colour and no mask: tests that need a mask or see-through white add it themselves
// before they build the texture.
PicturePtr Filled(int w, int h, QColor colour)
{
    auto pic = Picture::Create(w, h);
    pic->Image().fill(colour);
    return pic;
}

// Fits RGBA data only, since it steps four bytes a pixel and takes the fourth. Rows are
// ActualWidth() long, padding included: in a 128 wide texture the alpha of (0, 50) is byte (50 *
// 128 + 0) * 4 + 3 = 25603.
std::uint8_t AlphaAt(const LumoGLPicture& t, int x, int y) { return t.Data()[(y * t.ActualWidth() + x) * 4 + 3]; }

}  // namespace

// Width() and Height() keep the picture's size while ActualWidth() and ActualHeight() give the
// texture's, so the two differ as soon as a side is padded or stretched.
TEST(LumoGLPictureData, SidesArePaddedOrStretchedToPowersOfTwo)
{
    const LumoGLPicture fits(Filled(64, 32, Qt::red));
    EXPECT_EQ(fits.Width(), 64u);
    EXPECT_EQ(fits.ActualWidth(), 64u);
    EXPECT_EQ(fits.ActualHeight(), 32u);
    EXPECT_FALSE(fits.Padded());

    // A masked 100 × 50 picture: its corner of a 128 × 64 texture, the rest see-through.
    auto masked = Filled(100, 50, QColor(10, 20, 30));
    // The new mask is left as created, which makes the whole picture opaque, and its presence
    // brings the RGBA format that AlphaAt needs.
    masked->Mask(true);
    const LumoGLPicture padded(masked);
    EXPECT_TRUE(padded.Padded());
    EXPECT_EQ(padded.ActualWidth(), 128u);
    EXPECT_EQ(padded.ActualHeight(), 64u);
    // The last pixel of the picture, then the first ones past its right and lower edges, so a
    // border off by one shows.
    EXPECT_EQ(AlphaAt(padded, 99, 49), 255);
    EXPECT_EQ(AlphaAt(padded, 100, 0), 0);
    EXPECT_EQ(AlphaAt(padded, 0, 50), 0);

    LumoGLPictureOptions stretch = LumoGLPicture::DefaultOptions();
    stretch.Stretch = true;
    const LumoGLPicture stretched(masked, stretch);
    EXPECT_FALSE(stretched.Padded());
    EXPECT_EQ(stretched.Width(), 100u);
    EXPECT_EQ(stretched.ActualWidth(), 128u);
    EXPECT_EQ(AlphaAt(stretched, 127, 63), 255) << "the picture fills the texture";
    // Byte (63 * 128 + 127) * 4 = 32764 is the red of the last texel: the picture's colour has to
    // reach that corner, not just its alpha.
    EXPECT_EQ(stretched.Data()[(63 * 128 + 127) * 4], 10);
}

TEST(LumoGLPictureData, AlphaComesFromTheMaskOrFromSeeThroughWhite)
{
    // Mask black, white and grey 128 in three columns.
    auto masked = Filled(4, 1, QColor(200, 100, 50));
    // A reference into the picture's own mask, so the pixels set here count for the texture built
    // below. Column 0 keeps the black it was created with.
    QImage& mask = *masked->Mask(true);
    mask.setPixel(1, 0, qRgb(255, 255, 255));
    mask.setPixel(2, 0, qRgb(128, 128, 128));
    const LumoGLPicture fromMask(masked);
    EXPECT_EQ(fromMask.Format(), LumoGLPixelFormat::RGBA);
    // Alpha is the mask's grey turned round: 255 - 0 = 255, 255 - 255 = 0 and 255 - 128 = 127.
    EXPECT_EQ(AlphaAt(fromMask, 0, 0), 255);
    EXPECT_EQ(AlphaAt(fromMask, 1, 0), 0);
    EXPECT_EQ(AlphaAt(fromMask, 2, 0), 127);
    EXPECT_EQ(fromMask.Data()[4], 200) << "colours stay the picture's under a clear mask";
    EXPECT_EQ(qRed(mask.pixel(1, 0)), 255) << "the caller's mask is unchanged";

    auto seeThrough = Filled(2, 1, Qt::white);
    // One step off white in red alone, to show that near white stays opaque.
    seeThrough->Image().setPixel(1, 0, qRgb(254, 255, 255));
    seeThrough->Transparent = 1;
    const LumoGLPicture white(seeThrough, LumoGLPixelFormat::RGBA);
    EXPECT_EQ(AlphaAt(white, 0, 0), 0);
    EXPECT_EQ(AlphaAt(white, 1, 0), 255);
    seeThrough->Transparent = 0;
    // RGBA is asked for by name: with neither a mask nor Transparent 1 the picture would become
    // RGB, and AlphaAt would read the wrong bytes.
    const LumoGLPicture opaque(seeThrough, LumoGLPixelFormat::RGBA);
    EXPECT_EQ(AlphaAt(opaque, 0, 0), 255) << "white is see-through only with Transparent 1";

    // Padding a see-through picture keeps its white clear through a mask.
    auto odd = Filled(3, 3, Qt::white);
    odd->Image().setPixel(0, 0, qRgb(0, 0, 0));
    odd->Transparent = 1;
    // 3 × 3 grows to 4 × 4, so (1, 0) is white of the picture itself and (3, 3) is padding; both
    // must come out clear.
    const LumoGLPicture paddedWhite(odd);
    EXPECT_EQ(paddedWhite.Format(), LumoGLPixelFormat::RGBA);
    EXPECT_EQ(AlphaAt(paddedWhite, 0, 0), 255);
    EXPECT_EQ(AlphaAt(paddedWhite, 1, 0), 0);
    EXPECT_EQ(AlphaAt(paddedWhite, 3, 3), 0);
    EXPECT_FALSE(odd->HasMask()) << "the caller's picture gets no mask";
}

// One picture serves all formats: red and black in the top row, red twice below, and a mask that
// clears just the bottom right pixel.
TEST(LumoGLPictureData, EachFormatLaysOutItsBytes)
{
    auto pic = Filled(2, 2, QColor(255, 0, 0));
    pic->Image().setPixel(1, 0, qRgb(0, 0, 0));
    QImage& mask = *pic->Mask(true);
    mask.setPixel(1, 1, qRgb(255, 255, 255));
    // Sizes are 4 pixels times 3, 4, 1, 1 and 2 bytes. Pure red counts as luminance 255. The Alpha
    // format turns luminance round, so red gives 0 and black 255, while LuminanceAlpha takes its
    // second byte from the mask.
    const struct {
        LumoGLPixelFormat format;
        std::vector<std::uint8_t> firstTwoPixels;
        std::size_t size;
    } cases[] = {
        {LumoGLPixelFormat::RGB, {255, 0, 0, 0, 0, 0}, 12},
        {LumoGLPixelFormat::RGBA, {255, 0, 0, 255, 0, 0, 0, 255}, 16},
        {LumoGLPixelFormat::Luminance, {255, 0}, 4},
        {LumoGLPixelFormat::Alpha, {0, 255}, 4},
        {LumoGLPixelFormat::LuminanceAlpha, {255, 255, 0, 255}, 8},
    };
    for (const auto& c : cases) {
        const LumoGLPicture texture(pic, c.format);
        // Stops here on a wrong size, because the range copied next would run past the end of a
        // shorter block.
        ASSERT_EQ(texture.Data().size(), c.size) << int(c.format);
        EXPECT_EQ(std::vector<std::uint8_t>(texture.Data().begin(), texture.Data().begin() + c.firstTwoPixels.size()),
                  c.firstTwoPixels)
            << int(c.format);
    }
    // Pixel (1, 1) is the fourth, so its alpha is byte 3 * 2 + 1 = 7.
    EXPECT_EQ(LumoGLPicture(pic, LumoGLPixelFormat::LuminanceAlpha).Data()[7], 0) << "its mask's clear pixel";
    EXPECT_THROW(LumoGLPicture(pic, LumoGLPixelFormat(0)), LumoGLException);
}

TEST(LumoGLPictureData, GetPictureGivesBackThePictureAndItsMask)
{
    auto pic = Filled(100, 50, QColor(0, 128, 255));
    // Marks the last pixel. The texture is 128 × 64, so cutting out the picture with the wrong row
    // length or size would lose it.
    pic->Image().setPixel(99, 49, qRgb(1, 2, 3));
    auto texture = std::make_shared<LumoGLPicture>(pic);
    const PicturePtr back = texture->GetPicture();
    ASSERT_EQ(back->Width(), 100);
    ASSERT_EQ(back->Height(), 50);
    EXPECT_EQ(back->Image().pixel(0, 0), pic->Image().pixel(0, 0));
    EXPECT_EQ(back->Image().pixel(99, 49), qRgb(1, 2, 3));
    EXPECT_FALSE(back->HasMask());
    // A second call makes another picture with equal pixels, so a caller may change one without
    // touching the other.
    const PicturePtr again = texture->GetPicture();
    EXPECT_NE(again, back);
    EXPECT_EQ(again->Image(), back->Image());

    auto masked = Filled(4, 4, Qt::black);
    masked->Mask(true)->setPixel(2, 1, qRgb(255, 255, 255));
    const PicturePtr withMask = LumoGLPicture(masked, LumoGLPixelFormat::RGBA).GetPicture();
    ASSERT_TRUE(withMask->HasMask());
    // The way back turns alpha round again: 0 becomes mask 255 and 255 becomes mask 0.
    EXPECT_EQ(qRed(withMask->Mask()->pixel(2, 1)), 255);
    EXPECT_EQ(qRed(withMask->Mask()->pixel(0, 0)), 0);

    // Black text on white as an alpha texture comes back as black on white, without mask.
    auto ink = Filled(2, 1, Qt::white);
    ink->Image().setPixel(0, 0, qRgb(0, 0, 0));
    LumoGLPicture alpha(ink, LumoGLPixelFormat::Alpha);
    EXPECT_EQ(alpha.Data(), (std::vector<std::uint8_t>{255, 0}));
    const PicturePtr text = alpha.GetPicture();
    EXPECT_FALSE(text->HasMask());
    EXPECT_EQ(text->Image().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(text->Image().pixel(1, 0), qRgb(255, 255, 255));
}

TEST(LumoGLPictureData, ARegionCaptureTurnsItsRowsAndPadsOddSizes)
{
    // Declared before the context and the textures, so it is destroyed after them and is still
    // there for calls they make at their end.
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 256, 256);
    gl.SetReadColor(9, 8, 7, 255);
    const LumoGLPicture square(*f.context, 0, 0, 256, 256, LumoGLPicture::DefaultOptions());
    EXPECT_EQ(square.Width(), 256u);
    EXPECT_EQ(square.ActualWidth(), 256u);
    EXPECT_FALSE(square.Padded());
    // Alignment 1 packs rows without filler. With GL's default of 4, a row of 5 RGB pixels would
    // take 16 bytes instead of 15 and shift the rows after it.
    EXPECT_EQ(gl.CallsNamed("PixelStorei")[0].args, (Args{C::kPackAlignment, 1}));
    EXPECT_EQ(gl.CallsNamed("ReadPixels")[0].args, (Args{0, 0, 256, 256, C::kRGB, C::kUnsignedByte}));

    const LumoGLPicture odd(*f.context, 5, 6, 100, 60, LumoGLPicture::DefaultOptions());
    EXPECT_EQ(odd.Width(), 100u);
    EXPECT_EQ(odd.Height(), 60u);
    EXPECT_EQ(odd.ActualWidth(), 128u);
    EXPECT_EQ(odd.ActualHeight(), 64u);
    EXPECT_TRUE(odd.Padded());
    EXPECT_EQ(odd.Format(), LumoGLPixelFormat::RGB);
    // The red set with SetReadColor, found at the very first byte: padding does not push the
    // captured pixels away from the texture's start.
    EXPECT_EQ(odd.Data()[0], 9);
}

TEST(LumoGLPictureData, ACaptureOnRealPixelsPutsTheTopRowFirst)
{
    auto context = std::make_shared<LumoGLContext>(8, 8);
    auto g = context->Graphics();
    context->SetClearColor({0, 0, 0, 255});
    context->Clear();
    // Rows 0 to 4 of a 5-high region differ: 0 and 4 swap, 2 stays.
    for (int row = 0; row < 5; ++row)
        g->SetPixel(0, row, LumoGLColor{std::uint8_t(50 * row), 0, 0, 255});
    // GL hands over the bottom row first, here red 200, while a picture starts at the top with red
    // 0. Without the turn, row 0 would read 200.
    const PicturePtr region = g->GetPicture(0, 0, 2, 5);
    ASSERT_EQ(region->Height(), 5);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(qRed(region->Image().pixel(0, row)), 50 * row) << row;
}
