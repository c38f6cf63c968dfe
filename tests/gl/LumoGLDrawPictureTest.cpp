// The drawing object's picture members on the recording GL: omitted sizes, the cache, colours.
#include "gl/GlConstants.h"
#include "gl/GlTestSupport.h"
#include "gl/LumoGLCanvas.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLTextureCache.h"
#include "support/RecordingGlApi.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

using Args = std::vector<double>;

namespace {

class LumoGLDrawPictureTest : public ::testing::Test {
protected:
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 256, 256);
    std::shared_ptr<LumoGLGraphics> g = f.context->Graphics();
    PicturePtr pic = Picture::Create(64, 32);

    void SetUp() override
    {
        // The cache is shared by all drawing objects, so pictures from an earlier test would
        // otherwise count here. Calls made while the members were constructed are dropped too.
        LumoGLGraphics::ClearCache();
        gl.ClearCalls();
    }
    void TearDown() override
    {
        // One test switches the cache off, and the setting would carry over to the next.
        LumoGLGraphics::CachePictures = true;
        LumoGLGraphics::ClearCache();
    }
    // The destination corners and texture coordinates of the last quad.
    Args LastQuad() const
    {
        // A quad records four vertices, each with a texture coordinate, so the first and third of
        // the last four are opposite corners. A quad must have been drawn before: with fewer than
        // four vertices, size() - 4 would wrap round.
        const auto v = gl.CallsNamed("Vertex2d");
        const auto t = gl.CallsNamed("TexCoord2d");
        const std::size_t i = v.size() - 4;
        return {v[i].args[0], v[i].args[1], v[i + 2].args[0], v[i + 2].args[1],
                t[i].args[0], t[i].args[1], t[i + 2].args[0], t[i + 2].args[1]};
    }
};

}  // namespace

TEST_F(LumoGLDrawPictureTest, OmittedSizesAreFilledIn)
{
    // Given only a destination of 40 × 20, the source takes the same size and is drawn unscaled,
    // up to 40 / 64 of the width. Given only a source of 16 × 8, the destination takes the whole
    // picture's 64 × 32 and the part is stretched.
    const struct {
        int w, h, sx, sy, sw, sh;
        Args quad;
    } cases[] = {
        {-10000, -10000, 0, 0, -10000, -10000, {5, 6, 69, 38, 0, 0, 1, 1}},
        {40, 20, 0, 0, -10000, -10000, {5, 6, 45, 26, 0, 0, 40.0 / 64, 20.0 / 32}},
        {-10000, -10000, 16, 8, 16, 8, {5, 6, 69, 38, 16.0 / 64, 8.0 / 32, 32.0 / 64, 16.0 / 32}},
    };
    for (const auto& c : cases) {
        g->DrawPicture(pic, 5, 6, c.w, c.h, c.sx, c.sy, c.sw, c.sh);
        EXPECT_EQ(LastQuad(), c.quad) << c.w << "," << c.sx;
    }
    // The four-size forms differ: a Picture is scaled into the rectangle, a texture is not.
    g->DrawPicture(pic, 0, 0, 128, 64, false);
    EXPECT_EQ(LastQuad(), (Args{0, 0, 128, 64, 0, 0, 1, 1}));
    // The cached texture of pic: its coordinates run to 128 / 64 = 2, where the picture's stop at
    // 1.
    const auto texture = LumoGLGraphics::private_cache().FindPicture(pic);
    g->DrawPicture(texture, 0, 0, 128, 64, false);
    EXPECT_EQ(LastQuad(), (Args{0, 0, 128, 64, 0, 0, 2, 2}));
    EXPECT_THROW(g->DrawPicture(PicturePtr{}, 0, 0, false), NilObjectException);
}

