// Real OpenGL on the test display (Mesa): what the library draws is read back as pixels.
#include "gl/GlTestSupport.h"
#include "gl/GlApi.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLCanvas.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "support/RecordingGlApi.h"

#include <QOpenGLContext>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Channels are 0 or 255 and alpha is 255, so a colour comes back from an 8-bit framebuffer exactly
// and the tests can compare with equality instead of a tolerance.
constexpr LumoGLColor kRed{255, 0, 0, 255};
constexpr LumoGLColor kGreen{0, 255, 0, 255};
constexpr LumoGLColor kBlue{0, 0, 255, 255};
constexpr LumoGLColor kYellow{255, 255, 0, 255};

// A canvas that records its events and paints what a case asks.
class RecordingCanvas : public LumoGLCanvas {
public:
    using LumoGLCanvas::LumoGLCanvas;

    // A copy of the options as Init leaves them, including Samples = 4 when the case asked for it.
    LumoGLContextOptions initOptions;
    // Read inside Init, so it has to be set before the window is shown; ShownCanvas does that in
    // its constructor.
    bool asksForSamples = false;
    int opens = 0;
    // One rectangle per Paint call. Showing the window may already have painted, so cases that
    // count paints clear this before their own Refresh.
    std::vector<GLIntRect> paints;
    std::vector<LumoGLErrorCode> errors;
    // Stays in place from one refresh to the next until a case replaces it; when empty, Paint
    // draws nothing over the background.
    std::function<void(LumoGLGraphics&)> painter;

protected:
    void Init(LumoGLContextOptions& options) override
    {
        if (asksForSamples)
            options.Samples = 4;
        // Copied after the change above, so a test sees the values that go back to the canvas.
        initOptions = options;
    }
    void Open() override
    {
        ++opens;
        // Opened with a context: the drawing object is there, on this canvas's context.
        auto g = Graphics();
        // The assertion leaves Open() alone, not the test case; it is here because the next line
        // dereferences the pointer.
        ASSERT_NE(g, nullptr);
        // This blue is the background that the later canvas cases look for wherever their painter
        // has not drawn.
        g->Context()->SetClearColor(kBlue);
    }
    void Paint(LumoGLGraphics& g) override
    {
        // Recorded before the painter runs, so a call counts even when nothing is drawn.
        paints.push_back(g.Rect());
        if (painter)
            painter(g);
    }
    void Error(LumoGLErrorCode code) override { errors.push_back(code); }
};

// A window with a canvas at (10, 20), 100 × 80, shown and exposed.
struct ShownCanvas {
    QWidget window;
    // A child of the window, which deletes it along with itself; the raw pointer is for access and
    // must not be deleted here.
    RecordingCanvas* canvas;
    explicit ShownCanvas(bool samples = false, bool erase = true) : canvas(new RecordingCanvas(&window))
    {
        // Both settings go in before the canvas is shown, because opening reads them: changed
        // afterwards, they would come too late for Init.
        canvas->asksForSamples = samples;
        canvas->EraseBackground = erase;
        // gtest's ASSERT macros return from the function and so cannot be used in a constructor. A
        // failure here lets the case run on, which is why the cases check Context() for null
        // themselves.
        EXPECT_TRUE(ShowCanvasInWindow(window, *canvas));
    }
};

// Forces alpha to 255 so that a pixel compares equal to qRgb(), which is opaque: 0x00FF0000
// becomes 0xFFFF0000, the value of qRgb(255, 0, 0), whatever alpha the image carried.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

}  // namespace

TEST(LumoGLRender, TheTestDisplayGivesACompatibilityContext)
{
    LumoGLContext context(16, 16);
    // Without a bound context currentContext() would be null and the next line would dereference
    // it.
    context.Bind();
    const QSurfaceFormat format = QOpenGLContext::currentContext()->format();
    EXPECT_TRUE(format.profile() != QSurfaceFormat::CoreProfile) << "immediate mode needs a compatibility context";
    const char* version = Gl().GetString(0x1F02);
    ASSERT_NE(version, nullptr);
    std::printf("GL: %s, %s\n", version, Gl().GetString(0x1F01));
    EXPECT_TRUE(context.IsExtensionSupported("GL_ARB_texture_non_power_of_two") ||
                context.IsExtensionSupported("GL_ARB_framebuffer_object"));
}

