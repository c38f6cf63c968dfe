/*
 * Runs the context's logic on a fake drawable and a recording GL, so the tests judge the calls
 * sent, their order and the state kept. Two records outside the single context matter throughout:
 * which context is current, and which texture names wait for deletion under each context handle.
 * Constructing a context makes it the current one, so with two of them the order of making decides
 * which one only stores its state and which one sends it.
 */
#include "gl/GlConstants.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLException.h"
#include "gl/LumoGLPicture.h"
#include "support/RecordingGlApi.h"
#include "platform/RuntimeException.h"
#include "gl/GlTestSupport.h"

#include <gtest/gtest.h>

using Kind = LumoGLContext::Kind;
using Args = std::vector<double>;
namespace C = GlConstants;

namespace {

std::shared_ptr<LumoGLPicture> SmallTexture()
{
    return std::make_shared<LumoGLPicture>(Picture::Create(8, 8));
}

// The recording GL and a 100 × 100 canvas to put fake contexts on.
struct OnCanvas {
    // The recorder comes first because contexts already send calls while they are constructed.
    // Those made by a test are later locals and so are gone before it is.
    RecordingGlApi gl;
    CanvasInWindow w{600, 0, 0, 100, 100};
    FakeContext Make() { return MakeFakeContext(Kind::Canvas, w.canvas); }
};

}  // namespace

TEST(LumoGLContext, AttributeListsForTheOptions)
{
    using List = std::vector<std::int32_t>;
    const List attached{4, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 0, 0};
    EXPECT_EQ(LumoGLContext::AttributeList({}, false), attached);
    const List offscreen{4, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 0, 90, 53, 0};
    EXPECT_EQ(LumoGLContext::AttributeList({}, true), offscreen);
    // The fourth option, 30, is shared out over the entries 14 to 17 as 30 / 4 = 7, the remainder
    // being dropped. The pairs 55 and 56 come from the 4 samples.
    const List multisampled{4, 12, 24, 13, 8, 14, 7, 15, 7, 16, 7, 17, 7, 55, 1, 56, 4, 0};
    EXPECT_EQ(LumoGLContext::AttributeList({4, 24, 8, 30}, false), multisampled);
    // One opening entry, six pairs, the offscreen pair, two sample pairs and the closing 0: 1 + 12
    // + 2 + 4 + 1 = 20.
    EXPECT_EQ(LumoGLContext::AttributeList({4, 0, 0, 0}, true).size(), 20u);
}

TEST(LumoGLContext, BufferRectangleIsBottomUpAndCutAtTheTop)
{
    EXPECT_EQ(LumoGLContext::BufferRect({10, 20, 300, 200}, 600), (GLIntRect{10, 380, 300, 200}));
    // 50 rows lie above the window, so the height shrinks from 200 to 150 while the bottom edge
    // stays at 600 + 50 - 200 = 450. Uncut, the rectangle would reach 650 in a window of 600.
    EXPECT_EQ(LumoGLContext::BufferRect({10, -50, 300, 200}, 600), (GLIntRect{10, 450, 300, 150}));
    EXPECT_EQ(LumoGLContext::BufferRect({-5, 400, 300, 200}, 600), (GLIntRect{-5, 0, 300, 200}));
}

