/*
 * The tests check the banner picture by its pixels and by plain geometry, and the menu bar rule by
 * sizes alone, so most of them need no window. Expected picture sizes are worked out from the same
 * font that BannerPicture draws with, not from fixed numbers, which keeps them valid whatever font
 * is installed. Only the last test shows a real window, because visibility of a child widget
 * depends on its parent.
 */
#include "game/BannerPicture.h"
#include "game/MenuBarVisibility.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The mask drops the alpha byte, so colours compare by red, green and blue only; (0, 150, 0)
// becomes 0x009600. Expected values need the same mask, since qRgb sets alpha to 255.
QRgb At(const PicturePtr& picture, int x, int y)
{
    return picture->Image().pixel(x, y) & 0xFFFFFF;
}

TEST(BannerPicture, SizeIsTheTextsWidthAndLineHeightPlusSix)
{
    const QString text = QStringLiteral("Game Paused. Hit P to resume.");
    for (const std::int32_t size : {14, 24}) {
        // Measuring against an image gives metrics for its resolution, not that of the screen,
        // which can differ.
        QImage probe(1, 1, QImage::Format_ARGB32);
        const QFontMetricsF metrics(BannerPicture::Font(size), &probe);
        // The six pixels are three on each side. The width is cut to whole pixels after they are
        // added, so an advance of 100.7 gives 106, not 107.
        const QSize expected(int(metrics.horizontalAdvance(text) + 6), QFontMetrics(BannerPicture::Font(size), &probe).lineSpacing() + 6);
        EXPECT_EQ(BannerPicture::PictureSize(text, size), expected);
        const PicturePtr picture = BannerPicture::Make(text, size, QColor(0, 0, 150));
        ASSERT_TRUE(picture);
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), expected);
    }
    EXPECT_TRUE(BannerPicture::Font(24).bold());
    EXPECT_EQ(BannerPicture::Font(24).pixelSize(), 24);
}

TEST(BannerPicture, FilledBoxWithNearWhiteTextAndNoPureWhite)
{
    const PicturePtr picture = BannerPicture::Make(QStringLiteral("Level: 1 (First Snow). Hit enter to continue."), 24,
                                                   QColor(0, 150, 0));
    ASSERT_TRUE(picture);
    // The three-pixel frame around the text is the fill colour.
    for (int x = 0; x < picture->Width(); ++x) {
        EXPECT_EQ(At(picture, x, 0), qRgb(0, 150, 0) & 0xFFFFFF);
        EXPECT_EQ(At(picture, x, picture->Height() - 1), qRgb(0, 150, 0) & 0xFFFFFF);
    }
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(picture, x, y), qRgb(0, 150, 0) & 0xFFFFFF);
    int text = 0;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            const QRgb pixel = At(picture, x, y);
            EXPECT_NE(pixel, 0xFFFFFFu) << x << "," << y;
            // Only fully covered pixels have the exact text colour 254, 254, 254; smoothed edges
            // are blends and are not counted. The threshold of 50 just proves that text was drawn.
            text += pixel == (qRgb(254, 254, 254) & 0xFFFFFF);
        }
    EXPECT_GT(text, 50);
}

TEST(BannerPicture, AHugeTextIsCutAtTheWidestPicture)
{
    const QString note(200'000, u'W');
    const PicturePtr picture = BannerPicture::Make(note, 24, QColor(200, 0, 0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), BannerPicture::kMaxWidth);
    EXPECT_FALSE(picture->Image().isNull());
}

// Positions are in scrolled coordinates, so the scroll offset is added to y. For the first banner,
// x is (800 - 300) / 2 = 250 and y is 400 + (600 - 36) / 2 = 682. An odd remainder is dropped:
// (600 - 37) / 2 gives 281.
TEST(BannerPicture, Positions)
{
    EXPECT_EQ(BannerPicture::StatusLinePosition(0), QPoint(1, 1));
    EXPECT_EQ(BannerPicture::StatusLinePosition(400), QPoint(1, 401));
    EXPECT_EQ(BannerPicture::StatusLineTop(-200), -199);
    // Centred on an 800 by 600 view scrolled to 400.
    EXPECT_EQ(BannerPicture::BannerPosition(800, 600, 400, QSize(300, 36)), QPoint(250, 682));
    // Wider than the view: both ends cut off alike.
    EXPECT_EQ(BannerPicture::BannerPosition(800, 600, 0, QSize(1000, 36)), QPoint(-100, 282));
    EXPECT_EQ(BannerPicture::BannerTop(600, 0, 37), 281);
}

// On a full-screen window, reaching the available size in one direction is enough: 1280 wide or
// 999 high hides the bar, while 1279 by 998 misses both by one pixel. The offset of 25 plays no
// part.
TEST(MenuBarVisibility, HiddenOnlyOnAFullScreenWindowAsLargeAsTheScreen)
{
    const QRect available(0, 25, 1280, 999);
    EXPECT_TRUE(MenuBarVisibility::ShouldHide(true, QSize(1280, 600), available));
    EXPECT_TRUE(MenuBarVisibility::ShouldHide(true, QSize(800, 999), available));
    EXPECT_TRUE(MenuBarVisibility::ShouldHide(true, QSize(1400, 1100), available));
    EXPECT_FALSE(MenuBarVisibility::ShouldHide(true, QSize(1279, 998), available));
    EXPECT_FALSE(MenuBarVisibility::ShouldHide(false, QSize(1280, 999), available));
}

TEST(MenuBarVisibility, SetsTheWindowsOwnMenuBar)
{
    QWidget window;
    auto* bar = new QMenuBar(&window);
    // Without this the bar would count as invisible from the start, and the first check would
    // prove nothing.
    window.show();
    MenuBarVisibility::SetVisible(&window, false);
    EXPECT_FALSE(bar->isVisible());
    MenuBarVisibility::SetVisible(&window, true);
    EXPECT_TRUE(bar->isVisible());
    // A null window must be accepted and do nothing; the test passes by not crashing.
    MenuBarVisibility::SetVisible(nullptr, true);
}

}  // namespace