TEST(LumoGLRender, AnOffscreenContextClearsAndDrawsPixels)
{
    auto context = std::make_shared<LumoGLContext>(64, 32);
    EXPECT_EQ(context->Width(), 64);
    EXPECT_EQ(context->Height(), 32);
    context->SetClearColor(kRed);
    auto g = context->Graphics();
    context->Clear();
    EXPECT_EQ(g->RGBAPixel(0, 0), kRed);
    // The last pixel of a 64 × 32 surface is (63, 31); together with (0, 0) it shows that the
    // clear reached opposite corners.
    EXPECT_EQ(g->RGBAPixel(63, 31), kRed);
    g->SetPixel(3, 4, kGreen);
    EXPECT_EQ(g->RGBAPixel(3, 4), kGreen);
    // The neighbours to the right and below keep the clear colour, so one SetPixel covers one
    // pixel and does not spill over.
    EXPECT_EQ(g->RGBAPixel(4, 4), kRed);
    EXPECT_EQ(g->RGBAPixel(3, 5), kRed);
    EXPECT_EQ(context->LastError(), 0u);
}

TEST(LumoGLRender, AClipsScissorViewportAndPixelsLandAtItsRectangle)
{
    auto context = std::make_shared<LumoGLContext>(64, 64);
    context->SetClearColor(kRed);
    auto whole = context->Graphics();
    context->Clear();
    // The clip covers x 10 to 25 and y 20 to 27 of the whole, so its own (15, 7) is (10 + 15, 20 +
    // 7) = (25, 27). The red checks below probe one pixel beyond each of its four edges: x 9 and
    // 26, y 19 and 28.
    auto clip = whole->Clip(10, 20, 16, 8);
    // Clearing clips to the bound object's scissor box.
    context->SetClearColor(kGreen);
    context->Clear();
    clip->SetPixel(0, 0, kYellow);
    clip->SetPixel(15, 7, kBlue);
    EXPECT_EQ(whole->RGBAPixel(10, 20), kYellow);
    EXPECT_EQ(whole->RGBAPixel(25, 27), kBlue);
    EXPECT_EQ(whole->RGBAPixel(11, 20), kGreen);
    EXPECT_EQ(whole->RGBAPixel(9, 20), kRed);
    EXPECT_EQ(whole->RGBAPixel(10, 19), kRed);
    EXPECT_EQ(whole->RGBAPixel(26, 27), kRed);
    EXPECT_EQ(whole->RGBAPixel(25, 28), kRed);
    // The clip reads in its own coordinates too.
    EXPECT_EQ(clip->RGBAPixel(15, 7), kBlue);
    // A pixel outside the clip is cut off by its scissor box.
    clip->SetPixel(20, 2, kBlue);
    // Clip position (20, 2) would be (30, 22) in the whole, but x 20 is past the clip's width of
    // 16, so the red of the first clear remains.
    EXPECT_EQ(whole->RGBAPixel(30, 22), kRed);
}