TEST(LumoGLContext, SurfaceFormatAsksForACompatibilityContext)
{
    const QSurfaceFormat format = LumoGLContext::SurfaceFormatFor({4, 24, 8, 0});
    EXPECT_EQ(format.profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_EQ(format.samples(), 4);
    EXPECT_EQ(format.depthBufferSize(), 24);
    EXPECT_EQ(format.stencilBufferSize(), 8);
    EXPECT_EQ(LumoGLContext::SurfaceFormatFor({}).samples(), -1);
}

TEST(LumoGLContext, ACanvasContextStartsBoundWithBlendingScissorAndTheWindowColour)
{
    RecordingGlApi gl;
    CanvasInWindow w(600, 10, 20, 300, 200);
    QPalette palette = w.window.palette();
    // Set before the context is made, because the clear colour is taken from the palette during
    // construction.
    palette.setColor(QPalette::Window, QColor(51, 102, 153));
    w.window.setPalette(palette);
    FakeContext f = MakeFakeContext(Kind::Canvas, w.canvas);
    EXPECT_TRUE(f.context->IsBound());
    EXPECT_EQ(LumoGL::CurrentContext(), f.context.get());
    EXPECT_EQ(f.context->ClearColor(), (LumoGLColor{51, 102, 153, 255}));
    EXPECT_EQ(f.context->AppliedRect(), (GLIntRect{10, 20, 300, 200}));
    ASSERT_EQ(f.drawable->bufferRects.size(), 1u);
    EXPECT_EQ(f.drawable->bufferRects[0], (GLIntRect{10, 380, 300, 200}));
    // The buffer rectangle already places the canvas in the window, so viewport and scissor start
    // at 0, 0 and cover just its size.
    EXPECT_EQ(gl.CallsNamed("Viewport").back().args, (Args{0, 0, 300, 200}));
    EXPECT_EQ(gl.CallsNamed("Scissor").back().args, (Args{0, 0, 300, 200}));
    EXPECT_EQ(gl.CallsNamed("Enable")[0].args, (Args{C::kScissorTest}));
    EXPECT_EQ(gl.CallsNamed("Enable")[1].args, (Args{C::kBlend}));
    EXPECT_EQ(gl.CallsNamed("BlendFunc")[0].args, (Args{C::kSrcAlpha, C::kOneMinusSrcAlpha}));
    const Args clear = gl.CallsNamed("ClearColor").back().args;
    EXPECT_FLOAT_EQ(float(clear[0]), 51 / 255.0f);
    EXPECT_FLOAT_EQ(float(clear[3]), 1.0f);
    EXPECT_EQ(f.context->Left(), 10);
    EXPECT_EQ(f.context->Top(), 20);
    EXPECT_EQ(f.context->Window(), &w.window);
}

TEST(LumoGLContext, GeometryIsAppliedOnlyWhenItChanged)
{
    RecordingGlApi gl;
    CanvasInWindow w(600, 10, 20, 300, 200);
    FakeContext f = MakeFakeContext(Kind::Canvas, w.canvas);
    EXPECT_EQ(f.drawable->updateCount, 1);
    gl.ClearCalls();
    f.context->UpdateDimensions();
    EXPECT_EQ(f.drawable->updateCount, 1);
    EXPECT_EQ(f.drawable->bufferRects.size(), 1u);
    // An unchanged rectangle spares the drawable, yet viewport and scissor are sent again all the
    // same.
    EXPECT_EQ(gl.Count("Viewport"), 1u);
    EXPECT_EQ(gl.Count("Scissor"), 1u);

    // A new position alone is enough to update the drawable. Its buffer rectangle is cut to 150
    // rows, while the viewport keeps the full 200 so that the drawing is not squeezed.
    w.canvas->move(10, -50);
    f.context->UpdateDimensions();
    EXPECT_EQ(f.drawable->updateCount, 2);
    EXPECT_EQ(f.drawable->bufferRects.back(), (GLIntRect{10, 450, 300, 150}));
    EXPECT_EQ(gl.CallsNamed("Viewport").back().args, (Args{0, 0, 300, 200}));
}

TEST(LumoGLContext, AWindowContextFollowsTheWindowSize)
{
    RecordingGlApi gl;
    QWidget window;
    window.resize(400, 300);
    FakeContext f = MakeFakeContext(Kind::Window, &window);
    EXPECT_EQ(f.context->AppliedRect(), (GLIntRect{0, 0, 400, 300}));
    EXPECT_EQ(f.drawable->updateCount, 1);
    EXPECT_TRUE(f.drawable->bufferRects.empty());
    window.resize(500, 350);
    f.context->UpdateDimensions();
    f.context->UpdateDimensions();
    EXPECT_EQ(f.drawable->updateCount, 2);
    EXPECT_EQ(f.context->AppliedRect(), (GLIntRect{0, 0, 500, 350}));
    EXPECT_EQ(f.context->Window(), &window);
}

TEST(LumoGLContext, AnOffscreenContextReportsPowerOfTwoSides)
{
    RecordingGlApi gl;
    FakeContext made = MakeFakeContext(Kind::Offscreen, nullptr, 300, 200, true);
    EXPECT_EQ(made.context->Width(), 512);
    EXPECT_EQ(made.context->Height(), 256);
    EXPECT_EQ(made.context->Top(), 0);
    EXPECT_EQ(made.context->Left(), 0);
    EXPECT_EQ(made.context->Window(), nullptr);
    EXPECT_EQ(gl.CallsNamed("Viewport").back().args, (Args{0, 0, 512, 256}));
    EXPECT_EQ(made.context->ClearColor(), (LumoGLColor{0, 0, 0, 0}));

    // When the drawable has no buffer, both sides read 0 whatever was asked for, and the viewport
    // is empty as well.
    FakeContext failed = MakeFakeContext(Kind::Offscreen, nullptr, 300, 200, false);
    EXPECT_EQ(failed.context->Width(), 0);
    EXPECT_EQ(failed.context->Height(), 0);
    EXPECT_EQ(gl.CallsNamed("Viewport").back().args, (Args{0, 0, 0, 0}));
}

TEST(LumoGLContext, AfterItsCanvasIsGoneTheContextIsDetached)
{
    RecordingGlApi gl;
    auto w = std::make_unique<CanvasInWindow>(600, 10, 20, 300, 200);
    FakeContext f = MakeFakeContext(Kind::Canvas, w->canvas);
    w.reset();
    EXPECT_EQ(f.context->Width(), 0);
    EXPECT_EQ(f.context->Height(), 0);
    EXPECT_EQ(f.context->Top(), 0);
    EXPECT_EQ(f.context->Window(), nullptr);
    gl.ClearCalls();
    f.context->UpdateDimensions();
    // The applied rectangle and the viewport keep their last values, but the scissor becomes
    // empty, so later drawing cannot touch any pixel.
    EXPECT_EQ(f.context->AppliedRect(), (GLIntRect{10, 20, 300, 200}));
    EXPECT_EQ(gl.CallsNamed("Viewport").back().args, (Args{0, 0, 300, 200}));
    EXPECT_EQ(gl.CallsNamed("Scissor").back().args, (Args{0, 0, 0, 0}));
}

TEST(LumoGLContext, ConstructionFailuresRaiseTheirMessages)
{
    RecordingGlApi gl;
    CanvasInWindow w(600, 10, 20, 300, 200);
    // Returns the message raised when a context is built on a drawable with one result turned to
    // false. The script runs before the drawable is moved away, as the steps it makes fail belong
    // to the constructor. An empty string means nothing was thrown, so the comparison fails.
    const auto message = [&](auto script) -> QString {
        auto drawable = std::make_unique<FakeGlDrawable>();
        script(*drawable);
        try {
            LumoGLContext context(std::move(drawable), Kind::Canvas, w.canvas);
        } catch (const LumoGLException& e) {
            // A context that was never made must not stay recorded as current.
            EXPECT_EQ(LumoGL::CurrentContext(), nullptr);
            return e.Message();
        }
        return {};
    };
    EXPECT_EQ(message([](FakeGlDrawable& d) { d.attachResult = false; }), "Failed to attach context to window");
    EXPECT_EQ(message([](FakeGlDrawable& d) { d.makeCurrentResult = false; }), "Unable to bind context");
    EXPECT_EQ(message([](FakeGlDrawable& d) { d.updateResult = false; }), "Failed to update context");
    EXPECT_EQ(message([](FakeGlDrawable& d) { d.setBufferRectResult = false; }), "Failed to set buffer rect");
    EXPECT_EQ(message([](FakeGlDrawable& d) { d.enableBufferRectResult = false; }),
              "Failed to enable AGL buffer rect");
    EXPECT_THROW(LumoGLContext(std::make_unique<FakeGlDrawable>(), Kind::Canvas, nullptr), NilObjectException);
}

TEST(LumoGLContext, ASecondBindMakesNoCall)
{
    OnCanvas c;
    RecordingGlApi& gl = c.gl;
    FakeContext f = c.Make();
    f.context->Bind();
    const int made = f.drawable->makeCurrentCount;
    gl.ClearCalls();
    f.context->Bind();
    EXPECT_TRUE(gl.Calls().empty());
    EXPECT_EQ(f.drawable->makeCurrentCount, made);
}

TEST(LumoGLContext, AfterAForeignContextEverythingIsApplied)
{
    OnCanvas c;
    RecordingGlApi& gl = c.gl;
    FakeContext f = c.Make();
    const auto texture = SmallTexture();
    f.context->SetTexture(texture);
    f.context->SetClearColor({255, 0, 0, 255});
    f.context->Enable(0x0B71, true);
    f.context->Enable(0x0B44, false);
    const std::uint32_t name = texture->NameIn(f.context->Handle());
    ASSERT_NE(name, 0u);

    // This switch does not go through LumoGL, so the context has to notice it by itself. Bind()
    // must then send the texture, the clear colour and the features anew, those stored as off
    // included.
    FakeGlDrawable::MakeForeignCurrent();
    EXPECT_FALSE(f.context->IsBound());
    gl.ClearCalls();
    f.context->Bind();
    EXPECT_TRUE(f.context->IsBound());
    EXPECT_EQ(gl.CallsNamed("Enable")[0].args, (Args{C::kTexture2D}));
    EXPECT_EQ(gl.CallsNamed("BindTexture")[0].args, (Args{C::kTexture2D, double(name)}));
    EXPECT_EQ(gl.Count("GenTextures"), 0u) << "the texture is not uploaded again";
    EXPECT_EQ(gl.Count("TexParameteri"), 4u);
    EXPECT_EQ(gl.CallsNamed("ClearColor")[0].args, (Args{1, 0, 0, 1}));
    EXPECT_EQ(gl.CallsNamed("Enable").back().args, (Args{0x0B71}));
    EXPECT_EQ(gl.CallsNamed("Disable").back().args, (Args{0x0B44}));
}

TEST(LumoGLContext, TheDeletionQueueIsFlushedInOneCall)
{
    OnCanvas c;
    RecordingGlApi& gl = c.gl;
    FakeContext a = c.Make();
    FakeContext b = c.Make();
    auto first = SmallTexture();
    auto second = SmallTexture();
    a.context->Bind();
    first->Bind();
    second->Bind();
    const std::uint32_t n1 = first->NameIn(a.context->Handle());
    const std::uint32_t n2 = second->NameIn(a.context->Handle());
    // Drawn in b too, so that b has a queue entry of its own to keep.
    auto third = SmallTexture();
    b.context->Bind();
    third->Bind();
    // A context shares ownership of the texture it holds; unless it lets go, reset() would not
    // destroy the texture.
    b.context->SetTexture(nullptr);
    a.context->Bind();
    a.context->SetTexture(nullptr);
    // a is current here, so the name of third goes to b's queue, and the Bind() that follows
    // empties that queue. With b current, the names of a's textures can only be queued.
    third.reset();
    b.context->Bind();

    gl.ClearCalls();
    first.reset();
    second.reset();
    EXPECT_EQ(gl.Count("DeleteTextures"), 0u);
    EXPECT_EQ(LumoGL::DeletedTextures(a.context->Handle()), (std::vector<std::uint32_t>{n1, n2}));
    ASSERT_TRUE(LumoGL::HasDeletedTextures(b.context->Handle()) == false);

    a.context->Bind();
    ASSERT_EQ(gl.Count("DeleteTextures"), 1u);
    // The count comes first, then the names in the order in which the textures were destroyed.
    EXPECT_EQ(gl.CallsNamed("DeleteTextures")[0].args, (Args{2, double(n1), double(n2)}));
    EXPECT_FALSE(LumoGL::HasDeletedTextures(a.context->Handle()));
}

TEST(LumoGLContext, ATextureOfTheCurrentContextIsDeletedAtOnce)
{
    OnCanvas c;
    RecordingGlApi& gl = c.gl;
    FakeContext f = c.Make();
    auto texture = SmallTexture();
    // Making f left it current, so the name can be deleted directly and does not enter the queue.
    texture->Bind();
    const std::uint32_t name = texture->NameIn(f.context->Handle());
    f.context->SetTexture(nullptr);
    gl.ClearCalls();
    texture.reset();
    ASSERT_EQ(gl.Count("DeleteTextures"), 1u);
    EXPECT_EQ(gl.CallsNamed("DeleteTextures")[0].args, (Args{1, double(name)}));
    EXPECT_FALSE(LumoGL::HasDeletedTextures(f.context->Handle()));
}

TEST(LumoGLContext, HandlesAreNeverReusedAndAGoneContextDropsItsQueue)
{
    OnCanvas c;
    RecordingGlApi& gl = c.gl;
    FakeContext keep = c.Make();
    FakeContext gone = c.Make();
    auto queued = SmallTexture();
    auto later = SmallTexture();
    queued->Bind();
    later->Bind();
    gone.context->SetTexture(nullptr);
    // gone was made last, so both textures have their names in it. With keep current, destroying
    // queued can only put its name in the queue of gone.
    keep.context->Bind();
    queued.reset();
    const std::uint32_t goneHandle = gone.context->Handle();
    ASSERT_TRUE(LumoGL::HasDeletedTextures(goneHandle));

    // The context owns its drawable, so gone.drawable must not be used after this.
    gone.context.reset();
    EXPECT_FALSE(LumoGL::HasDeletedTextures(goneHandle));
    FakeContext next = c.Make();
    EXPECT_NE(next.context->Handle(), goneHandle);
    EXPECT_GT(next.context->Handle(), goneHandle);
    // A texture whose context is gone has nothing left to delete anywhere.
    gl.ClearCalls();
    later.reset();
    EXPECT_EQ(gl.Count("DeleteTextures"), 0u);
    EXPECT_FALSE(LumoGL::HasDeletedTextures(goneHandle));
    EXPECT_FALSE(LumoGL::HasDeletedTextures(next.context->Handle()));
}

TEST(LumoGLContext, StateSettersOnlyStoreWhileTheContextIsNotCurrent)
{
    OnCanvas c;
    RecordingGlApi& gl = c.gl;
    FakeContext a = c.Make();
    FakeContext b = c.Make();
    gl.ClearCalls();
    // b is current, so these calls on a send nothing. A later value replaces the earlier one for
    // the same feature, and the temporary texture is kept alive by a until the bind below uploads
    // it.
    a.context->Enable(0x0B71, true);
    a.context->Enable(0x0B71, false);
    a.context->SetClearColor({0, 0, 255, 255});
    a.context->SetTexture(SmallTexture());
    EXPECT_TRUE(gl.Calls().empty());
    EXPECT_EQ(a.context->Features().size(), 1u);
    EXPECT_FALSE(a.context->Features().at(0x0B71));

    a.context->Bind();
    EXPECT_EQ(gl.CallsNamed("Disable").back().args, (Args{0x0B71}));
    EXPECT_EQ(gl.CallsNamed("ClearColor").back().args, (Args{0, 0, 1, 1}));
    EXPECT_EQ(gl.Count("GenTextures"), 1u);

    gl.ClearCalls();
    a.context->Enable(0x0B71, true);
    EXPECT_EQ(gl.CallsNamed("Enable").back().args, (Args{0x0B71}));
}

TEST(LumoGLContext, TextureSetter)
{
    OnCanvas c;
    RecordingGlApi& gl = c.gl;
    FakeContext f = c.Make();
    const auto texture = SmallTexture();
    f.context->SetTexture(texture);
    EXPECT_EQ(gl.Count("TexImage2D"), 1u);
    gl.ClearCalls();
    // Setting the same texture again is recognised and sends nothing. Null only switches texturing
    // off, without binding name 0.
    f.context->SetTexture(texture);
    EXPECT_TRUE(gl.Calls().empty());
    f.context->SetTexture(nullptr);
    ASSERT_EQ(gl.Calls().size(), 1u);
    EXPECT_EQ(gl.Calls()[0].name, "Disable");
    EXPECT_EQ(gl.Calls()[0].args, (Args{C::kTexture2D}));
}

TEST(LumoGLContext, ClearMasks)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(Kind::Offscreen, nullptr, 64, 64);
    // -10000 gives the same mask as no argument, while an explicit mask goes through unchanged:
    // 16384 is 0x4000.
    f.context->Clear(-10000);
    f.context->Clear(16384);
    f.context->Clear();
    const auto clears = gl.CallsNamed("Clear");
    ASSERT_EQ(clears.size(), 3u);
    EXPECT_EQ(clears[0].args, (Args{0x4100}));
    EXPECT_EQ(clears[1].args, (Args{0x4000}));
    EXPECT_EQ(clears[2].args, (Args{0x4100}));
}

