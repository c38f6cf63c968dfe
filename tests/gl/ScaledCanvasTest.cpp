// A canvas on a screen scaled by two: its native window has four device pixels for each of the
// canvas's own, and every drawing call, clip and read-back must cover the whole of it.
#include "gl/GlTestSupport.h"
#include "gl/LumoGLCanvas.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr LumoGLColor kRed{255, 0, 0, 255};
constexpr LumoGLColor kGreen{0, 255, 0, 255};
constexpr LumoGLColor kBlue{0, 0, 255, 255};
// The same three colours as opaque QRgb values, laid out as 0xAARRGGBB, for comparing with pixels
// of a grabbed frame.
constexpr QRgb kShownRed = 0xFFFF0000u;
constexpr QRgb kShownGreen = 0xFF00FF00u;
constexpr QRgb kShownBlue = 0xFF0000FFu;

// Cleared to blue; each redraw paints what the case asks.
class PaintedCanvas : public LumoGLCanvas {
public:
    using LumoGLCanvas::LumoGLCanvas;
    // Stays set after Drawn returns, so a later repaint runs the same painter again. Anything a
    // painter captures must live that long.
    std::function<void(LumoGLGraphics&)> painter;

    // Draws one frame with the painter and returns it as shown, in device pixels.
    QImage Drawn(std::function<void(LumoGLGraphics&)> paint)
    {
        painter = std::move(paint);
        Refresh();
        return grabFramebuffer();
    }

protected:
    // Only the clear colour is set here, so a frame drawn with an empty painter shows nothing but
    // blue.
    void Open() override { Graphics()->Context()->SetClearColor(kBlue); }
    void Paint(LumoGLGraphics& g) override
    {
        if (painter)
            painter(g);
    }
};

// The 100 × 80 canvas of a shown window, opened.
struct ScaledCanvas {
    // The order of the members matters: the canvas is made as a child of the window, and showing
    // needs both. The window deletes the canvas as its child.
    QWidget window;
    PaintedCanvas* canvas = new PaintedCanvas(&window);
    bool opened = ShowCanvasInWindow(window, *canvas);
};

// The size is in the canvas's own pixels; at a scale of two it has to reach all 200 × 160 device
// pixels.
void FillAll(LumoGLGraphics& g)
{
    g.SetForeColor(kRed);
    g.FillRect(0, 0, 100, 80);
}

// Forces the alpha to opaque, so that comparisons look at red, green and blue only.
QRgb At(const QImage& frame, int x, int y) { return frame.pixel(x, y) | 0xFF000000u; }

}  // namespace

// The device coordinates in the other tests assume a ratio of two; at any other ratio their
// expected points would be wrong.
TEST(ScaledCanvas, TheScreenReallyIsScaled)
{
    ScaledCanvas shown;
    ASSERT_TRUE(shown.opened);
    EXPECT_DOUBLE_EQ(shown.canvas->devicePixelRatioF(), 2.0);
    EXPECT_DOUBLE_EQ(shown.canvas->Context()->PixelRatio(), 2.0);
    EXPECT_EQ(shown.canvas->Context()->Width(), 100) << "the library counts the canvas's own pixels";
}

TEST(ScaledCanvas, AFrameCoversEveryDevicePixelAndTheNextOneClearsThemAll)
{
    ScaledCanvas shown;
    ASSERT_TRUE(shown.opened);
    const QImage filled = shown.canvas->Drawn(FillAll);
    ASSERT_EQ(filled.size(), QSize(200, 160));
    // Drawn after the red frame on purpose: a clear that reached only part of the window would
    // leave red behind at some of the points.
    const QImage cleared = shown.canvas->Drawn(nullptr);
    // The corners are the outermost device pixels. The centre (100, 80) is the first pixel outside
    // a 100 × 80 area, so drawing that forgot the scale would miss it.
    const struct {
        int x, y;
        const char* where;
    } points[] = {{0, 0, "top left"}, {199, 0, "top right"}, {0, 159, "bottom left"}, {199, 159, "bottom right"},
                  {100, 80, "centre"}};
    for (const auto& p : points) {
        EXPECT_EQ(At(filled, p.x, p.y), kShownRed) << p.where;
        EXPECT_EQ(At(cleared, p.x, p.y), kShownBlue) << p.where;
    }
}

TEST(ScaledCanvas, ClipsAndPixelsLandWhereTheCanvasPutsThem)
{
    ScaledCanvas shown;
    ASSERT_TRUE(shown.opened);
    const QImage frame = shown.canvas->Drawn([](LumoGLGraphics& g) {
        // Doubled, the clip covers device columns 100 to 199 and rows 80 to 159. The points below
        // lie on its first and last pixels and just outside them.
        const auto corner = g.Clip(50, 40, 50, 40);
        corner->SetForeColor(kGreen);
        corner->FillRect(0, 0, 100, 100);  // cut off at the clip's edges
        g.SetPixel(10, 10, kRed);
    });
    const struct {
        int x, y;
        QRgb shown;
        const char* where;
    } points[] = {{100, 80, kShownGreen, "the clip's top-left device pixel"},
                  {199, 159, kShownGreen, "the clip's bottom-right device pixel"},
                  {99, 80, kShownBlue, "left of the clip"},
                  {100, 79, kShownBlue, "above the clip"},
                  {20, 20, kShownRed, "the pixel at (10, 10), first of its four"},
                  {21, 21, kShownRed, "the pixel at (10, 10), last of its four"},
                  {22, 20, kShownBlue, "right of the pixel"}};
    for (const auto& p : points)
        EXPECT_EQ(At(frame, p.x, p.y), p.shown) << p.where;

    const auto g = shown.canvas->Graphics();
    // Reading back counts in canvas pixels again: (50, 40) is the clip's first pixel, device pixel
    // (100, 80), and (49, 40) is just left of it.
    EXPECT_EQ(g->RGBAPixel(50, 40), kGreen);
    EXPECT_EQ(g->RGBAPixel(99, 79), kGreen);
    EXPECT_EQ(g->RGBAPixel(49, 40), kBlue);
    EXPECT_EQ(g->RGBAPixel(10, 10), kRed);
}

TEST(ScaledCanvas, TheReadBackHasTheCanvasSize)
{
    ScaledCanvas shown;
    ASSERT_TRUE(shown.opened);
    shown.canvas->Drawn([](LumoGLGraphics& g) {
        g.SetForeColor(kRed);
        // The square sits in one corner only, so a picture returned upside down or mirrored would
        // fail the check of (99, 0).
        g.FillRect(90, 0, 10, 10);
    });
    const PicturePtr whole = shown.canvas->GetPicture();
    ASSERT_EQ(whole->Width(), 100);
    ASSERT_EQ(whole->Height(), 80);
    const QImage& image = whole->Image();
    EXPECT_EQ(At(image, 99, 0), kShownRed) << "the top-right corner";
    EXPECT_EQ(At(image, 90, 9), kShownRed);
    EXPECT_EQ(At(image, 89, 0), kShownBlue);
    EXPECT_EQ(At(image, 99, 10), kShownBlue);
    EXPECT_EQ(At(image, 0, 79), kShownBlue);
}
