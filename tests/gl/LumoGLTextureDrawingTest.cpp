// Textures on the recording GL: uploads per context, deferred deletion, tiling and blitting.
#include "gl/GlConstants.h"
#include "gl/GlTestSupport.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLPicture.h"
#include "support/RecordingGlApi.h"

#include <gtest/gtest.h>

#include <algorithm>

using Args = std::vector<double>;
namespace C = GlConstants;

namespace {

// One textured rectangle: the position and size on the canvas, then the texture coordinates at its
// first corner (s0, t0) and at the corner opposite (s1, t1).
struct Quad {
    double x, y, width, height;
    double s0, t0, s1, t1;
};

// The quads drawn, from the recorded vertices and texture coordinates (double or float forms).
std::vector<Quad> Quads(const RecordingGlApi& gl)
{
    // Vertices and texture coordinates are gathered apart and matched by index, so every recorded
    // vertex needs a texture coordinate of its own. Calls made before the last ClearCalls are not
    // seen, which is why the tests clear just before the drawing they measure.
    std::vector<Args> vertices, coords;
    for (const auto& call : gl.Calls()) {
        if (call.name == "Vertex2d" || call.name == "Vertex2f")
            vertices.push_back(call.args);
        if (call.name == "TexCoord2d" || call.name == "TexCoord2f")
            coords.push_back(call.args);
    }
    std::vector<Quad> quads;
    // Four vertices make a quad, and vertices i and i + 2 are opposite corners, so their
    // difference is the size. With corners (0, 0) and (70, 40) the quad is 70 wide and 40 high. A
    // group of fewer than four vertices at the end is left out.
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4)
        quads.push_back({vertices[i][0], vertices[i][1], vertices[i + 2][0] - vertices[i][0],
                         vertices[i + 2][1] - vertices[i][1], coords[i][0], coords[i][1], coords[i + 2][0],
                         coords[i + 2][1]});
    return quads;
}

}  // namespace

TEST(LumoGLTextureDrawing, EachContextUploadsOnceUnderItsOwnName)
{
    RecordingGlApi gl;
    FakeContext a = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 64, 64);
    FakeContext b = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 64, 64);
    auto texture = std::make_shared<LumoGLPicture>(Picture::Create(16, 16));
    a.context->Bind();
    // Cleared after the context is bound, so that the counts below hold only what the two draws
    // cause.
    gl.ClearCalls();
    texture->Draw(0, 0, 0);
    texture->Draw(5, 5, 0);
    EXPECT_EQ(gl.Count("TexImage2D"), 1u);
    EXPECT_EQ(gl.Count("BindTexture"), 1u) << "the second draw finds it bound";
    b.context->Bind();
    texture->Draw(0, 0, 0);
    EXPECT_EQ(gl.Count("TexImage2D"), 2u);
    EXPECT_NE(texture->NameIn(a.context->Handle()), texture->NameIn(b.context->Handle()));

    // Released while b is current: b's name goes at once, a's waits for a's next bind.
    const std::uint32_t nameInA = texture->NameIn(a.context->Handle());
    // Both names are read while the texture still exists, because the checks after the reset
    // compare against them.
    const std::uint32_t nameInB = texture->NameIn(b.context->Handle());
    // The reset further down must drop the last reference, so neither context may keep the texture
    // as its bound one.
    a.context->SetTexture(nullptr);
    b.context->SetTexture(nullptr);
    gl.ClearCalls();
    texture.reset();
    // The arguments are the number of names and then the name: one texture is deleted here, the
    // one belonging to the current context.
    EXPECT_EQ(gl.CallsNamed("DeleteTextures").at(0).args, (Args{1, double(nameInB)}));
    EXPECT_EQ(LumoGL::DeletedTextures(a.context->Handle()), (std::vector<std::uint32_t>{nameInA}));
    gl.ClearCalls();
    // Binding a makes its names valid for deletion again, so the waiting name is deleted now and
    // the list for a is left empty.
    a.context->Bind();
    EXPECT_EQ(gl.CallsNamed("DeleteTextures").at(0).args, (Args{1, double(nameInA)}));
    EXPECT_FALSE(LumoGL::HasDeletedTextures(a.context->Handle()));
}

