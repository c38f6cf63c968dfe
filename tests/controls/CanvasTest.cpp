/*
 * Tests the two drawn controls, the plain canvas and the picture button, by grabbing them and
 * comparing single pixels. Both are wrapped in Probe, so a test sets the backing scale and the
 * activation as plain fields and the next grab draws with them. Pictures are solid colours, one
 * per state or scale, and undrawn places show a known window colour. The button tests also record
 * its signals in order as strings, and set the tick clock themselves to control the time between
 * presses.
 */
#include "controls/ButtonCanvasZRQ.h"
#include "controls/CanvasZRQ.h"

#include "CanvasProbe.h"
#include "PixelTesting.h"
#include "TickClock.h"
#include "common/PictureZRQ.h"
#include "platform/Picture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

PicturePtr Filled(int width, int height, QRgb colour)
{
    PicturePtr picture = Picture::Create(width, height);
    // QColor made from a QRgb ignores the alpha byte, so colours written as 0xC02020 still fill
    // opaque.
    picture->Image().fill(QColor(colour));
    return picture;
}

// The twin has twice the pixels each way for the same size in points: a 10 by 8 pair holds a 10 by
// 8 and a 20 by 16 picture.
std::shared_ptr<PictureZRQ> Pair(int width, int height, QRgb normal, QRgb twin)
{
    return std::make_shared<PictureZRQ>(Filled(width, height, normal), Filled(width * 2, height * 2, twin));
}

// A known window colour where nothing is drawn.
void SetWindowColour(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(0xF0F0F0));
    widget.setPalette(palette);
}

constexpr QRgb kRed = 0xC02020;
constexpr QRgb kBlue = 0x2040C0;
constexpr QRgb kGreen = 0x20A040;
constexpr QRgb kGrey = 0x808080;

class CanvasZRQTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWindowColour(canvas);
        canvas.resize(40, 30);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    }
    // grab() makes the widget paint itself at once, so a changed field such as scale shows in the
    // next shot without an update().
    QImage Shot() { return canvas.grab().toImage(); }
    Probe<CanvasZRQ> canvas;
};

TEST_F(CanvasZRQTest, WithoutABackdropOnlyThePaintHandlerDraws)
{
    int paints = 0;
    // Connected after the window is exposed, so the count of 1 below comes from the shot.
    QObject::connect(&canvas, &CanvasZRQ::Paint, [&](QPainter&) { ++paints; });
    const QImage image = Shot();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(Rgb(image, 5, 5), 0xF0F0F0u);
    Shot();
    EXPECT_EQ(paints, 2);
}

TEST_F(CanvasZRQTest, TheBackdropComesFirstAtTheWindowsScale)
{
    canvas.SetBackdropZRQ(Pair(10, 8, kRed, kBlue));
    QObject::connect(&canvas, &CanvasZRQ::Paint, [](QPainter& g) { g.fillRect(QRect(0, 0, 3, 3), QColor(kGreen)); });
    QImage image = Shot();
    EXPECT_EQ(Rgb(image, 1, 1), kGreen);  // the window's drawing goes over the backdrop
    // A 10 by 8 picture covers columns 0 to 9 and rows 0 to 7: (9, 7) is its last pixel, and (10,
    // 7) and (9, 8) are the first ones outside.
    EXPECT_EQ(Rgb(image, 9, 7), kRed);
    EXPECT_EQ(Rgb(image, 10, 7), 0xF0F0F0u);  // not stretched to the canvas
    EXPECT_EQ(Rgb(image, 9, 8), 0xF0F0F0u);

    canvas.scale = 2;
    image = Shot();
    EXPECT_EQ(Rgb(image, 9, 7), kBlue);  // the twin, at the same size in points
    EXPECT_EQ(Rgb(image, 10, 7), 0xF0F0F0u);
}