TEST(LumoGLContext, FlushAndUnBind)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(Kind::Offscreen, nullptr, 64, 64);
    // Made last, so this is the recorded current context. UnBind() flushes and clears the record
    // only when called on that one.
    FakeContext other = MakeFakeContext(Kind::Offscreen, nullptr, 64, 64);
    gl.ClearCalls();
    f.context->UnBind();  // not the recorded one
    EXPECT_EQ(gl.Count("Flush"), 0u);
    other.context->UnBind();
    EXPECT_EQ(gl.Count("Flush"), 1u);
    EXPECT_EQ(LumoGL::CurrentContext(), nullptr);

    // Nothing is bound now, so both calls below have to bind f first. Flush() swallows the failure
    // and sends nothing, whereas LastError() passes it on.
    f.drawable->makeCurrentResult = false;
    gl.ClearCalls();
    EXPECT_NO_THROW(f.context->Flush());
    EXPECT_EQ(gl.Count("Flush"), 0u);
    EXPECT_THROW(f.context->LastError(), LumoGLException);
    EXPECT_EQ(LumoGL::CurrentContext(), nullptr) << "a failed bind leaves the record as it was";
}

TEST(LumoGLContext, LastErrorReportsEachPendingErrorOnce)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(Kind::Offscreen, nullptr, 64, 64);
    EXPECT_EQ(f.context->LastError(), 0u);
    // Errors come back oldest first, and each read takes one off; 0 means none is left.
    gl.QueueError(0x0500);
    gl.QueueError(0x0502);
    EXPECT_EQ(f.context->LastError(), 0x0500u);
    EXPECT_EQ(f.context->LastError(), 0x0502u);
    EXPECT_EQ(f.context->LastError(), 0u);
}

