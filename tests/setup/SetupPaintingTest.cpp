/*
 * Checks what the setup window paints by reading pixels: the face, the page panel with its bevel,
 * the faded application icon behind them and the small step icons. The geometry is tested first
 * through the SetupBackdrop functions alone, then in a drawing made at two scales, and last in a
 * grab of the shown window. Tests with missing pictures use a temporary bundle, and since loaded
 * pictures are kept between uses, those have to be forgotten whenever the bundle changes.
 */
#include "SetupFixture.h"

#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "controls/CanvasZRQ.h"
#include "controls/ControlLook.h"
#include "platform/FolderItemExtension.h"
#include "setup/SetupBackdrop.h"
#include "support/TempDir.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>

namespace {

// What the window shows, at its own pixel size.
QImage WhatIsShown(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor At(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Pixels of the area that differ from the colour.
int Differing(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence the inclusive
    // comparisons: an area with top 0 and height 17 covers rows 0 to 16.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(image, x, y) != colour)
                ++count;
    return count;
}

class SetupPainting : public SetupFixture {
protected:
    ~SetupPainting() override
    {
        // Both the folder and the kept pictures outlast a test, so the folder is reset and the
        // pictures dropped; later tests then load the usual ones again.
        FolderItemExtension::SetBundleFolder(std::nullopt);
        ProjectPictures::ForgetKeptPictures();
    }

    // A bundle whose Resources hold the shipped pictures of the setup window but those named.
    void UseBundleWithout(std::initializer_list<const char*> missing)
    {
        for (const char* name : {"picAppIcon_384x384.png", "picAppIcon_384x384@2x.png", "picSetupActive.png",
                                 "picSetupActive@2x.tiff", "picSetupFinished.png", "picSetupFinished@2x.tiff",
                                 "picSetupFinishedNot.tiff", "picSetupFinishedNot@2x.tiff"}) {
            if (std::find_if(missing.begin(), missing.end(), [name](const char* m) { return qstrcmp(m, name) == 0; }) !=
                missing.end())
                continue;
            QFile shipped(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/") + QLatin1String(name));
            // ASSERT_TRUE leaves only this function, not the test that called it, and does so
            // before the bundle folder is switched.
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << name;
            bundle_.WriteFile(std::filesystem::path("Resources") / name, shipped.readAll());
        }
        bundle_.MakeFolder("bin");
        FolderItemExtension::SetBundleFolder(bundle_.Item());
        // Without this, a picture loaded earlier would still be handed out, and its missing file
        // would go unnoticed.
        ProjectPictures::ForgetKeptPictures();
    }

private:
    TempDir bundle_;
};

}  // namespace

TEST_F(SetupPainting, TheBackdropRectanglesFollowThePagePanel)
{
    const QRect panel(181, 37, 418, 336);
    // The face stops one point short of the window on the right and at the bottom. The panel gives
    // up 5 of its 336 points of height, and the bevel runs one point outside it on each side, so
    // 418 by 331 becomes 420 by 333.
    EXPECT_EQ(SetupBackdrop::FaceRect(QSize(621, 418)), QRect(0, 0, 620, 417));
    EXPECT_EQ(SetupBackdrop::PanelRect(panel), QRect(181, 37, 418, 331));
    EXPECT_EQ(SetupBackdrop::BevelFrame(panel), QRect(180, 36, 420, 333));
    // The icon, 384 points high, is centred: (418 - 384) / 2 = 17. Odd differences drop the half,
    // so 385 gives 0 and 419 gives 17, and a window lower than the icon gives a negative top: (300
    // - 384) / 2 = -42.
    const struct {
        int height;
        int top;
    } tops[] = {{418, 17}, {384, 0}, {385, 0}, {419, 17}, {300, -42}};
    for (const auto& t : tops)
        EXPECT_EQ(SetupBackdrop::IconTop(t.height), t.top) << t.height;
}

// At double resolution the twin picture, twice as large, covers the same 384 points.
TEST_F(SetupPainting, TheFadedIconCoversTheSamePlaceAtEitherScale)
{
    const QRect panel(181, 37, 418, 336);
    QList<QRect> covered;
    for (int scale : {1, 2}) {
        QImage drawing(621, 418, QImage::Format_RGB32);
        drawing.fill(Qt::black);
        QPainter g(&drawing);
        SetupBackdrop::Paint(g, drawing.size(), panel, ControlLook::DarkBevelColor(), scale);
        g.end();
        // Where the icon differs from the face and the panel beneath it.
        QRect icon;
        // The last row is left out because the face does not reach it, and columns from 300 on
        // because the icon ends well before them.
        for (int y = 0; y < drawing.height() - 1; ++y)
            for (int x = 0; x < 300; ++x) {
                const QColor beneath = QRect(181, 37, 418, 331).contains(x, y) ? SetupBackdrop::kPanelColor
                                                                                 : SetupBackdrop::kFaceColor;
                // The bevel's left column and its top and bottom rows are skipped, as they differ
                // from face and panel without being icon. Each remaining pixel that differs widens
                // the rectangle, which ends up as the bounds of the icon.
                if (x != 180 && y != 36 && y != 368 && At(drawing, x, y) != beneath)
                    icon |= QRect(x, y, 1, 1);
            }
        covered.append(icon);
    }
    ASSERT_FALSE(covered[0].isEmpty());
    // The icon spans x -114 to -114 + 384 = 270, so 269 is its last column, and 17 + 384 - 1 = 400
    // its last row. Its left edge is cut off by the drawing and is therefore not compared.
    EXPECT_LE(covered[0].right(), 269);
    EXPECT_GE(covered[0].top(), 17);
    EXPECT_LE(covered[0].bottom(), 400);
    // The two scales use different pictures, so a difference of up to two pixels at the edges is
    // accepted.
    EXPECT_LE(std::abs(covered[1].right() - covered[0].right()), 2);
    EXPECT_LE(std::abs(covered[1].top() - covered[0].top()), 2);
    EXPECT_LE(std::abs(covered[1].bottom() - covered[0].bottom()), 2);
}

TEST_F(SetupPainting, TheWindowPaintsItsFacePanelBevelAndFadedIcon)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    const QImage shown = WhatIsShown(w);
    // All positions below are window points used as pixel positions, which works only if the grab
    // has one pixel per point.
    ASSERT_EQ(shown.size(), QSize(621, 418));
    const QColor face = SetupBackdrop::kFaceColor;
    const QColor panel = SetupBackdrop::kPanelColor;
    const QColor bevel = ControlLook::DarkBevelColor();
    const QColor own = w.palette().color(QPalette::Window);
    // If the window's own colour equalled the face, the checks of the last column and row could
    // not tell whether the face stops before them.
    ASSERT_NE(own, face);
    // The face covers x 0 to 619 and y 0 to 416; the last column and row are the window's own.
    for (const QPoint p : {QPoint(0, 0), QPoint(619, 0), QPoint(300, 416), QPoint(619, 416), QPoint(175, 380)})
        EXPECT_EQ(At(shown, p.x(), p.y()), face) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(620, 0), QPoint(620, 200), QPoint(0, 417), QPoint(400, 417)})
        EXPECT_EQ(At(shown, p.x(), p.y()), own) << p.x() << "," << p.y();
    // The panel, 418 by 331 from (181, 37), where no control stands.
    for (const QPoint p : {QPoint(590, 40), QPoint(598, 367), QPoint(450, 330), QPoint(300, 360)})
        EXPECT_EQ(At(shown, p.x(), p.y()), panel) << p.x() << "," << p.y();
    // The bevel, one point outside the panel: (180, 36) to (599, 368).
    for (const QPoint p : {QPoint(180, 36), QPoint(599, 36), QPoint(180, 368), QPoint(599, 368), QPoint(400, 36),
                           QPoint(400, 368), QPoint(180, 200), QPoint(599, 200)})
        EXPECT_EQ(At(shown, p.x(), p.y()), bevel) << p.x() << "," << p.y();
    // These two points lie just outside the bevel, one row below it and one column to its left.
    // The second is taken at y 12, above the icon's top at 17, so the icon cannot tint it.
    EXPECT_EQ(At(shown, 400, 369), face);
    EXPECT_EQ(At(shown, 179, 12), face);
    // The faded icon, x -114 to 270 and y 17 to 401: over the face and the panel's left part,
    // and nowhere above or below it.
    EXPECT_GT(Differing(shown, QRect(0, 170, 170, 200), face), 1000);
    // This strip lies inside the panel, so it shows that the icon is painted over the panel and
    // not hidden beneath it. 50 of its 10 x 60 = 600 pixels are enough.
    EXPECT_GT(Differing(shown, QRect(182, 300, 10, 60), panel), 50);
    EXPECT_EQ(Differing(shown, QRect(0, 0, 170, 17), face), 0);
    EXPECT_EQ(Differing(shown, QRect(0, 402, 170, 14), face), 0);
    // The strip starts at x 271, just right of the icon, so the panel must have its plain colour
    // there.
    EXPECT_EQ(Differing(shown, QRect(271, 300, 100, 60), panel), 0);
    // The icon is pale: a watermark.
    for (int y = 170; y < 370; y += 7)
        for (int x = 0; x < 170; x += 7)
            EXPECT_GE(qGray(shown.pixel(x, y)), 200) << x << "," << y;
}

