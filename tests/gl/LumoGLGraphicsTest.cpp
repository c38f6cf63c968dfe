/*
 * Checks the drawing objects of a context by the GL calls they leave in the log. Each covers a
 * rectangle of the context and sends scissor, viewport, projection and colour when it becomes the
 * current object; while it stays current, another bind sends nothing. The record of the current
 * object is shared, so making, binding or clipping one takes over from the last, and a foreign
 * context forces a full bind.
 */
#include "gl/GlConstants.h"
#include "gl/GlTestSupport.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLException.h"
#include "gl/LumoGLGraphics.h"
#include "support/RecordingGlApi.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

using Kind = LumoGLContext::Kind;
using Args = std::vector<double>;
namespace C = GlConstants;

namespace {

// An 800 × 600 window context on a fake drawable.
struct Fixture {
    RecordingGlApi gl;
    QWidget window;
    FakeContext f;
    Fixture()
    {
        // Sized before the context is made, since the rectangles expected in the tests rest on 800
        // × 600.
        window.resize(800, 600);
        f = MakeFakeContext(Kind::Window, &window);
    }
};

}  // namespace

TEST(LumoGLGraphics, ANewObjectCoversTheContextInOpaqueBlack)
{
    Fixture x;
    auto g = x.f.context->Graphics();
    EXPECT_EQ(g->ForeColor(), (LumoGLColor{0, 0, 0, 255}));
    EXPECT_EQ(g->ForeColorAsColor(), QColor(Qt::black));
    EXPECT_FALSE(g->UseOldRenderer());
    EXPECT_EQ(g->Width(), 800);
    EXPECT_EQ(g->Height(), 600);
    EXPECT_EQ(g->Handle(), x.f.context->Handle());
    EXPECT_EQ(g->Context(), x.f.context);
    x.window.resize(300, 200);
    // The rectangle is fixed at construction; following a resize takes a new object.
    EXPECT_EQ(g->Width(), 800);
    g->SetUseOldRenderer(true);
    EXPECT_TRUE(g->UseOldRenderer());
}

TEST(LumoGLGraphics, EveryReadOfGraphicsIsANewCurrentObject)
{
    Fixture x;
    auto first = x.f.context->Graphics();
    EXPECT_EQ(LumoGL::CurrentGraphics(), first.get());
    auto second = x.f.context->Graphics();
    EXPECT_NE(first, second);
    EXPECT_EQ(LumoGL::CurrentGraphics(), second.get());
    // first is still alive, yet it does not become current again: the record does not fall back to
    // an earlier object, nor does it keep the last one alive.
    second.reset();
    EXPECT_EQ(LumoGL::CurrentGraphics(), nullptr) << "a destroyed object reads as none";
}

TEST(LumoGLGraphics, BindSetsScissorViewportProjectionAndColourOnce)
{
    Fixture x;
    LumoGLGraphics g(x.f.context, 10, 20, 100, 50);
    auto calls = x.gl.Log();
    // GL counts from the bottom, 600 - 20 - 50 = 530, while the projection gives the object
    // top-down coordinates of its own that start at 0, 0.
    EXPECT_EQ(x.gl.CallsNamed("Scissor").back().args, (Args{10, 530, 100, 50}));
    EXPECT_EQ(x.gl.CallsNamed("Viewport").back().args, (Args{10, 530, 100, 50}));
    EXPECT_EQ(x.gl.CallsNamed("Ortho").back().args, (Args{0, 100, 50, 0, -500, 500}));
    EXPECT_EQ(x.gl.CallsNamed("Color4ubv").back().args, (Args{0, 0, 0, 255}));
    x.gl.ClearCalls();
    g.Bind();
    EXPECT_TRUE(x.gl.Calls().empty());
}

TEST(LumoGLGraphics, SwitchingObjectsResendsTheSetUp)
{
    Fixture x;
    LumoGLGraphics a(x.f.context, 0, 0, 100, 100);
    a.SetForeColor(0x10203040u);
    // Making b takes over as current, so a has to send everything again, its colour 0x10203040 as
    // 16, 32, 48, 64.
    LumoGLGraphics b(x.f.context, 50, 50, 10, 10);
    x.gl.ClearCalls();
    a.Bind();
    EXPECT_EQ(x.gl.Log(), (std::vector<std::string>{"Scissor(0,500,100,100)", "Viewport(0,500,100,100)",
                                                    "MatrixMode(5889)", "LoadIdentity()",
                                                    "Ortho(0,100,100,0,-500,500)", "MatrixMode(5888)",
                                                    "LoadIdentity()", "Color4ubv(16,32,48,64)"}));
}

TEST(LumoGLGraphics, AnotherContextMadeCurrentMeansAFullBind)
{
    Fixture x;
    auto g = x.f.context->Graphics();
    // g is still the recorded object, so Bind() has to look at the context as well; going by the
    // record alone it would send nothing.
    FakeGlDrawable::MakeForeignCurrent();
    x.gl.ClearCalls();
    g->Bind();
    EXPECT_EQ(x.gl.Count("Scissor"), 1u);
    EXPECT_TRUE(x.f.context->IsBound());
}

