// Shapes and the pen on the recording GL.
#include "gl/GlConstants.h"
#include "gl/GlTestSupport.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "support/RecordingGlApi.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

using Args = std::vector<double>;
namespace C = GlConstants;

namespace {

// A drawing object for the whole of a 200 × 100 off-screen context (it reports 256 × 128),
// with its set-up calls cleared.
struct Shapes {
    // Has to stay the first member: members are built in this order, and the recorder must be in
    // place before the context and the drawing object make their first GL calls.
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 200, 100);
    std::shared_ptr<LumoGLGraphics> g = f.context->Graphics();
    // The body runs once all members are built, so it drops the calls made while setting them up.
    Shapes() { gl.ClearCalls(); }

    // Arguments of the vertex calls in drawing order, whatever their type suffix: rfind with
    // position 0 tests for a prefix, so integer and double forms both match.
    std::vector<Args> Vertices() const
    {
        std::vector<Args> out;
        for (const auto& call : gl.Calls())
            if (call.name.rfind("Vertex", 0) == 0)
                out.push_back(call.args);
        return out;
    }
    // The mode of the first Begin since the last ClearCalls, hence the clearing between shapes.
    // With no Begin recorded, at() throws and the case fails.
    double BeginMode() const { return gl.CallsNamed("Begin").at(0).args.at(0); }
};

}  // namespace