TEST_F(SetupPainting, TheStepIconsShowTheirState)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    for (int step = 0; step < 4; ++step) {
        w.ChangePane(step);
        const QImage shown = WhatIsShown(w);
        for (int row = 0; row < 4; ++row) {
            // Rows before the current step are finished, the step's own row is active and later
            // ones are not finished: at step 2, rows 0 and 1, then row 2, then row 3.
            const PicturePtr expected = row < step    ? ProjectPictures::picSetupFinished()
                                        : row == step ? ProjectPictures::picSetupActive()
                                                      : ProjectPictures::picSetupFinishedNot();
            ASSERT_NE(expected, nullptr);
            // The alpha channel is kept here because the check below needs it. A partly
            // transparent pixel would be shown blended with the backdrop and could not be compared
            // directly.
            const QImage icon = expected->Image().convertToFormat(QImage::Format_ARGB32);
            const QPoint origin = PlaceInWindow(w.StepIcon(row)).topLeft();
            // The icon's centre is opaque in each state.
            ASSERT_EQ(qAlpha(icon.pixel(5, 5)), 255);
            EXPECT_EQ(At(shown, origin.x() + 5, origin.y() + 5), QColor(icon.pixel(5, 5)))
                << "step " << step << " row " << row;
        }
    }
}