TEST(LumoGLGraphics, ForeColorForms)
{
    Fixture x;
    auto g = x.f.context->Graphics();
    x.gl.ClearCalls();
    // Alpha is the lowest byte: 0x80 = 128.
    g->SetForeColor(0xFF000080u);
    EXPECT_EQ(g->ForeColor(), (LumoGLColor{255, 0, 0, 128}));
    EXPECT_EQ(g->ForeColorAsColor(), QColor(255, 0, 0));
    EXPECT_EQ(x.gl.CallsNamed("Color4ubv").back().args, (Args{255, 0, 0, 128}));
    // The alpha of 4 is dropped: a QColor sets an opaque colour and is sent with three components.
    g->SetForeColor(QColor(1, 2, 3, 4));
    EXPECT_EQ(g->ForeColor(), (LumoGLColor{1, 2, 3, 255}));
    EXPECT_EQ(x.gl.CallsNamed("Color3ubv").back().args, (Args{1, 2, 3}));
    g->SetForeColor(LumoGLColor{9, 8, 7, 6});
    EXPECT_EQ(g->ForeColor(), (LumoGLColor{9, 8, 7, 6}));
    EXPECT_EQ(x.gl.CallsNamed("Color4ubv").back().args, (Args{9, 8, 7, 6}));
}

TEST(LumoGLGraphics, PixelsAreDrawnAndReadAtContextCoordinates)
{
    Fixture x;
    LumoGLGraphics g(x.f.context, 10, 20, 100, 100);
    x.gl.ClearCalls();
    g.SetPixel(3, 4, 0x11223344u);
    // The raster position is the pixel's lower left corner, and with y growing downwards that lies
    // at 4 + 1.
    EXPECT_EQ(x.gl.CallsNamed("RasterPos2i").back().args, (Args{3, 5}));
    EXPECT_EQ(x.gl.CallsNamed("DrawPixels").back().args, (Args{1, 1, C::kRGBA, C::kUnsignedByte, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(x.f.context->Texture(), nullptr);
    g.SetPixel(0, 0, QColor(5, 6, 7));
    EXPECT_EQ(x.gl.CallsNamed("DrawPixels").back().args, (Args{1, 1, C::kRGBA, C::kUnsignedByte, 5, 6, 7, 255}));

    x.gl.SetReadColor(200, 100, 50, 25);
    EXPECT_EQ(g.RGBAPixel(3, 4), (LumoGLColor{200, 100, 50, 25}));
    // x is 10 + 3 = 13, and y from the bottom is 600 - 20 - 4 - 1 = 575.
    EXPECT_EQ(x.gl.CallsNamed("ReadPixels").back().args, (Args{13, 575, 1, 1, C::kRGBA, C::kUnsignedByte}));
    EXPECT_EQ(g.Pixel(3, 4), QColor(200, 100, 50));
}

TEST(LumoGLGraphics, ClipMakesACurrentObjectLimitedToTheParentsSize)
{
    Fixture x;
    auto whole = x.f.context->Graphics();
    whole->SetForeColor(0xFF0000FFu);
    // Only the size is limited, to the parent's width and height and not to the overlap: at 700,
    // 500 the clip still gets 800 × 600 and reaches past the parent. Negative positions stay as
    // they are.
    const struct {
        int x, y, w, h;
        GLIntRect expected;
    } cases[] = {{10, 10, 64, 64, {10, 10, 64, 64}},
                 {-32, -32, 64, 64, {-32, -32, 64, 64}},
                 {700, 500, 2000, 900, {700, 500, 800, 600}}};
    for (const auto& c : cases) {
        auto clip = whole->Clip(c.x, c.y, c.w, c.h);
        EXPECT_EQ(clip->Rect(), c.expected);
        EXPECT_EQ(LumoGL::CurrentGraphics(), clip.get());
        EXPECT_EQ(clip->ForeColor(), (LumoGLColor{0, 0, 0, 255})) << "a clip starts afresh";
        EXPECT_EQ(clip->Context(), x.f.context);
    }
    // Positions add up, 100 + 5 = 105, and the width of 400 is limited to the outer clip's 200.
    auto inner = whole->Clip(100, 100, 200, 200)->Clip(5, 5, 400, 10);
    EXPECT_EQ(inner->Rect(), (GLIntRect{105, 105, 200, 10}));
}

TEST(LumoGLGraphics, ANullContextRaisesNilObject)
{
    RecordingGlApi gl;
    EXPECT_THROW(LumoGLGraphics(nullptr), NilObjectException);
    EXPECT_THROW(LumoGLGraphics(nullptr, 0, 0, 10, 10), NilObjectException);
}

TEST(LumoGLGraphics, AFailedBindLeavesTheObjectAsItWas)
{
    Fixture x;
    auto g = x.f.context->Graphics();
    // Without the foreign context the real one would still be bound, no switch would be tried and
    // the failure set below would not show.
    FakeGlDrawable::MakeForeignCurrent();
    x.f.drawable->makeCurrentResult = false;
    EXPECT_THROW(x.f.context->Graphics(), LumoGLException);
    EXPECT_EQ(LumoGL::CurrentGraphics(), g.get());
}

TEST(LumoGLGraphics, AnEmptyRectangleGetsNoProjection)
{
    Fixture x;
    x.gl.ClearCalls();
    // A height of 0 would give the projection equal top and bottom, which glOrtho rejects, so that
    // step is left out while the viewport is still set.
    LumoGLGraphics g(x.f.context, 0, 0, 100, 0);
    EXPECT_EQ(x.gl.Count("Ortho"), 0u);
    EXPECT_EQ(x.gl.CallsNamed("Viewport").back().args, (Args{0, 600, 100, 0}));
}