TEST(LumoGLShapes, StraightLinesAreRectanglesOfThePen)
{
    const struct {
        // The 1 × 1 pen covers both end pixels and the rectangle's far corner is exclusive: (0, 5)
        // to (10, 5) spans 11 pixels and gives (0, 5, 11, 6). Swapping the ends changes nothing,
        // and a single point is one pixel.
        int x1, y1, x2, y2;
        Args rect;
    } cases[] = {
        {0, 5, 10, 5, {0, 5, 11, 6}},
        {10, 5, 0, 5, {0, 5, 11, 6}},
        {3, 8, 3, 2, {3, 2, 4, 9}},
        {7, 7, 7, 7, {7, 7, 8, 8}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so the count of one starts from zero.
        Shapes s;
        s.g->DrawLine(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(s.gl.Count("Recti"), 1u);
        EXPECT_EQ(s.gl.CallsNamed("Recti")[0].args, c.rect) << c.x1 << "," << c.y1;
    }
}

TEST(LumoGLShapes, DiagonalsSweepThePenUnlessThePixelPenIsOn)
{
    Shapes s;
    auto texture = std::make_shared<LumoGLPicture>(Picture::Create(8, 8));
    // A selected texture gives DrawLine something to switch off; the clearing on the next line
    // then makes its Disable the first one recorded.
    s.f.context->SetTexture(texture);
    s.gl.ClearCalls();
    s.g->DrawLine(0, 0, 10, 5);
    EXPECT_EQ(s.gl.CallsNamed("Disable")[0].args, (Args{C::kTexture2D})) << "shapes draw untextured";
    EXPECT_EQ(s.BeginMode(), C::kPolygon);
    // The outline of the pen's square at both ends: three corners from the square at (0, 0) and
    // three from the one at (10, 5). The remaining two, (1, 1) and (10, 5), lie inside the sweep
    // and are left out.
    EXPECT_EQ(s.Vertices(), (std::vector<Args>{{0, 0}, {1, 0}, {11, 5}, {11, 6}, {10, 6}, {0, 1}}));

    EXPECT_FALSE(s.g->PixelPen()) << "a new object's 1 × 1 pen is not the pixel pen";
    // The width was 1 already; it is the call with a float of 1 that turns the pixel pen on.
    s.g->SetPenWidth(1.0f);
    EXPECT_TRUE(s.g->PixelPen());
    s.gl.ClearCalls();
    s.g->DrawLine(2, 3, 10, 5);
    EXPECT_EQ(s.BeginMode(), C::kLines);
    // Each coordinate is one below the argument: (2, 3) becomes (1, 2) and (10, 5) becomes (9, 4).
    EXPECT_EQ(s.Vertices(), (std::vector<Args>{{1, 2}, {9, 4}}));

    // A whole-pixel pen leaves the pixel pen on: diagonals stay lines, straight lines widen.
    s.g->SetPenWidth(3);
    EXPECT_TRUE(s.g->PixelPen());
    EXPECT_EQ(s.g->PenWidthAsInt32(), 3);
    s.gl.ClearCalls();
    s.g->DrawLine(2, 3, 10, 5);
    EXPECT_EQ(s.BeginMode(), C::kLines);
    s.g->DrawLine(0, 0, 0, 4);
    // Three wide from the pen, and five high because the rows 0 to 4 are both included.
    EXPECT_EQ(s.gl.CallsNamed("Recti")[0].args, (Args{0, 0, 3, 5}));
    s.g->SetPenHeight(2.0f);
    EXPECT_FALSE(s.g->PixelPen());
}

TEST(LumoGLShapes, RectanglesFrameInsideThemselves)
{
    Shapes s;
    s.g->DrawRect(10, 20, 30, 40);
    EXPECT_EQ(s.BeginMode(), C::kQuadStrip);
    // Pairs of an outer and an inner corner, the inner one inset by the 1-pixel pen: 10 to 40 and
    // 20 to 60 outside, 11 to 39 and 21 to 59 inside. The fifth pair repeats the first to close
    // the strip.
    EXPECT_EQ(s.Vertices(), (std::vector<Args>{{10, 20}, {11, 21}, {40, 20}, {39, 21}, {40, 60}, {39, 59},
                                               {10, 60}, {11, 59}, {10, 20}, {11, 21}}));
    s.gl.ClearCalls();
    s.g->FillRect(1, 2, 3, 4);
    EXPECT_EQ(s.gl.CallsNamed("Recti")[0].args, (Args{1, 2, 4, 6}));
}

TEST(LumoGLShapes, CurvesUseAboutOneSegmentPerFourPixels)
{
    const struct {
        int width, height;
        // The outline has one vertex more than the fill because it visits the closing angle as
        // well. For size 10 the formula gives 15.7, which the floor raises to 16.
        std::size_t fill, outline;
    } cases[] = {
        {10, 10, 16, 17},     // the floor of 16
        {100, 100, 157, 158}, // 2π × 100 / 4
    };
    for (const auto& c : cases) {
        Shapes s;
        s.g->FillOval(0, 0, c.width, c.height);
        EXPECT_EQ(s.BeginMode(), C::kPolygon);
        EXPECT_EQ(s.Vertices().size(), c.fill) << c.width;
        s.gl.ClearCalls();
        s.g->SetPenWidth(1.0f);  // the pixel pen: one vertex per angle
        s.g->DrawOval(0, 0, c.width, c.height);
        EXPECT_EQ(s.BeginMode(), C::kLineLoop);
        EXPECT_EQ(s.Vertices().size(), c.outline) << c.width;
    }
    // The first vertex is the oval's bottom; the ring pairs outer and inner vertices.
    Shapes s;
    s.g->DrawOval(0, 0, 20, 10);
    EXPECT_EQ(s.BeginMode(), C::kQuadStrip);
    const auto v = s.Vertices();
    // 23 fits π × (20 + 10) / 4 = 23.6 with the fraction dropped.
    ASSERT_EQ(v.size(), 48u);  // 23 segments, 24 angles, two vertices each
    EXPECT_NEAR(v[0][0], 10, 1e-4);
    EXPECT_NEAR(v[0][1], 10, 1e-4);
    EXPECT_NEAR(v[1][1], 9, 1e-4);

    // Rounded corners: at least 4 segments each, 5 vertices per corner.
    Shapes r;
    r.g->FillRoundRect(0, 0, 8, 8, 4, 4);
    EXPECT_EQ(r.Vertices().size(), 20u);
    // An arc size of 4 means a radius of 2, so the first corner starts on the left edge at (0, 2).
    EXPECT_NEAR(r.Vertices()[0][0], 0, 1e-4);
    EXPECT_NEAR(r.Vertices()[0][1], 2, 1e-4);
}

TEST(LumoGLShapes, ZeroArcsGiveThePlainRectangle)
{
    Shapes s;
    s.g->FillRoundRect(10, 20, 30, 40, 0, 0);
    for (const Args& v : s.Vertices()) {
        // With no radius all vertices of a corner collapse onto the corner itself, so nothing may
        // lie between the edges.
        EXPECT_TRUE(v[0] == 10 || v[0] == 40) << v[0];
        EXPECT_TRUE(v[1] == 20 || v[1] == 60) << v[1];
    }
    s.gl.ClearCalls();
    s.g->DrawRoundRect(10, 20, 30, 40, 0, 0);
    const auto v = s.Vertices();
    EXPECT_EQ(v.front(), (Args{10, 20}));
    EXPECT_EQ(v[1], (Args{11, 21}));
    EXPECT_EQ(v[v.size() - 2], (Args{10, 20})) << "the ring closes on its first pair";
    EXPECT_EQ(v.back(), (Args{11, 21}));
}

TEST(LumoGLShapes, PolygonsReadPairsFromTheirStart)
{
    Shapes s;
    // False skips element 0, which leaves three pairs of the seven numbers; true, as below, starts
    // reading at element 0.
    s.g->FillPolygon(std::vector<std::int32_t>{0, 10, 10, 20, 10, 20, 20}, false);
    EXPECT_EQ(s.Vertices(), (std::vector<Args>{{10, 10}, {20, 10}, {20, 20}}));
    s.gl.ClearCalls();
    s.g->FillPolygon(std::vector<double>{1.5, 2.5, 3, 4}, true);
    EXPECT_EQ(s.gl.Count("Vertex2d"), 2u);

    // Without the pixel pen the closing edge comes first; two points draw one segment twice.
    s.gl.ClearCalls();
    s.g->DrawPolygon(std::vector<std::int32_t>{0, 0, 10, 0}, true);
    // First the closing edge from (10, 0) to (0, 0), then the edge back; a straight line gives the
    // same rectangle in either direction.
    EXPECT_EQ(s.gl.Log(), (std::vector<std::string>{"Recti(0,0,11,1)", "Recti(0,0,11,1)"}));
    s.gl.ClearCalls();
    s.g->SetPenWidth(1.0f);
    s.g->DrawPolygon(std::vector<float>{10, 10, 20, 10, 20, 20}, true);
    EXPECT_EQ(s.BeginMode(), C::kLineLoop);
    // The pixel pen shifts polygon points by half a pixel, from 10 to 9.5.
    EXPECT_EQ(s.Vertices()[0], (Args{9.5, 9.5}));

    s.gl.ClearCalls();
    // The third number is an x without a y. The list has to be checked before Begin, since a throw
    // after it would leave GL inside an unfinished shape.
    EXPECT_THROW(s.g->FillPolygon(std::vector<std::int32_t>{1, 2, 3}, true), OutOfBoundsException);
    EXPECT_EQ(s.gl.Count("Begin"), 0u) << "nothing was started";
    s.g->SetPenHeight(3.0f);
    EXPECT_THROW(s.g->DrawPolygon(std::vector<std::int32_t>{}, true), OutOfBoundsException);
}

TEST(LumoGLShapes, ClearRectClearsOnlyInsideTheObject)
{
    Shapes s;
    auto clip = s.g->Clip(10, 20, 50, 40);
    s.gl.ClearCalls();
    clip->ClearRect(30, 30, 100, 100);
    // Context 128 high: the cut box is 20 × 10 at (40, 50) from the top.
    EXPECT_EQ(s.gl.Log(), (std::vector<std::string>{"Scissor(40,68,20,10)", "Clear(16640)", "Scissor(10,68,50,40)"}));
    s.gl.ClearCalls();
    // Starting at the right edge, starting at the bottom edge and a negative width all leave an
    // empty box, and no clear is issued.
    clip->ClearRect(50, 0, 5, 5);
    clip->ClearRect(0, 40, 5, 5);
    clip->ClearRect(0, 0, -5, 5);
    EXPECT_EQ(s.gl.Count("Clear"), 0u);
}