TEST(LumoGLRender, PicturesUploadOncePerContextAndDraw)
{
    auto pic = Picture::Create(4, 4);
    pic->Image().fill(QColor(0, 0, 255));
    auto texture = std::make_shared<LumoGLPicture>(pic);
    auto a = std::make_shared<LumoGLContext>(32, 32);
    auto b = std::make_shared<LumoGLContext>(32, 32);
    // The same picture object is drawn in two contexts, which do not share texture names, so it
    // needs an upload and a name in each.
    for (const auto& context : {a, b}) {
        context->SetClearColor(kRed);
        auto g = context->Graphics();
        context->Clear();
        // White leaves the picture's colours as they are where GL multiplies texels by the current
        // colour.
        g->SetForeColor(LumoGLColor{255, 255, 255, 255});
        texture->Draw(8, 8, 0);
        // Drawn at (8, 8), the 4 × 4 picture covers 8 to 11 both ways: (9, 9) is inside, (12, 12)
        // is just past its corner and (7, 9) just left of it.
        EXPECT_EQ(g->RGBAPixel(9, 9), kBlue);
        EXPECT_EQ(g->RGBAPixel(12, 12), kRed);
        EXPECT_EQ(g->RGBAPixel(7, 9), kRed);
        EXPECT_EQ(context->LastError(), 0u);
    }
    // Zero is GL's name for no texture, so a nonzero name means that this context has had its
    // upload.
    EXPECT_NE(texture->NameIn(a->Handle()), 0u);
    EXPECT_NE(texture->NameIn(b->Handle()), 0u);
    // b is current: a's name waits for a's next bind.
    b->SetTexture(nullptr);
    a->Bind();
    // The texture is deselected in both contexts before the reset below, so neither still has it
    // selected when the test lets go of it.
    a->SetTexture(nullptr);
    b->Bind();
    // Has to be read before the reset, after which there is no object left to ask.
    const std::uint32_t nameInA = texture->NameIn(a->Handle());
    texture.reset();
    // A texture name can be deleted only while its own context is current. With b bound, the name
    // in a is put on a's waiting list, and binding a then empties the list.
    EXPECT_EQ(LumoGL::DeletedTextures(a->Handle()), (std::vector<std::uint32_t>{nameInA}));
    a->Bind();
    EXPECT_FALSE(LumoGL::HasDeletedTextures(a->Handle()));
    EXPECT_EQ(a->LastError(), 0u);
}

TEST(LumoGLRender, ACanvasOpensClearsAndPaints)
{
    ShownCanvas shown;
    RecordingCanvas& canvas = *shown.canvas;
    ASSERT_NE(canvas.Context(), nullptr);
    EXPECT_EQ(canvas.opens, 1);
    EXPECT_TRUE(canvas.EraseBackgroundGL);
    EXPECT_EQ(canvas.initOptions, LumoGLContextOptions{});
    EXPECT_EQ(canvas.Context()->ContextKind(), LumoGLContext::Kind::Canvas);
    // This rectangle is in window coordinates and carries the canvas's position, while the one
    // Paint receives below starts at (0, 0).
    EXPECT_EQ(canvas.Context()->AppliedRect(), (GLIntRect{10, 20, 100, 80}));

    canvas.painter = [](LumoGLGraphics& g) { g.SetPixel(5, 6, kYellow); };
    canvas.paints.clear();
    canvas.Refresh(false);
    // Checked straight after the call with no event loop in between, so Refresh has to paint
    // before it returns.
    ASSERT_EQ(canvas.paints.size(), 1u);
    EXPECT_EQ(canvas.paints[0], (GLIntRect{0, 0, 100, 80}));
    auto g = canvas.Graphics();
    EXPECT_EQ(g->RGBAPixel(5, 6), kYellow);
    // The painter never touches this pixel; its blue comes from the clear that precedes Paint.
    EXPECT_EQ(g->RGBAPixel(50, 40), kBlue);
    EXPECT_NE(canvas.Graphics(), g) << "every read is a new object";

    // What Qt shows is that frame.
    canvas.painter = nullptr;
    const QImage shownFrame = canvas.grabFramebuffer();
    EXPECT_EQ(At(shownFrame, 5, 6), qRgb(255, 255, 0));
    EXPECT_EQ(At(shownFrame, 50, 40), qRgb(0, 0, 255));
    EXPECT_TRUE(canvas.errors.empty()) << (canvas.errors.empty() ? 0 : canvas.errors[0]);
}

