/*
 * Paints a textured button into images and compares single pixels, so the drawing is tested along
 * with the mouse, keyboard and accessibility behaviour. The button sits on a host window of a
 * plain, distinct colour, and most images are taken of the host, which shows where the button
 * leaves its area unpainted. The first paint fixes the button's height variant, so the order of
 * resizing and grabbing matters. Clicks are recorded as "x,y" strings in the order they arrive.
 */
#include "controls/TexturedButtonZRQ.h"

#include "CanvasProbe.h"
#include "PixelTesting.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Both colours are written without alpha, the form in which the results of Rgb are compared.
constexpr QRgb kOutline = 0x6A6A6A;
constexpr QRgb kBackground = 0x3050A0;

// The leftmost column in the box holding a pixel darker than the body.
int LeftmostDark(const QImage& image, const QRect& box)
{
    // Columns form the outer loop, so the first hit is the leftmost one. An image with no dark
    // pixel gives -1, which fails the lower bounds the tests check.
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 0x80)
                return x;
    return -1;
}

class TexturedButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, QColor(kBackground));
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        host.resize(300, 80);
        // The host owns the button once it is its parent and deletes it, so the fixture needs no
        // cleanup.
        button = new Probe<TexturedButtonZRQ>;
        button->setParent(&host);
        button->setGeometry(10, 10, 120, 23);
        QObject::connect(button, &TexturedButtonZRQ::Action, [this](int x, int y) {
            actions << QStringLiteral("%1,%2").arg(x).arg(y);
        });
    }

    // The window shown and active, the button without the focus (whose ring would lie over the
    // pixels the tests read).
    void Show()
    {
        ASSERT_TRUE(ShowActive(host));
        button->clearFocus();
    }

    // The button's place in the window, with what lies below it.
    QImage Shot() { return host.grab(QRect(10, 10, button->width(), button->height())).toImage(); }

    // Sends the event straight to the button, so it also arrives for points outside it, as it
    // would while the mouse is held. A move names no button of its own; the held buttons are
    // passed separately and are none on release, because they describe the state after the event.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, button->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }

    QWidget host;
    Probe<TexturedButtonZRQ>* button = nullptr;
    QStringList actions;
};

// Heights below 23 get the 19-point variant, the others the 23-point one. The drawing keeps to the
// top: at height 22 rows 19 to 21 show the host, and at height 30 rows 23 to 29 do.
TEST_F(TexturedButtonTest, TheHeightAtTheFirstPaintChoosesTheVariant)
{
    struct Case {
        int height;
        int drawn;
    };
    Show();
    for (const Case& c : {Case{19, 19}, Case{22, 19}, Case{23, 23}, Case{30, 23}}) {
        auto* other = new Probe<TexturedButtonZRQ>;
        other->setParent(&host);
        other->setGeometry(150, 0, 100, c.height);
        other->show();
        // The grab paints the button, and with that settles its variant, so it has to come before
        // IsSmall is read.
        const QImage image = host.grab(QRect(150, 0, 100, 40)).toImage();
        EXPECT_EQ(other->IsSmall(), c.drawn == 19) << c.height;
        EXPECT_EQ(Rgb(image, 50, 0), kOutline) << c.height;
        EXPECT_EQ(Rgb(image, 50, c.drawn - 1), kOutline) << c.height;
        EXPECT_EQ(Rgb(image, 50, 1), 0xFFFFFEu) << c.height;  // the body's highlight row
        EXPECT_NE(Rgb(image, 50, c.drawn - 2), kOutline) << c.height;
        for (int y = c.drawn; y < c.height; ++y)
            EXPECT_EQ(Rgb(image, 50, y), kBackground) << c.height << " row " << y;
        delete other;
    }
    // Made higher after its first paint, the button keeps its variant.
    auto* small = new Probe<TexturedButtonZRQ>;
    small->setParent(&host);
    small->setGeometry(150, 0, 100, 20);
    small->show();
    // Forces the first paint at height 20. Without it the button would first be painted at height
    // 30 and choose the larger variant.
    host.grab();
    small->resize(100, 30);
    const QImage image = host.grab(QRect(150, 0, 100, 30)).toImage();
    EXPECT_TRUE(small->IsSmall());
    // Row 18 is the last of the 19 drawn rows.
    EXPECT_EQ(Rgb(image, 50, 18), kOutline);
    EXPECT_EQ(Rgb(image, 50, 19), kBackground);
}

// The body leaves out the top and bottom outline rows: height 23 gives 21 rows at scale 1 and 42
// at scale 2. The highlight stays one pixel row high at both scales, so the gradient's first
// colour is in row 1 either way.
TEST_F(TexturedButtonTest, TheBodyIsDrawnAtTheBackingScale)
{
    struct Case {
        int height, scale;
        bool pressed;
        QRgb highlight, first, last;
    };
    for (const Case& c : {Case{23, 1, false, 0xFFFFFE, 0xFDFEFD, 0xBBB9B9}, Case{23, 2, false, 0xFFFFFE, 0xFDFEFD, 0xBBB9B9},
                          Case{19, 2, true, 0x565456, 0x7A787A, 0xB2B3B3}, Case{19, 1, true, 0x565456, 0x7A787A, 0xB2B3B3}}) {
        const QImage body = TexturedButtonZRQ::MakeBody(60, c.height, c.scale, c.pressed);
        const int rows = (c.height - 2) * c.scale;
        ASSERT_EQ(body.size(), QSize(60 * c.scale, rows)) << c.height << "@" << c.scale;
        const int mid = 30 * c.scale;
        EXPECT_EQ(Rgb(body, mid, 0), c.highlight) << c.height << "@" << c.scale;
        EXPECT_EQ(Rgb(body, mid, 1), c.first) << c.height << "@" << c.scale;
        EXPECT_EQ(Rgb(body, mid, rows - 1), c.last) << c.height << "@" << c.scale;
        EXPECT_EQ(qAlpha(body.pixel(0, 0)), 0) << "round corner";
        EXPECT_EQ(qAlpha(body.pixel(0, rows / 2)), 255);
        // Half of the 8 points is 4, so the top edge is opaque from there: column 4 at scale 1,
        // column 8 at scale 2.
        EXPECT_EQ(qAlpha(body.pixel(4 * c.scale, 0)), 255) << "the corner oval is 8 points across";
    }
}