TEST(LumoGLContext, ExtensionsMatchWholeNamesIgnoringCase)
{
    RecordingGlApi gl;
    // The extension string outlives the single context, so it is forgotten before and after the
    // test to keep tests independent of each other.
    LumoGLContext::ForgetExtensions();
    FakeContext f = MakeFakeContext(Kind::Offscreen, nullptr, 64, 64);
    // No string yet (as without a current context): nothing matches, and nothing is kept.
    EXPECT_FALSE(f.context->IsExtensionSupported("GL_EXT_a"));
    gl.SetString("GL_EXT_a GL_EXT_ab");
    EXPECT_TRUE(f.context->IsExtensionSupported("GL_EXT_a"));
    EXPECT_TRUE(f.context->IsExtensionSupported("gl_ext_AB"));
    EXPECT_FALSE(f.context->IsExtensionSupported("GL_EXT"));
    // The first query found no string and kept nothing, the second read and kept it, and the last
    // two made no call: 2 in all.
    EXPECT_EQ(gl.Count("GetString"), 2u) << "read once it was there";
    LumoGLContext::ForgetExtensions();
}

TEST(LumoGLContext, ProjectionSetters)
{
    RecordingGlApi gl;
    QWidget window;
    window.resize(800, 600);
    FakeContext f = MakeFakeContext(Kind::Window, &window);
    gl.ClearCalls();
    // -10000 as the aspect is replaced by width / height. The call ends by leaving the projection
    // mode, so later transformations do not change the projection.
    f.context->SetMatrixPerspective(45, -10000, 1, 100);
    EXPECT_EQ(gl.Log(), (std::vector<std::string>{"MatrixMode(5889)", "LoadIdentity()",
                                                  "Perspective(45,1.33333,1,100)", "MatrixMode(5888)",
                                                  "LoadIdentity()"}));
    EXPECT_DOUBLE_EQ(gl.CallsNamed("Perspective")[0].args[1], 800.0 / 600.0);
    gl.ClearCalls();
    f.context->SetMatrixAuthographic(0, 0, 800, 600, -500, 500);
    // Bottom is 600 and top 0, which puts the origin in the upper left corner with y growing
    // downwards.
    EXPECT_EQ(gl.CallsNamed("Ortho")[0].args, (Args{0, 800, 600, 0, -500, 500}));
}