TEST_F(LumoGLDrawPictureTest, OwnColoursAreOpaqueWhiteAndTheColourComesBack)
{
    g->SetForeColor(LumoGLColor{10, 20, 30, 40});
    gl.ClearCalls();
    // White goes out as three components, and after the picture the object's own colour is sent
    // again with its alpha. With true that colour stays in force, so no white is sent.
    g->DrawPicture(pic, 0, 0, false);
    EXPECT_EQ(gl.CallsNamed("Color3ubv").at(0).args, (Args{255, 255, 255}));
    EXPECT_EQ(gl.Log().back(), "Color4ubv(10,20,30,40)");
    gl.ClearCalls();
    g->DrawPicture(pic, 0, 0, true);
    EXPECT_EQ(gl.Count("Color3ubv"), 0u);
    g->TilePicture(pic, 0, 0, 100, 100, 0, 0, false);
    EXPECT_EQ(gl.CallsNamed("Color3ubv").at(0).args, (Args{255, 255, 255}));
}

TEST_F(LumoGLDrawPictureTest, RotationStartsAboveTheThreshold)
{
    g->DrawPicture(pic, 0, 0, 0.0001, false);
    EXPECT_EQ(gl.Count("Rotatef"), 0u);
    // The centre is 10 + 64 / 2 = 42 and 20 + 32 / 2 = 36.
    g->DrawPicture(pic, 10, 20, 0.0002, false);
    EXPECT_EQ(gl.CallsNamed("Translatef").at(0).args, (Args{42, 36, 0})) << "about the destination's centre";
}

TEST_F(LumoGLDrawPictureTest, ThePictureIsFoundByIdentityAndUploadedOnce)
{
    g->DrawPicture(pic, 0, 0, false);
    g->DrawPicture(pic, 10, 0, false);
    EXPECT_EQ(gl.Count("TexImage2D"), 1u);
    EXPECT_EQ(LumoGLGraphics::private_cache().Count(), 1);
    auto twin = Picture::Create(64, 32);
    g->DrawPicture(twin, 0, 0, false);
    EXPECT_EQ(LumoGLGraphics::private_cache().Count(), 2) << "equal pixels, another picture";
}

TEST_F(LumoGLDrawPictureTest, WithoutTheCacheOnlyTheDrawnPartBecomesATexture)
{
    LumoGLGraphics::CachePictures = false;
    auto masked = Picture::Create(64, 64);
    masked->Mask(true)->setPixel(0, 0, qRgb(255, 255, 255));
    // A copy, to show that cutting out the drawn part leaves the picture's own mask alone.
    const QImage maskBefore = *masked->Mask(false);
    g->DrawPicture(masked, 0, 0, 16, 16, 0, 0, 16, 16);
    EXPECT_EQ(LumoGLGraphics::private_cache().Count(), 0);
    const auto upload = gl.CallsNamed("TexImage2D").at(0).args;
    EXPECT_EQ(upload[3], 16) << "a 16 × 16 texture";
    EXPECT_EQ(upload[4], 16);
    // The texture holds just the 16 × 16 part, so the coordinates run to 1 and not to 16 / 64.
    EXPECT_EQ(LastQuad(), (Args{0, 0, 16, 16, 0, 0, 1, 1}));
    EXPECT_EQ(*masked->Mask(false), maskBefore);
    g->FillRect(0, 0, 1, 1);
    EXPECT_EQ(gl.Count("DeleteTextures"), 1u) << "gone once the context lets it go";
}

TEST_F(LumoGLDrawPictureTest, AClipReadsBackItsOwnRectangle)
{
    auto clip = g->Clip(10, 20, 32, 16);
    gl.ClearCalls();
    // The left-out sizes become the clip's 32 × 16, and its top of 20 turns into 256 - 20 - 16 =
    // 220 from the bottom.
    const auto region = clip->GetLumoGLPicture(0, 0, -10000, -10000);
    EXPECT_EQ(gl.CallsNamed("ReadPixels").at(0).args[0], 10);
    EXPECT_EQ(gl.CallsNamed("ReadPixels").at(0).args[1], 256 - 20 - 16);
    EXPECT_EQ(region->Width(), 32u);
    EXPECT_EQ(region->Height(), 16u);
}

TEST(LumoGLCanvasPictures, ACanvasThatHasNotOpenedHasNothingToReadBack)
{
    LumoGLCanvas canvas;
    EXPECT_THROW(canvas.GetPicture(), NilObjectException);
}