TEST(LumoGLRender, ARefreshedFrameIsWhatTheScreenShows)
{
    ShownCanvas shown;
    RecordingCanvas& canvas = *shown.canvas;
    ASSERT_NE(canvas.Context(), nullptr);
    canvas.painter = [](LumoGLGraphics& g) {
        g.SetForeColor(kYellow);
        // Fills columns 0 to 49, leaving 50 to 99 in the clear colour; the checks below look at
        // both sides of that border.
        g.FillRect(0, 0, 50, 80);
    };
    canvas.Refresh(false);
    // Read from the window system, not from GL: the canvas sits at (10, 20) of the window. The
    // window system shows the frame a little later on a loaded machine.
    QImage screen;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Each poll replaces the image, so the checks after the wait use the grab that satisfied
        // it.
        screen = shown.window.screen()->grabWindow(shown.window.winId()).toImage();
        return At(screen, 10 + 5, 20 + 40) == qRgb(255, 255, 0);
    }, 5000)) << "the window system never showed the frame";
    EXPECT_EQ(At(screen, 10 + 49, 20 + 79), qRgb(255, 255, 0));
    EXPECT_EQ(At(screen, 10 + 50, 20 + 40), qRgb(0, 0, 255));
    EXPECT_EQ(At(screen, 10 + 99, 20 + 79), qRgb(0, 0, 255));
}

TEST(LumoGLRender, ACanvasFollowsItsGeometryAtTheNextRedraw)
{
    ShownCanvas shown;
    RecordingCanvas& canvas = *shown.canvas;
    ASSERT_NE(canvas.Context(), nullptr);
    canvas.setGeometry(30, 5, 120, 60);
    // The last pixel of the new 120 × 60 size. Its x of 119 lies beyond the former width of 100,
    // so it would be lost if the viewport or scissor box were still the old one.
    canvas.painter = [](LumoGLGraphics& g) { g.SetPixel(119, 59, kGreen); };
    canvas.paints.clear();
    canvas.Refresh(true);
    ASSERT_FALSE(canvas.paints.empty());
    // How many paints the geometry change causes is left open; just the last one has to have the
    // new size.
    EXPECT_EQ(canvas.paints.back(), (GLIntRect{0, 0, 120, 60}));
    EXPECT_EQ(canvas.Context()->AppliedRect(), (GLIntRect{30, 5, 120, 60}));
    EXPECT_EQ(canvas.Graphics()->RGBAPixel(119, 59), kGreen);
}

TEST(LumoGLRender, EachPendingErrorIsReportedOnceAfterPaint)
{
    ShownCanvas shown;
    RecordingCanvas& canvas = *shown.canvas;
    ASSERT_NE(canvas.Context(), nullptr);
    canvas.painter = [](LumoGLGraphics&) {
        Gl().Enable(0x1234);  // not a capability: GL_INVALID_ENUM
    };
    canvas.errors.clear();
    canvas.Refresh(false);
    EXPECT_EQ(canvas.errors, (std::vector<LumoGLErrorCode>{0x0500}));
    canvas.painter = nullptr;
    canvas.errors.clear();
    // A second frame without the bad call must report nothing, which shows that the first report
    // used the error up.
    canvas.Refresh(false);
    EXPECT_TRUE(canvas.errors.empty());
}

TEST(LumoGLRender, ACanvasLaidOutWithoutErasingIsNeverCleared)
{
    ShownCanvas shown(false, false);
    RecordingCanvas& canvas = *shown.canvas;
    ASSERT_NE(canvas.Context(), nullptr);
    EXPECT_FALSE(canvas.EraseBackgroundGL);
    canvas.painter = [](LumoGLGraphics& g) { g.SetPixel(1, 1, kYellow); };
    canvas.Refresh(true);
    canvas.painter = [](LumoGLGraphics& g) { g.SetPixel(2, 2, kGreen); };
    // The second painter draws (2, 2) alone, so a yellow (1, 1) afterwards can come only from the
    // first frame. Either refresh passes true, and still nothing is wiped.
    canvas.Refresh(true);
    auto g = canvas.Graphics();
    EXPECT_EQ(g->RGBAPixel(1, 1), kYellow) << "the earlier frame is still there";
    EXPECT_EQ(g->RGBAPixel(2, 2), kGreen);
}

