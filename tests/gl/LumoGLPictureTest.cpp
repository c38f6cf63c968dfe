/*
 * Builds textures from small pictures and checks what they derive from them, then which GL calls
 * they make when bound, changed or drawn. Construction needs no context; the upload waits for the
 * first Bind() or Draw(). The tests that reach GL therefore create the recording GL first, then a
 * fake context, then the textures. ClearCalls() before a step limits the counts after it to that
 * step.
 */
#include "gl/GlConstants.h"
#include "gl/GlTestSupport.h"
#include "gl/LumoGLException.h"
#include "gl/LumoGLPicture.h"
#include "support/RecordingGlApi.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

using Args = std::vector<double>;
namespace C = GlConstants;

TEST(LumoGLPicture, FormatAndPaddingFollowThePicture)
{
    auto plain = Picture::Create(100, 50);
    const LumoGLPicture padded(plain);
    EXPECT_EQ(padded.Format(), LumoGLPixelFormat::RGB);
    EXPECT_TRUE(padded.Opaque());
    EXPECT_EQ(padded.Width(), 100u);
    EXPECT_EQ(padded.ActualWidth(), 128u);
    EXPECT_EQ(padded.ActualHeight(), 64u);
    EXPECT_TRUE(padded.Padded());
    // 24576 bytes: the padding is stored too, at three bytes a pixel, since padding alone does not
    // bring an alpha channel.
    EXPECT_EQ(padded.Data().size(), 128u * 64u * 3u);

    LumoGLPictureOptions stretch = LumoGLPicture::DefaultOptions();
    stretch.Stretch = true;
    EXPECT_FALSE(LumoGLPicture(plain, stretch).Padded());
    EXPECT_FALSE(LumoGLPicture(Picture::Create(64, 32)).Padded());

    auto masked = Picture::Create(4, 4);
    masked->Mask(true);
    EXPECT_EQ(LumoGLPicture(masked).Format(), LumoGLPixelFormat::RGBA);
    auto seeThrough = Picture::Create(4, 4);
    seeThrough->Transparent = 1;
    EXPECT_EQ(LumoGLPicture(seeThrough).Format(), LumoGLPixelFormat::RGBA);
    // Transparent is still 1, but without pure white nothing is see-through, so the alpha channel
    // is dropped.
    seeThrough->Image().fill(QColor(254, 255, 255));
    EXPECT_EQ(LumoGLPicture(seeThrough).Format(), LumoGLPixelFormat::RGB);

    EXPECT_THROW(LumoGLPicture(plain, LumoGLPixelFormat(0)), LumoGLException);
    EXPECT_THROW(LumoGLPicture(PicturePtr{}), NilObjectException);
}

TEST(LumoGLPicture, AFailedMipmapBuildFallsBackToOneLevel)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 64, 64);
    LumoGLPictureOptions options = LumoGLPicture::DefaultOptions();
    options.Mipmapped = true;
    auto texture = std::make_shared<LumoGLPicture>(Picture::Create(8, 8), options);
    // Has to come before Bind(), which builds the mipmaps; a nonzero result means that the build
    // failed.
    gl.SetMipmapResult(100902);
    texture->Bind();
    EXPECT_EQ(gl.Count("Build2DMipmaps"), 1u);
    EXPECT_EQ(gl.Count("TexImage2D"), 1u);
    EXPECT_FALSE(texture->Mipmapped());
    // The filter must not be a mipmap one: with a single level GL would treat the texture as
    // incomplete.
    EXPECT_EQ(gl.CallsNamed("TexParameteri")[0].args, (Args{C::kTexture2D, C::kTextureMinFilter, C::kLinear}));
    EXPECT_EQ(f.context->Texture(), texture);
}

TEST(LumoGLPicture, ParametersApplyAtOnceOnlyToTheBoundTexture)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 64, 64);
    auto bound = std::make_shared<LumoGLPicture>(Picture::Create(8, 8));
    auto other = std::make_shared<LumoGLPicture>(Picture::Create(8, 8));
    bound->Bind();
    gl.ClearCalls();
    // TexParameteri acts on whichever texture is bound, so a call made here would change the wrong
    // one.
    other->SetWrapY(LumoGLWrapMode::Repeat);
    EXPECT_TRUE(gl.Calls().empty());
    bound->SetWrapY(LumoGLWrapMode::Repeat);
    bound->SetUpscaling(LumoGLScalingMode::Linear);
    EXPECT_EQ(gl.Log(), (std::vector<std::string>{"TexParameteri(3553,10243,10497)",
                                                  "TexParameteri(3553,10240,9729)"}));
}

TEST(LumoGLPicture, DrawingAPaddedTextureAddressesItsCorner)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 256, 256);
    auto texture = std::make_shared<LumoGLPicture>(Picture::Create(100, 50));
    gl.ClearCalls();
    texture->Draw(10, 20, 0);
    EXPECT_EQ(gl.Count("GenTextures"), 1u) << "uploaded at its first draw";
    const auto coords = gl.CallsNamed("TexCoord2d");
    ASSERT_EQ(coords.size(), 4u);
    // The third corner lies opposite the first. Both coordinates are 0.78125 and stop at the
    // picture's edge, before the padding.
    EXPECT_EQ(coords[2].args, (Args{100.0 / 128, 50.0 / 64}));
    EXPECT_EQ(gl.CallsNamed("Vertex2d")[2].args, (Args{110, 70}));
    EXPECT_EQ(gl.Count("PushMatrix"), 0u);

    gl.ClearCalls();
    texture->Draw(0, 0, 30, 11, 0.5);
    EXPECT_EQ(gl.Count("GenTextures"), 0u);
    // The centre to turn about is computed in whole numbers: 30 / 2 = 15 and 11 / 2 = 5.
    EXPECT_EQ(gl.CallsNamed("Translatef")[0].args, (Args{15, 5, 0}));
    EXPECT_EQ(gl.Count("PopMatrix"), 1u);
    gl.ClearCalls();
    // So small an angle counts as no rotation and leaves the matrix alone.
    texture->Draw(0, 0, 0.00005);
    EXPECT_EQ(gl.Count("PushMatrix"), 0u);
}