TEST(LumoGLContext, ReadingARegionBackIntoATexture)
{
    RecordingGlApi gl;
    QWidget window;
    window.resize(100, 60);
    FakeContext f = MakeFakeContext(Kind::Window, &window);
    gl.SetReadColor(10, 20, 30, 0);
    // Sizes left out mean the whole window. The texture's sides go up to powers of two, 100 × 60
    // into 128 × 64, so Width() and ActualWidth() differ.
    const auto whole = f.context->GetLumoGLPicture(0, 0);
    EXPECT_EQ(gl.CallsNamed("ReadPixels").back().args, (Args{0, 0, 100, 60, C::kRGB, C::kUnsignedByte}));
    EXPECT_EQ(whole->Width(), 100u);
    EXPECT_EQ(whole->ActualWidth(), 128u);
    EXPECT_EQ(whole->ActualHeight(), 64u);
    EXPECT_TRUE(whole->Padded());
    EXPECT_EQ(whole->Format(), LumoGLPixelFormat::RGB);
    EXPECT_EQ(whole->Data()[0], 10);
    EXPECT_EQ(whole->Data()[2], 30);
    // Positions are not filled in as sizes are: -10000 reaches GL unchanged. y counts from the
    // bottom here, otherwise the 0 would have become 60 - 10 = 50.
    f.context->GetLumoGLPicture(-10000, 0, 10, 10);
    EXPECT_EQ(gl.CallsNamed("ReadPixels").back().args, (Args{-10000, 0, 10, 10, C::kRGB, C::kUnsignedByte}));
}
