/*
 * Checks which picture the icon canvas draws by reading single pixels back from the result. The
 * tests write solid pictures into a TestBundle or set a desktop icon, with a different colour per
 * source, so the colour found tells which source was used. The first four draw through the static
 * DrawIcon at a given scale; the last two put a real canvas in a window and grab it. The bundle
 * and the desktop icon are set up before anything is drawn.
 */
#include "controls/ApplicationIconCanvas.h"

#include "common/PictureZRQ.h"
#include "common/TestBundle.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The icon drawn at a scale into a white 64 by 64 picture; the colour at its middle.
QRgb DrawnColour(int scale)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter has its own block so that it has finished before the pixel is read.
        QPainter g(&image);
        ApplicationIconCanvas::DrawIcon(g, scale);
    }
    return image.pixel(32, 32);
}

QIcon SolidIcon(const QColor& colour)
{
    // A QIcon does not enlarge its pixmaps, so 128 pixels are enough for a 64 point icon at scale
    // 2 too.
    QPixmap pixmap(128, 128);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Sets the program's own desktop icon for one test.
class DesktopIcon {
public:
    // The old icon is saved before the body replaces it. The window icon belongs to the whole
    // application, so without the destructor it would leak into later tests.
    explicit DesktopIcon(const QIcon& icon) : saved_(QApplication::windowIcon()) { QApplication::setWindowIcon(icon); }
    ~DesktopIcon() { QApplication::setWindowIcon(saved_); }

private:
    QIcon saved_;
};

}  // namespace

TEST(ApplicationIconCanvas, EachScaleShowsItsOwnPicture)
{
    TestBundle bundle;
    bundle.WritePicture(QStringLiteral("picAppIcon.png"), 64, 64, QColor(255, 0, 0));
    bundle.WritePicture(QStringLiteral("picAppIcon@2x.png"), 128, 128, QColor(0, 0, 255));
    EXPECT_EQ(DrawnColour(1), qRgb(255, 0, 0));
    // The target is 64 by 64 pixels at both scales, so blue can come from the @2x file alone.
    EXPECT_EQ(DrawnColour(2), qRgb(0, 0, 255));
}

TEST(ApplicationIconCanvas, WithoutTheTwinTheNormalPictureIsScaledUp)
{
    TestBundle bundle;
    bundle.WritePicture(QStringLiteral("picAppIcon.png"), 64, 64, QColor(255, 0, 0));
    EXPECT_EQ(DrawnColour(2), qRgb(255, 0, 0));
}

TEST(ApplicationIconCanvas, WithoutTheNormalPictureTheDesktopIconIsShown)
{
    TestBundle bundle;
    bundle.WritePicture(QStringLiteral("picAppIcon@2x.png"), 128, 128, QColor(0, 0, 255));  // not enough alone
    DesktopIcon icon(SolidIcon(QColor(0, 160, 0)));
    EXPECT_EQ(DrawnColour(1), qRgb(0, 160, 0));
    EXPECT_EQ(DrawnColour(2), qRgb(0, 160, 0));
}

TEST(ApplicationIconCanvas, WithNoIconAtAllTheCanvasStaysEmpty)
{
    TestBundle bundle;
    // With a null icon and an empty bundle the desktop theme could still supply a picture, hence
    // the skip below.
    DesktopIcon icon{QIcon()};
    if (!QIcon::fromTheme(QApplication::desktopFileName()).isNull())
        GTEST_SKIP() << "the desktop theme has an icon for the program";
    EXPECT_EQ(DrawnColour(1), qRgb(255, 255, 255));
}

TEST(ApplicationIconCanvas, OnScreenItIs64By64AndPaintsTheIcon)
{
    TestBundle bundle;
    bundle.WritePicture(QStringLiteral("picAppIcon.png"), 64, 64, QColor(255, 0, 0));
    QWidget window;
    window.resize(200, 120);
    // The window is the parent and deletes the canvas.
    auto* canvas = new ApplicationIconCanvas(&window);
    canvas->setGeometry(10, 10, 20, 30);  // a layout that gives it another size
    int paints = 0;
    int opens = 0;
    // Both handlers are connected before show(), so signals raised while opening are counted.
    QObject::connect(canvas, &ApplicationIconCanvas::Paint, [&paints](QPainter&) { ++paints; });
    QObject::connect(canvas, &ApplicationIconCanvas::Open, [&opens] { ++opens; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(canvas->size(), QSize(64, 64));
    EXPECT_EQ(opens, 0);  // the canvas handles its opening itself

    const QImage shown = canvas->grab().toImage();
    EXPECT_GT(paints, 0);
    // The mask drops the alpha byte. The point (60, 60) lies outside the 20 by 30 given above, so
    // it also proves the size was restored.
    EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(60, 60) & 0xFFFFFF, 0xFF0000u);
}

TEST(ApplicationIconCanvas, TheBackdropLiesUnderTheIconAndPaintComesLast)
{
    TestBundle bundle;
    // An icon whose right half is see-through.
    QPixmap half(128, 128);
    half.fill(Qt::transparent);
    {
        QPainter p(&half);
        // Columns 0 to 63 of 128 become columns 0 to 31 on the 64 point canvas: x = 8 is icon, x =
        // 56 is see-through.
        p.fillRect(0, 0, 64, 128, QColor(0, 160, 0));
    }
    DesktopIcon icon{QIcon(half)};
    QImage blue(64, 64, QImage::Format_ARGB32);
    blue.fill(QColor(0, 0, 255));
    auto backdrop = std::make_shared<PictureZRQ>(std::make_shared<Picture>(blue), nullptr);

    QWidget window;
    window.resize(120, 120);
    auto* canvas = new ApplicationIconCanvas(&window);
    canvas->move(10, 10);
    canvas->SetBackdropZRQ(backdrop);
    // The square covers 28 to 35 both ways, so the pixel at (32, 32) is inside it.
    QObject::connect(canvas, &ApplicationIconCanvas::Paint,
                     [](QPainter& g) { g.fillRect(28, 28, 8, 8, QColor(255, 0, 0)); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(shown.pixel(8, 50) & 0xFFFFFF, 0x00A000u);   // the icon
    EXPECT_EQ(shown.pixel(56, 50) & 0xFFFFFF, 0x0000FFu);  // the backdrop through the icon
    EXPECT_EQ(shown.pixel(32, 32) & 0xFFFFFF, 0xFF0000u);  // the window's own drawing on top
}