// Row 2 at the middle column lies just below the outline and the highlight, where the gradient's
// first colour tells the pressed look from the normal one. Leaving with the mouse held restores
// the normal look and coming back presses it again.
TEST_F(TexturedButtonTest, PressingLooksPressedWhileOverAndActsOnRelease)
{
    Show();
    const QRgb normal = Rgb(Shot(), 60, 2);
    Send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(Rgb(Shot(), 60, 2), 0x7A787Au);
    Send(QEvent::MouseMove, {130, 5}, Qt::LeftButton);
    EXPECT_EQ(Rgb(Shot(), 60, 2), normal);
    Send(QEvent::MouseMove, {119, 5}, Qt::LeftButton);
    EXPECT_EQ(Rgb(Shot(), 60, 2), 0x7A787Au);
    // The button covers columns 0 to 119 and rows 0 to 22, so this point is one past both edges
    // and still acts, while -1 on the other side doesn't.
    Send(QEvent::MouseButtonRelease, {120, 23}, Qt::NoButton);  // the far edges count as over
    EXPECT_EQ(Rgb(Shot(), 60, 2), normal);
    Send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {-1, 5}, Qt::NoButton);
    EXPECT_EQ(actions, QStringList{"120,23"});

    // Changes the look alone and reports no action, whereas Push reports one at 0,0 and leaves the
    // look normal.
    button->SetDrawPressed(true);
    EXPECT_EQ(Rgb(Shot(), 60, 2), 0x7A787Au);
    EXPECT_EQ(actions.size(), 1);
    button->SetDrawPressed(false);
    button->Push();
    EXPECT_EQ(actions, (QStringList{"120,23", "0,0"}));
    EXPECT_EQ(Rgb(Shot(), 60, 2), normal);
}

TEST_F(TexturedButtonTest, TheCaptionIsCentredShortenedOrLeftOut)
{
    Show();
    const QRect captionRows(2, 3, 116, 17);  // inside the outline
    EXPECT_GT(Darkest(Shot(), QRect(8, 3, 104, 17)), 0x80) << "no caption";

    button->SetCaption(QStringLiteral("OK"));
    QImage image = Shot();
    const int left = LeftmostDark(image, captionRows);
    // The middle is column 60, so a short centred caption has to begin a little to the left of it.
    EXPECT_GT(left, 45);
    EXPECT_LT(left, 60);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("OK"));

    button->SetCaption(QStringLiteral("A caption far too long for a button of this width"));
    image = Shot();
    // The caption is inset by 8 points; a glyph may begin one pixel further in, hence the two
    // accepted columns.
    EXPECT_GE(LeftmostDark(image, captionRows), 8);
    EXPECT_LE(LeftmostDark(image, captionRows), 9);
    EXPECT_GT(Darkest(image, QRect(112, 3, 6, 17)), 0x80) << "the caption ends 8 points from the right";

    // The insets of 8 points on both sides use up the whole width of 16.
    button->resize(16, 23);
    EXPECT_GT(Darkest(Shot(), QRect(2, 3, 12, 17)), 0x80) << "no room for a caption";
}

TEST_F(TexturedButtonTest, InADisabledContainerTheCaptionIsGreyWithoutAShadow)
{
    button->SetCaption(QStringLiteral("Send"));
    Show();
    EXPECT_LT(Darkest(Shot(), QRect(8, 3, 104, 17)), 0x30);
    host.setEnabled(false);
    const QImage image = Shot();
    EXPECT_GE(Darkest(image, QRect(8, 3, 104, 17)), 0x5A);
    // Looks for the shadow's exact colour over the caption's area.
    bool shadow = false;
    for (int y = 3; y < 21; ++y)
        for (int x = 8; x < 112; ++x)
            shadow = shadow || Rgb(image, x, y) == 0xDCDCDC;
    EXPECT_FALSE(shadow);
    // Made inactive before the host is enabled again, so the grey in the next image can come only
    // from the inactive window.
    button->active = false;
    host.setEnabled(true);
    EXPECT_GE(Darkest(Shot(), QRect(8, 3, 104, 17)), 0x5A) << "an inactive window's button is grey too";
}

TEST_F(TexturedButtonTest, TheButtonIsATabStopPressedWithTheSpaceBar)
{
    // This widget is created after the button, so Tab reaches the button by wrapping round to the
    // start of the focus chain.
    auto* before = new QWidget(&host);
    before->setFocusPolicy(Qt::StrongFocus);
    before->setGeometry(200, 50, 10, 10);
    button->SetCaption(QStringLiteral("Go"));
    Show();
    ASSERT_TRUE(Focus(*before));
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    // A press by keyboard has no mouse position and reports 0,0, as Push does.
    EXPECT_EQ(actions, QStringList{"0,0"});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QStringLiteral("Go"));
}

}  // namespace