TEST_F(CanvasZRQTest, ANormalPictureAloneIsDrawnFromItsScaledTwinAtScale2)
{
    // There is no twin here, so at scale 2 one has to be made from the normal picture. It must
    // still cover 12 by 6 points, with (11, 5) as its last pixel.
    canvas.SetBackdropZRQ(std::make_shared<PictureZRQ>(Filled(12, 6, kRed), nullptr));
    canvas.scale = 2;
    const QImage image = Shot();
    EXPECT_EQ(Rgb(image, 11, 5), kRed);
    EXPECT_EQ(Rgb(image, 12, 5), 0xF0F0F0u);
}

TEST_F(CanvasZRQTest, ABackdropLargerThanTheCanvasIsCutAndNoneRemovesIt)
{
    canvas.SetBackdropZRQ(Pair(100, 100, kRed, kBlue));
    QImage image = Shot();
    EXPECT_EQ(image.width(), 40);
    // The bottom right pixel of the 40 by 30 canvas is still red, so the picture reaches the edge
    // without changing the size of the canvas.
    EXPECT_EQ(Rgb(image, 39, 29), kRed);
    int paints = 0;
    QObject::connect(&canvas, &CanvasZRQ::Paint, [&](QPainter&) { ++paints; });
    canvas.SetBackdropZRQ(nullptr);
    EXPECT_EQ(canvas.BackdropZRQ(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints >= 1; }, 5000));  // setting it repaints
    image = Shot();
    EXPECT_EQ(Rgb(image, 39, 29), 0xF0F0F0u);
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWindowColour(button);
        button.resize(40, 20);
        // Connected before show(), because the button asks for its pictures once and a handler
        // added later could miss it.
        QObject::connect(&button, &ButtonCanvasZRQ::AskForIcons, [this] {
            ++asked;
            // The normal picture alone differs between the scales, red at 1 and blue at 2. Green
            // stands for pressed and grey for disabled or inactive.
            button.Icon = Pair(40, 20, kRed, kBlue);
            button.IconPressed = Pair(40, 20, kGreen, kGreen);
            button.IconDisabled = Pair(40, 20, kGrey, kGrey);
        });
        QObject::connect(&button, &ButtonCanvasZRQ::Action, [this](int x, int y) { events << QStringLiteral("Action %1,%2").arg(x).arg(y); });
        QObject::connect(&button, &ButtonCanvasZRQ::MouseDown, [this](int, int, bool& handled) {
            events << QStringLiteral("MouseDown");
            handled = false;  // answers False: the press goes on all the same
        });
        QObject::connect(&button, &ButtonCanvasZRQ::MouseUp, [this](int, int) { events << QStringLiteral("MouseUp"); });
        QObject::connect(&button, &ButtonCanvasZRQ::MouseDrag, [this](int, int) { events << QStringLiteral("MouseDrag"); });
        QObject::connect(&button, &ButtonCanvasZRQ::DoubleClick, [this](int, int) { events << QStringLiteral("DoubleClick"); });
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        // The tests move the ticks themselves, so the gap between two presses does not depend on
        // how fast the machine runs.
        clock.SetTicks(5000);
    }

    QRgb Centre() { return Rgb(button.grab().toImage(), 20, 10); }
    void Press(QPoint at = {10, 10}) { QTest::mousePress(&button, Qt::LeftButton, {}, at); }
    void Release(QPoint at = {10, 10}) { QTest::mouseRelease(&button, Qt::LeftButton, {}, at); }
    // The event is built by hand so that it carries the left button as held: a move has no button
    // of its own, but lists those that are down.
    void Drag(QPoint to)
    {
        QMouseEvent move(QEvent::MouseMove, to, button.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &move);
    }

    TickClock clock;
    Probe<ButtonCanvasZRQ> button;
    QStringList events;
    int asked = 0;
};