TEST_F(SetupPainting, AMissingIconPictureCostsOnlyTheWatermark)
{
    const struct {
        std::initializer_list<const char*> missing;
        bool watermark;
    } cases[] = {
        {{"picAppIcon_384x384.png", "picAppIcon_384x384@2x.png"}, false},
        {{"picAppIcon_384x384.png"}, true},
        {{"picAppIcon_384x384@2x.png"}, true},
    };
    for (const auto& c : cases) {
        UseBundleWithout(c.missing);
        // The window is built anew for each case after the bundle has been switched, and replaces
        // the one from the case before.
        wndInitialSetup& w = Build();
        ShowWindow();
        const QImage shown = WhatIsShown(w);
        const QColor face = SetupBackdrop::kFaceColor;
        EXPECT_EQ(At(shown, 0, 0), face);
        EXPECT_EQ(At(shown, 590, 40), SetupBackdrop::kPanelColor);
        EXPECT_EQ(At(shown, 180, 36), ControlLook::DarkBevelColor());
        // The area lies left of the panel and below the last step name, which ends at y 151, so
        // only the watermark can make it differ from the face. The threshold is 1000 of its 170 x
        // 200 = 34000 pixels.
        EXPECT_EQ(Differing(shown, QRect(0, 170, 170, 200), face) > 1000, c.watermark) << *c.missing.begin();
    }
}