TEST(LumoGLTextureDrawing, AFullTextureTilesAsOneRepeatingQuad)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 256, 256);
    auto before = std::make_shared<LumoGLPicture>(Picture::Create(8, 8));
    auto tile = std::make_shared<LumoGLPicture>(Picture::Create(64, 64));
    // Another texture is bound first, so that the test can tell whether Tile puts the earlier
    // binding back.
    before->Bind();
    gl.ClearCalls();
    tile->Tile(0, 0, 200, 100, 10, 0);
    const auto quads = Quads(gl);
    ASSERT_EQ(quads.size(), 1u);
    // The offset of 10 and the width of 200 are divided by the texture's side of 64: s runs from
    // 10 / 64 to (10 + 200) / 64, about 3.28. Coordinates above 1 repeat the picture only while
    // the wrap mode is repeat, which the parameter check below looks for.
    EXPECT_FLOAT_EQ(quads[0].s0, 10.0f / 64);
    EXPECT_FLOAT_EQ(quads[0].s1, 210.0f / 64);
    EXPECT_FLOAT_EQ(quads[0].t1, 100.0f / 64);
    EXPECT_EQ(quads[0].width, 200);
    const auto params = gl.CallsNamed("TexParameteri");
    EXPECT_TRUE(std::any_of(params.begin(), params.end(), [](const RecordingGlApi::Call& c) {
        return c.args == Args{C::kTexture2D, C::kTextureWrapS, C::kRepeat};
    }));
    EXPECT_EQ(f.context->Texture(), before) << "the texture bound before is bound again";
    // Repeating is set for the tiling alone; afterwards the texture reports clamping again.
    EXPECT_EQ(tile->WrapX(), LumoGLWrapMode::Clamp);
}

TEST(LumoGLTextureDrawing, APaddedTextureTilesPieceByPiece)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 256, 256);
    // A 100 × 50 picture lies in a 128 × 64 texture, as the coordinates below show. Repeating that
    // texture would repeat the padding too, so each piece has to be a quad of its own.
    auto tile = std::make_shared<LumoGLPicture>(Picture::Create(100, 50));
    tile->Bind();
    gl.ClearCalls();
    tile->Tile(0, 0, 250, 120, 30, 10);
    const auto quads = Quads(gl);
    // Four corners, one column's top and bottom, one row's left and right, one whole tile.
    ASSERT_EQ(quads.size(), 9u);
    // The offset (30, 10) leaves 100 - 30 = 70 columns and 50 - 10 = 40 rows of the first tile.
    // Across, 250 splits into 70 + 100 + 80; down, 120 splits into 40 + 50 + 30. Three columns by
    // three rows give the nine pieces, listed in the order they are drawn.
    const std::vector<std::vector<double>> expected{
        {0, 0, 70, 40},   {170, 0, 80, 40},  {170, 90, 80, 30}, {0, 90, 70, 30}, {70, 0, 100, 40},
        {70, 90, 100, 30}, {0, 40, 70, 50}, {170, 40, 80, 50}, {70, 40, 100, 50},
    };
    double right = 0, bottom = 0, area = 0;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ((std::vector<double>{quads[i].x, quads[i].y, quads[i].width, quads[i].height}), expected[i]) << i;
        right = std::max(right, quads[i].x + quads[i].width);
        bottom = std::max(bottom, quads[i].y + quads[i].height);
        area += quads[i].width * quads[i].height;
    }
    EXPECT_EQ(right, 250);
    EXPECT_EQ(bottom, 120);
    EXPECT_EQ(area, 250.0 * 120.0) << "the pieces cover the rectangle exactly";
    // The first corner shows the picture from (30, 10), in the padded texture's coordinates.
    EXPECT_DOUBLE_EQ(quads[0].s0, 30.0 / 128);
    EXPECT_DOUBLE_EQ(quads[0].t0, 10.0 / 64);
    // The piece ends at the picture's right edge, column 100, and not at the texture's edge, so no
    // padding is shown.
    EXPECT_DOUBLE_EQ(quads[0].s1, 100.0 / 128);

    // A negative offset shows the picture's column Width - 30 at the left edge.
    gl.ClearCalls();
    tile->Tile(0, 0, 250, 120, -30, 0);
    EXPECT_DOUBLE_EQ(Quads(gl)[0].s0, 70.0 / 128);
}

TEST(LumoGLTextureDrawing, BlitCopiesTheBlockZoomedToTheSize)
{
    RecordingGlApi gl;
    auto texture = std::make_shared<LumoGLPicture>(Picture::Create(100, 50));
    texture->Blit(3, 4);
    EXPECT_EQ(gl.CallsNamed("RasterPos2i")[0].args, (Args{3, 4}));
    const auto zoom = gl.CallsNamed("PixelZoom");
    // The first call sets the zoom for this picture and the second sets it back to 1.
    ASSERT_EQ(zoom.size(), 2u);
    // The whole 128 × 64 block is sent, so it is shrunk by 100 / 128 and 50 / 64 to the picture's
    // size. The vertical zoom is negative because DrawPixels otherwise stacks its rows upward from
    // the raster position.
    EXPECT_FLOAT_EQ(float(zoom[0].args[0]), 100.0f / 128);
    EXPECT_FLOAT_EQ(float(zoom[0].args[1]), -50.0f / 64);
    EXPECT_EQ(zoom[1].args, (Args{1, 1})) << "later pixel drawing is not zoomed";
    EXPECT_EQ(gl.CallsNamed("DrawPixels")[0].args, (Args{128, 64, C::kRGB, C::kUnsignedByte}));
}
