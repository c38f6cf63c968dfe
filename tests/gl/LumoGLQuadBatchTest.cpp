// Batches of picture quads: which GL calls they make on the recording GL, and that on Mesa they
// leave exactly the pixels of the same quads drawn one by one.
#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/GlTestSupport.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLQuadBatch.h"
#include "support/RecordingGlApi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace C = GlConstants;

namespace {

// Multiplying by white changes nothing, so a quad in this colour shows its texture as it is.
constexpr LumoGLColor kWhite{255, 255, 255, 255};

// With seeThroughCorner a single white pixel under Transparent 1 is enough to make the texture one
// that needs blending. The colour itself must not be white then, or the whole picture would be
// clear.
std::shared_ptr<LumoGLPicture> Texture(int w, int h, QColor colour, bool seeThroughCorner = false)
{
    auto pic = Picture::Create(w, h);
    pic->Image().fill(colour);
    if (seeThroughCorner) {
        pic->Image().setPixel(0, 0, qRgb(255, 255, 255));
        pic->Transparent = 1;
    }
    return std::make_shared<LumoGLPicture>(pic);
}

// The whole texture with its top-left corner at (x, y).
LumoGLQuadBatch::Quad At(const LumoGLPicture& texture, float x, float y)
{
    return LumoGLQuadBatch::Placed(texture, 0, 0, x, y, 1, 1);
}

// Per DrawArrays call, its vertex count.
std::vector<int> DrawnCounts(const RecordingGlApi& gl)
{
    // The arguments are mode, first and count. A quad has 4 vertices, so a count of 8 means two
    // quads in one call.
    std::vector<int> counts;
    for (const auto& call : gl.CallsNamed("DrawArrays"))
        counts.push_back(int(call.args[2]));
    return counts;
}

// Members are destroyed from the last to the first, so the batch and the textures go before the
// context, and the recording GL goes last.
struct RecordedBatch : ::testing::Test {
    RecordingGlApi gl;
    FakeContext fake = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 256, 256);
    std::shared_ptr<LumoGLGraphics> g = fake.context->Graphics();
    std::shared_ptr<LumoGLPicture> opaque = Texture(16, 16, QColor(200, 30, 30));
    std::shared_ptr<LumoGLPicture> clear = Texture(16, 16, QColor(30, 200, 30), true);
    LumoGLQuadBatch batch;
};

}  // namespace

TEST_F(RecordedBatch, QuadsOfOneKindGoOutTogetherUnlessOneDrawnBetweenOverlapsThem)
{
    const struct {
        const char* name;
        float clearX;
        std::vector<int> counts;
    } cases[] = {{"apart", 100, {8, 4}}, {"overlapping the second", 190, {4, 4, 4}}};
    // At x 100 the clear quad ends at 116 and misses the opaque one at 200, which may join the
    // first: 8, then 4. At x 190 it reaches 206 and overlaps, so the second opaque quad must stay
    // after it: 4, 4, 4.
    for (const auto& c : cases) {
        gl.ClearCalls();
        batch.Add(opaque, kWhite, At(*opaque, 0, 0));
        batch.Add(clear, kWhite, At(*clear, c.clearX, 0));
        batch.Add(opaque, kWhite, At(*opaque, 200, 0));
        batch.Draw(*g);
        EXPECT_EQ(DrawnCounts(gl), c.counts) << c.name;
        // Draw() also empties the batch; otherwise the next case would draw these quads again.
        EXPECT_TRUE(batch.Empty());
    }
}

TEST_F(RecordedBatch, AQuadALaterOpaqueOneCoversIsNotDrawn)
{
    auto big = Texture(32, 32, QColor(10, 20, 200));
    batch.Add(clear, kWhite, At(*clear, 8, 8));
    // Covers (0, 0) to (32, 32), and with it the clear quad from (8, 8) to (24, 24) that was added
    // first.
    batch.Add(big, kWhite, At(*big, 0, 0));
    batch.Draw(*g);
    ASSERT_EQ(DrawnCounts(gl), std::vector<int>{4});
    const auto drawn = gl.CallsNamed("DrawArrays")[0].args;
    // Mode, first, count, then per corner s, t, x, y: the big quad from (0, 0) to (32, 32).
    EXPECT_EQ(drawn[5], 0);
    EXPECT_EQ(drawn[6], 0);
    // Each corner takes four values after the three leading ones, so the third corner has x at 3 +
    // 2 * 4 + 2 = 13 and y at 14.
    EXPECT_EQ(drawn[3 + 2 * 4 + 2], 32);
    EXPECT_EQ(drawn[3 + 2 * 4 + 3], 32);
}

TEST_F(RecordedBatch, BlendingIsOffForOpaqueRunsOnlyAndOnAgainAfterwards)
{
    // Both texture and tint must be opaque for blending to go off: alpha 128 in the colour needs
    // it even on an opaque picture.
    const struct {
        const char* name;
        LumoGLColor colour;
        bool blendingOff;
    } cases[] = {{"opaque white", kWhite, true},
                 {"opaque tint", {100, 150, 200, 255}, true},
                 {"see-through tint", {255, 255, 255, 128}, false}};
    for (const auto& c : cases) {
        gl.ClearCalls();
        batch.Add(opaque, c.colour, At(*opaque, 0, 0));
        // A quad that needs blending follows the opaque one, so a batch that left blending off
        // would draw it wrongly.
        batch.Add(clear, kWhite, At(*clear, 50, 0));
        batch.Draw(*g);
        const auto log = gl.Log();
        const std::string off = "Disable(" + std::to_string(C::kBlend) + ")";
        const std::string on = "Enable(" + std::to_string(C::kBlend) + ")";
        // In the last case blending is on throughout, so neither call may appear.
        EXPECT_EQ(std::count(log.begin(), log.end(), off), c.blendingOff ? 1 : 0) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), on), c.blendingOff ? 1 : 0) << c.name;
        EXPECT_EQ(gl.CallsNamed("Color4ubv").back().args, (std::vector<double>{255, 255, 255, 255})) << c.name;
    }
}