TEST_F(ButtonTest, PicturesFollowThePressAndTheMouse)
{
    EXPECT_EQ(Centre(), kRed);
    EXPECT_EQ(asked, 1);
    Press();
    EXPECT_EQ(Centre(), kGreen);
    // The button is 40 wide, so x = 60 is outside while the mouse is still held. Coming back in
    // before the release restores the pressed picture, and the release then counts as a click.
    Drag({60, 10});
    EXPECT_EQ(Centre(), kRed);  // off the button: normal again
    Drag({30, 5});
    EXPECT_EQ(Centre(), kGreen);
    Release();
    EXPECT_EQ(Centre(), kRed);
    EXPECT_EQ(asked, 1);
    // Action comes after MouseUp and carries the place of the release.
    EXPECT_EQ(events, (QStringList{"MouseDown", "MouseDrag", "MouseDrag", "MouseUp", "Action 10,10"}));

    button.scale = 2;
    EXPECT_EQ(Centre(), kBlue);
    button.active = false;
    EXPECT_EQ(Centre(), kGrey);
    button.active = true;
    button.setEnabled(false);
    // A press on the disabled button must not bring up the green picture.
    Press();
    EXPECT_EQ(Centre(), kGrey);
}

TEST_F(ButtonTest, AReleaseOffTheButtonRaisesNoAction)
{
    Press();
    // One pixel left of the button is already off it, so no Action follows the release.
    Drag({-1, 10});
    Release({-1, 10});
    EXPECT_EQ(events, (QStringList{"MouseDown", "MouseDrag", "MouseUp"}));
    // The far edges still count as over the button.
    events.clear();
    // Moves past the 30 tick limit; otherwise this press would pair with the one above and add a
    // DoubleClick to the list.
    clock.AdvanceTicks(100);
    Press();
    // The pixels of a 40 by 20 button end at (39, 19), so (40, 20) is one past them in both
    // directions and still raises Action.
    Release({40, 20});
    EXPECT_EQ(events, (QStringList{"MouseDown", "MouseUp", "Action 40,20"}));
}

TEST_F(ButtonTest, PressesAtMost30TicksApartPairUpAsDoubleClicks)
{
    struct Case {
        int ticksBefore;
        bool doubleClick;
    };
    // The first press is never a double click; 30 ticks is, 31 is not; a third quick press is
    // not, a fourth is.
    const std::vector<Case> cases{{0, false}, {30, true}, {100, false}, {31, false},
                                  {5, true},  {5, false},  {5, true}};
    // A press that completes a double click does not start the next pair. In the last three cases,
    // 5 ticks apart, the first completes a pair with the press before it, the second starts
    // afresh, and the third completes that new pair.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        clock.AdvanceTicks(cases[i].ticksBefore);
        events.clear();
        Press();
        Release();
        EXPECT_EQ(events.contains(QStringLiteral("DoubleClick")), cases[i].doubleClick) << "press " << i;
        // Action is raised for both presses of a pair, so a double click does not replace it.
        EXPECT_TRUE(events.contains(QStringLiteral("Action 10,10"))) << "press " << i;
    }
}

TEST_F(ButtonTest, WithoutANormalPictureTheButtonStaysBlank)
{
    // A separate button is needed, because the fixture's handler always supplies a normal picture.
    Probe<ButtonCanvasZRQ> blank;
    SetWindowColour(blank);
    blank.resize(40, 20);
    int asks = 0;
    QObject::connect(&blank, &ButtonCanvasZRQ::AskForIcons, [&] {
        ++asks;
        blank.IconPressed = Pair(40, 20, kGreen, kGreen);
        blank.IconDisabled = Pair(40, 20, kGrey, kGrey);
    });
    int paints = 0;
    QObject::connect(&blank, &CanvasZRQ::Paint, [&](QPainter&) { ++paints; });
    blank.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blank));
    EXPECT_EQ(Rgb(blank.grab().toImage(), 20, 10), 0xF0F0F0u);
    QTest::mousePress(&blank, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Rgb(blank.grab().toImage(), 20, 10), 0xF0F0F0u);
    QTest::mouseRelease(&blank, Qt::LeftButton, {}, QPoint(5, 5));
    blank.setEnabled(false);
    EXPECT_EQ(Rgb(blank.grab().toImage(), 20, 10), 0xF0F0F0u);
    // One question is enough even though Icon stayed null: the later paints do not ask again.
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(paints, 0);  // the button's painting raises no Paint
}

}  // namespace