TEST(LumoGLRender, HiddenWindowsAndCanvases)
{
    ShownCanvas shown;
    RecordingCanvas& canvas = *shown.canvas;
    ASSERT_NE(canvas.Context(), nullptr);
    canvas.hide();
    canvas.paints.clear();
    // The canvas is hidden but its window is visible, so Paint still runs once, with a rectangle
    // of no height. The real height of 80 must be back in both widget and context when the call
    // returns.
    canvas.Refresh(false);
    ASSERT_EQ(canvas.paints.size(), 1u);
    EXPECT_EQ(canvas.paints[0].Height, 0) << "a hidden canvas paints zero pixels high";
    EXPECT_EQ(canvas.height(), 80);
    EXPECT_EQ(canvas.Context()->Height(), 80) << "the height is back after the call";

    shown.window.hide();
    canvas.paints.clear();
    canvas.Refresh(false);
    // With the window itself hidden, Refresh does not reach Paint at all.
    EXPECT_TRUE(canvas.paints.empty());
}

TEST(LumoGLRender, AnInitHandlerChoosesMultisampling)
{
    ShownCanvas shown(true);
    ASSERT_NE(shown.canvas->Context(), nullptr);
    EXPECT_EQ(shown.canvas->initOptions.Samples, 4);
        shown.canvas->Refresh(false);
    // A multisampled framebuffer is read through Qt, which resolves it first.
    EXPECT_EQ(At(shown.canvas->grabFramebuffer(), 50, 40), qRgb(0, 0, 255));
}

TEST(LumoGLRender, TheBackdropIsDrawnAtItsOwnSizeOrStretched)
{
    ShownCanvas shown;
    RecordingCanvas& canvas = *shown.canvas;
    ASSERT_NE(canvas.Context(), nullptr);
    auto backdrop = Picture::Create(20, 10);
    backdrop->Image().fill(QColor(255, 0, 0));
    canvas.Backdrop = backdrop;
    canvas.Refresh(false);
    auto g = canvas.Graphics();
    // At its own size the 20 × 10 backdrop ends at (19, 9); (25, 5) is to the right of it and (5,
    // 12) below it, so both stay blue.
    EXPECT_EQ(g->RGBAPixel(2, 2), kRed);
    EXPECT_EQ(g->RGBAPixel(19, 9), kRed);
    EXPECT_EQ(g->RGBAPixel(25, 5), kBlue);
    EXPECT_EQ(g->RGBAPixel(5, 12), kBlue);
    canvas.StretchBackdrop = true;
    canvas.Refresh(false);
    g = canvas.Graphics();
    EXPECT_EQ(g->RGBAPixel(99, 79), kRed);
    // Drawing the backdrop must not leave its own drawing colour behind: the object reports opaque
    // black.
    EXPECT_EQ(g->ForeColor(), (LumoGLColor{0, 0, 0, 255}));
}

TEST(LumoGLRender, AWindowContextCoversTheWindow)
{
    QWidget window;
    window.resize(120, 90);
    window.show();
    // The native surface has to be on screen before a context is made for the window and drawn to.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto context = std::make_shared<LumoGLContext>(window);
    EXPECT_EQ(context->ContextKind(), LumoGLContext::Kind::Window);
    EXPECT_EQ(context->Width(), 120);
    context->SetClearColor(kGreen);
    auto g = context->Graphics();
    context->Clear();
    g->SetPixel(119, 89, kYellow);
    EXPECT_EQ(g->RGBAPixel(0, 0), kGreen);
    EXPECT_EQ(g->RGBAPixel(119, 89), kYellow);
}

TEST(LumoGLRender, SeveralPendingErrorsRaiseErrorForEachThenFlush)
{
    ShownCanvas shown;
    RecordingCanvas& canvas = *shown.canvas;
    ASSERT_NE(canvas.Context(), nullptr);
    // Mesa keeps one error flag; the recording GL queues as many as a driver may.
    RecordingGlApi gl;
    gl.QueueError(0x0500);
    gl.QueueError(0x0502);
    canvas.errors.clear();
    canvas.Refresh(false);
    // Both codes arrive in the order they were queued, so the error queue is read until empty
    // within one refresh.
    EXPECT_EQ(canvas.errors, (std::vector<LumoGLErrorCode>{0x0500, 0x0502}));
    const auto log = gl.Log();
    ASSERT_FALSE(log.empty());
    // The flush is the final GL call of the frame, after the error queue has been read.
    EXPECT_EQ(log.back(), "Flush()");
}