TEST_F(RecordedBatch, AnOpaquePictureUnderWhiteIsDrawnFromItsOpaqueCopyMadeOnce)
{
    // The second round must find the copy made in the first and upload nothing.
    for (int frame = 0; frame < 2; ++frame) {
        batch.Add(opaque, kWhite, At(*opaque, 0, 0));
        batch.Draw(*g);
    }
    const auto uploads = gl.CallsNamed("TexImage2D");
    ASSERT_EQ(uploads.size(), 2u) << "the texture and its copy, once each";
    // Argument 6 of TexImage2D is the format of the pixel data.
    EXPECT_EQ(uploads[1].args[6], double(C::kBGRA));
    EXPECT_NE(opaque->OpaqueCopyName(), 0u);
    EXPECT_EQ(clear->OpaqueCopyName(), 0u) << "a picture with see-through pixels has no opaque copy";
    // Two calls a frame, over two frames. Without the return to modulating, later tinted draws
    // would lose their tint.
    EXPECT_EQ(gl.CallsNamed("TexEnvi").size(), 4u) << "replacing for the copy, modulating again after";
}

TEST(LumoGLQuadBatchPixels, ABatchLeavesThePixelsOfItsQuadsDrawnOneByOne)
{
    auto context = std::make_shared<LumoGLContext>(128, 128);
    // Ends the test at once if there is no buffer, since the comparison would mean nothing without
    // pixels.
    ASSERT_GT(context->Width(), 0) << "an off-screen GL buffer";
    auto g = context->Graphics();
    context->SetClearColor({20, 40, 60, 255});
    auto masked = Picture::Create(20, 12);
    masked->Image().fill(QColor(250, 120, 10));
    // Row 5 is half see-through, so the result there depends on what was drawn before it.
    QImage& mask = *masked->Mask(true);
    for (int x = 0; x < 20; ++x)
        mask.setPixel(x, 5, qRgb(128, 128, 128));
    const std::shared_ptr<LumoGLPicture> textures[] = {
        Texture(50, 50, QColor(90, 160, 90)), Texture(24, 24, QColor(200, 200, 40), true),
        std::make_shared<LumoGLPicture>(masked), Texture(13, 9, QColor(10, 10, 240))};
    // The order matters, as the quads overlap. A negative scale mirrors about the given point: the
    // 20 wide picture at x 30 with scale -1 covers x 10 to 30. The last quad, on (60, 60) to (110,
    // 110), hides the flipped one on (70, 61) to (83, 70), which a batch may leave out.
    const struct {
        int texture;
        float x, y, scaleX, scaleY;
        LumoGLColor colour;
    } quads[] = {{0, 0, 0, 1, 1, kWhite},     {0, 50, 0, 1, 1, kWhite},          {0, 0, 50, 1, 1, kWhite},
                 {0, 50, 50, 1, 1, kWhite},   {1, 40, 40, 1, 1, kWhite},         {2, 30, 20, -1, 1, kWhite},
                 {3, 70, 70, 1, -1, kWhite},  {0, 100, 10, 1, 1, {255, 255, 255, 140}},
                 {1, 5, 90, 1, 1, {120, 255, 60, 255}}, {3, 45, 45, 1, 1, kWhite}, {0, 60, 60, 1, 1, kWhite}};
    // Copies the whole buffer into an image. Both rounds draw into the same context, so the first
    // must be read before the second Clear().
    const auto read = [&] { return g->GetPicture(0, 0, 128, 128)->Image(); };

    context->Clear();
    for (const auto& q : quads) {
        // As a sprite draws itself: its own transformation, then the picture at the origin.
        g->Bind();
        // The call order makes a corner scale first and move afterwards: x = 30 + -1 * 20 = 10,
        // the placement that Placed() has to give for the same numbers.
        Gl().PushMatrix();
        Gl().Translatef(q.x, q.y, 0);
        Gl().Scalef(q.scaleX, q.scaleY, 1);
        g->SetForeColor(q.colour);
        textures[q.texture]->Draw(0, 0, 0.0);
        Gl().PopMatrix();
    }
    const QImage oneByOne = read();

    context->Clear();
    LumoGLQuadBatch batch;
    for (const auto& q : quads)
        batch.Add(textures[q.texture], q.colour,
                  LumoGLQuadBatch::Placed(*textures[q.texture], 0, 0, q.x, q.y, q.scaleX, q.scaleY));
    batch.Draw(*g);
    const QImage batched = read();

    // The loops run to the first image's size and read both, so the sizes must agree first.
    ASSERT_EQ(oneByOne.size(), batched.size());
    int differing = 0;
    for (int y = 0; y < oneByOne.height(); ++y)
        for (int x = 0; x < oneByOne.width(); ++x)
            differing += oneByOne.pixel(x, y) != batched.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // Two empty images would agree as well. (10, 10) lies on the first quad and (120, 120) on bare
    // ground.
    EXPECT_NE(oneByOne.pixel(10, 10), oneByOne.pixel(120, 120)) << "something was drawn";
    EXPECT_EQ(context->LastError(), 0u);
}
