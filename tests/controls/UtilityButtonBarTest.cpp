/*
 * Drives a UtilityButtonBar with synthetic mouse and key events and checks both the pixels it
 * paints and the signals it emits. The fixture hangs the bar in a host widget and installs a
 * hand-moved clock, so double presses depend on ticks the test sets and not on how fast it runs.
 * Tests call Show before they read pixels and Record before the presses whose signals matter.
 * Signals land as text in one shared list, which is cleared between steps.
 */
#include "controls/UtilityButtonBar.h"

#include "CanvasProbe.h"
#include "PixelTesting.h"
#include "TickClock.h"
#include "common/GlobalImages.h"
#include "common/PictureZRQ.h"
#include "common/UniversalExtension.h"
#include "controls/ControlLook.h"
#include "platform/Picture.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBorder = 0xB8B8B8;
constexpr QRgb kGlyph = 0x303030;

std::shared_ptr<PictureZRQ> Glyph(int size)
{
    PicturePtr pic = Picture::Create(size, size);
    pic->Image().fill(QColor(kGlyph));
    return std::make_shared<PictureZRQ>(pic, nullptr);
}

// Rows count from the gradient's own top, not the bar's. The mask removes the 0xFF alpha byte that
// rgb() returns, so the result equals a plain 24-bit number.
QRgb GradientRow(int row, QRgb first, QRgb last)
{
    return UniversalExtension::GradientLineColor(row, 9, QColor(first), QColor(last)).rgb() & 0xFFFFFF;
}

class UtilityButtonBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        bar = new Probe<UtilityButtonBar>;
        bar->setParent(&host);
        clock.SetTicks(5000);
    }

    // The level details sheet's add button: 33 x 23, left and bottom borders, a glyph.
    void MakeAddButton()
    {
        bar->setGeometry(20, 223, 33, 23);
        bar->TextFont = QStringLiteral("SmallSystem");
        bar->IsButton = true;
        bar->HasLeftBorder = true;
        bar->HasBottomBorder = true;
        bar->SetBorderColor(QColor(kBorder));
        // The handler reads the glyph member at each request, so a test that replaces it changes
        // the icon of the next paint. The count shows how often the bar asked.
        QObject::connect(bar, &UtilityButtonBar::ProvideIcons, [this](std::shared_ptr<PictureZRQ>& icon) {
            ++provided;
            icon = glyph;
        });
    }

    // The window shown and active, the bar without the focus (whose ring would lie over the
    // pixels the tests read).
    void Show()
    {
        ASSERT_TRUE(ShowActive(host));
        bar->clearFocus();
    }

    QImage Shot() { return bar->grab().toImage(); }

    // Hands the event straight to the bar and returns after it was handled. Points are in the
    // bar's coordinates and may lie outside it, which lets a drag leave the bar without a real
    // mouse.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, bar->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
    void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void Drag(QPoint to) { Send(QEvent::MouseMove, to, Qt::LeftButton); }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::NoButton); }

    // Call this once per test, as a second call would connect again and double each entry. The
    // MouseDown recorder leaves the bool alone, so recording does not take the press.
    void Record()
    {
        QObject::connect(bar, &UtilityButtonBar::MouseDown, [this](int x, int y, bool&) { Log("MouseDown", x, y); });
        QObject::connect(bar, &UtilityButtonBar::MouseDrag, [this](int x, int y) { Log("MouseDrag", x, y); });
        QObject::connect(bar, &UtilityButtonBar::MouseUp, [this](int x, int y) { Log("MouseUp", x, y); });
        QObject::connect(bar, &UtilityButtonBar::Action, [this](int x, int y) { Log("Action", x, y); });
        QObject::connect(bar, &UtilityButtonBar::DoubleClick, [this](int x, int y) { Log("DoubleClick", x, y); });
        QObject::connect(bar, &UtilityButtonBar::RequestNewPosition, [this](int p) { events << QString::number(p); });
    }
    void Log(const char* what, int x, int y)
    {
        events << QStringLiteral("%1(%2,%3)").arg(QLatin1String(what)).arg(x).arg(y);
    }

    // Members are destroyed in reverse order: the clock stands before the host so that it stays
    // installed until the host and the bar inside it are gone.
    TickClock clock;
    QWidget host;
    Probe<UtilityButtonBar>* bar = nullptr;
    std::shared_ptr<PictureZRQ> glyph = Glyph(9);
    int provided = 0;
    QStringList events;
};

TEST_F(UtilityButtonBarTest, TheAddButtonPaintsItsRowsBordersAndGlyph)
{
    MakeAddButton();
    Show();
    struct Look {
        const char* name;
        QRgb first, last, flat;
    };
    for (const Look& look : {Look{"normal", 0xFEFEFE, 0xF6F6F6, 0xEBEBEB}, Look{"pressed", 0xC5C5C5, 0xC1C1C1, 0xBABABA}}) {
        bar->SetDrawPressed(std::string(look.name) == "pressed");
        const QImage image = Shot();
        // Column 28 misses the left border at 0 and the glyph in columns 12 to 20, so it shows the
        // bare face. Of the 23 rows, 0 to 9 are the gradient, 10 to 21 flat and 22 the border.
        EXPECT_EQ(Rgb(image, 28, 0), look.first) << look.name;
        EXPECT_EQ(Rgb(image, 28, 9), look.last) << look.name;
        for (int row = 1; row < 9; ++row)
            EXPECT_EQ(Rgb(image, 28, row), GradientRow(row, look.first, look.last)) << look.name << " row " << row;
        for (int row = 10; row <= 21; ++row)
            EXPECT_EQ(Rgb(image, 28, row), look.flat) << look.name << " row " << row;
        for (int y = 0; y <= 22; ++y)
            EXPECT_EQ(Rgb(image, 0, y), kBorder) << look.name << " left border at " << y;
        for (int x = 0; x <= 32; ++x)
            EXPECT_EQ(Rgb(image, x, 22), kBorder) << look.name << " bottom border at " << x;
        // The 9 x 9 glyph at ((33 - 9) / 2, (23 - 9) / 2) = (12, 7).
        EXPECT_EQ(Rgb(image, 12, 7), kGlyph) << look.name;
        EXPECT_EQ(Rgb(image, 20, 15), kGlyph) << look.name;
        EXPECT_NE(Rgb(image, 11, 7), kGlyph) << look.name;
        EXPECT_NE(Rgb(image, 21, 16), kGlyph) << look.name;
    }
    EXPECT_GE(provided, 2);  // asked at every paint
}

TEST_F(UtilityButtonBarTest, APressInsideLooksPressedUntilTheMouseLeaves)
{
    MakeAddButton();
    Show();
    Record();
    Press({5, 5});
    EXPECT_EQ(Rgb(Shot(), 28, 15), 0xBABABAu);
    Drag({40, 5});
    EXPECT_EQ(Rgb(Shot(), 28, 15), 0xEBEBEBu);
    Drag({33, 23});  // the far edges count as inside
    EXPECT_EQ(Rgb(Shot(), 28, 15), 0xBABABAu);
    Release({33, 23});
    EXPECT_EQ(Rgb(Shot(), 28, 15), 0xEBEBEBu);
    EXPECT_EQ(events, (QStringList{"MouseDown(5,5)", "MouseDrag(40,5)", "MouseDrag(33,23)", "MouseUp(33,23)",
                                   "Action(33,23)"}));

    events.clear();
    // Sixty ticks put this press beyond the 30-tick double-press span; otherwise DoubleClick would
    // head the list below.
    clock.AdvanceTicks(60);
    Press({5, 5});
    Drag({-1, 5});
    Release({-1, 5});
    EXPECT_EQ(events, (QStringList{"MouseDown(5,5)", "MouseDrag(-1,5)", "MouseUp(-1,5)"}));
}

TEST_F(UtilityButtonBarTest, ATopBorderMovesTheGradientDownOneRow)
{
    MakeAddButton();
    bar->HasTopBorder = true;
    Show();
    const QImage image = Shot();
    EXPECT_EQ(Rgb(image, 28, 0), kBorder);
    // The ten gradient rows now lie at 1 to 10. The flat part gives up the row, running from 11 to
    // 21 instead of 10 to 21.
    EXPECT_EQ(Rgb(image, 28, 1), 0xFEFEFEu);
    EXPECT_EQ(Rgb(image, 28, 10), 0xF6F6F6u);
    EXPECT_EQ(Rgb(image, 28, 11), 0xEBEBEBu);
    EXPECT_EQ(Rgb(image, 28, 21), 0xEBEBEBu);
}

TEST_F(UtilityButtonBarTest, ALowBarHasAOneLineFlatPartOrNone)
{
    struct Case {
        int height;
        bool topBorder;
    };
    Show();
    // The gradient is cut off, not squeezed. Height 11 has one flat row, 10; height 12 with a top
    // border has the gradient at 1 to 10 and row 11 flat; height 10 has no flat row; height 3
    // shows just the first three gradient rows.
    for (const Case& c : {Case{11, false}, Case{12, true}, Case{10, false}, Case{3, false}}) {
        bar->HasTopBorder = c.topBorder;
        bar->SetBorderColor(QColor(kBorder));
        bar->setGeometry(0, 0, 40, c.height);
        const QImage image = Shot();
        const int top = c.topBorder ? 1 : 0;
        for (int row = top; row < c.height; ++row) {
            const QRgb expected = row - top <= 9 ? GradientRow(row - top, 0xFEFEFE, 0xF6F6F6) : 0xEBEBEB;
            EXPECT_EQ(Rgb(image, 20, row), expected) << c.height << " row " << row;
        }
    }
}

TEST_F(UtilityButtonBarTest, ThePopupTriangleStandsLeftOfTheRightEdge)
{
    struct Case {
        int height;
        int mid;
    };
    Show();
    bar->IsPopupButton = true;
    for (const Case& c : {Case{23, 10}, Case{20, 9}}) {
        bar->setGeometry(0, 0, 100, c.height);
        const QImage image = Shot();
        const int ax = 100 - 14;
        // With ax = 86 the first row spans 86 to 92, and each further row loses a pixel on both
        // sides until x = 89 is left. The scan takes one more column on either side, so a triangle
        // that is too wide fails too.
        for (int row = 0; row <= 3; ++row) {
            for (int x = ax - 1; x <= ax + 7; ++x) {
                const bool inside = x >= ax + row && x <= ax + 6 - row;
                EXPECT_EQ(Rgb(image, x, c.mid + row) == 0, inside)
                    << "height " << c.height << " row " << c.mid + row << " x " << x;
            }
        }
        for (int x = ax; x <= ax + 6; ++x) {
            EXPECT_NE(Rgb(image, x, c.mid - 1), 0u) << c.height;
            EXPECT_NE(Rgb(image, x, c.mid + 4), 0u) << c.height;
        }
    }
}

TEST_F(UtilityButtonBarTest, AnIconStandsCentredAloneOrLeftOfItsCaption)
{
    bar->setGeometry(0, 0, 120, 23);
    bar->SetIcon(glyph);
    Show();
    QImage image = Shot();
    EXPECT_EQ(Rgb(image, (120 - 9) / 2, 7), kGlyph);
    EXPECT_NE(Rgb(image, (120 - 9) / 2 - 1, 7), kGlyph);

    bar->SetCaption(QStringLiteral("Levels"));
    bar->SetCaptionAlignment(1);
    image = Shot();
    // With a caption at alignment 1 the glyph moves to columns 8 to 16. The four clear columns 17
    // to 20 follow, and the caption is looked for from 21 on.
    EXPECT_EQ(Rgb(image, 8, 7), kGlyph);
    EXPECT_EQ(Rgb(image, 16, 15), kGlyph);
    EXPECT_NE(Rgb(image, 7, 7), kGlyph);
    // The caption follows 4 pixels after the glyph: nothing dark in between, dark text after.
    EXPECT_GT(Darkest(image, QRect(17, 3, 4, 17)), 0xE0);
    EXPECT_LT(Darkest(image, QRect(21, 3, 60, 17)), 0x60);
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Levels"));
}

TEST_F(UtilityButtonBarTest, ALeftCaptionNeedsMoreThan24PixelsBesideTheBorders)
{
    struct Case {
        int width;
        bool left, right;
        int alignment;
        bool drawn;
    };
    Show();
    bar->SetCaption(QStringLiteral("WWWW"));
    // A light border colour keeps the borders from passing for caption ink in the darkness test
    // below.
    bar->SetBorderColor(QColor(0xF0F0F0));
    // The first three cases all leave exactly 24 pixels, 24 - 0, 25 - 1 and 26 - 2, which is not
    // enough at alignment 1. The fourth has the same 24 pixels at alignment 0 and still draws; the
    // fifth leaves 58.
    for (const Case& c : {Case{24, false, false, 1, false}, Case{25, true, false, 1, false}, Case{26, true, true, 1, false},
                          Case{24, false, false, 0, true}, Case{60, true, true, 1, true}}) {
        bar->HasLeftBorder = c.left;
        bar->HasRightBorder = c.right;
        bar->SetCaptionAlignment(c.alignment);
        bar->setGeometry(0, 0, c.width, 23);
        const bool dark = Darkest(Shot(), QRect(0, 0, c.width, 23)) < 0xC0;
        EXPECT_EQ(dark, c.drawn) << c.width << " " << c.left << c.right << " alignment " << c.alignment;
    }
}

TEST_F(UtilityButtonBarTest, ADisabledOrInactiveBarDimsItsCaptionAndIcon)
{
    bar->setGeometry(0, 0, 120, 23);
    bar->SetCaption(QStringLiteral("Levels"));
    bar->SetIcon(glyph);
    Show();
    const QRect captionBox(21, 2, 90, 19);
    EXPECT_LT(Darkest(Shot(), captionBox), 0x60);
    const QRgb dimmed = GlobalImages::MakeDisabledZRQ(glyph->Pic, false)->Image().pixel(0, 0) & 0xFFFFFF;
    ASSERT_NE(dimmed, kGlyph);
    for (int state = 0; state < 2; ++state) {
        // State 0 is a disabled bar marked active, state 1 an enabled bar marked inactive; both
        // must look the same.
        bar->setEnabled(state != 0);
        bar->active = state == 0;
        const QImage image = Shot();
        EXPECT_EQ(Rgb(image, 10, 10), dimmed) << state;
        EXPECT_GE(Darkest(image, captionBox), qGray(ControlLook::DisabledTextColor().rgb()) - 2) << state;
        EXPECT_EQ(Rgb(image, 60, 16), 0xEBEBEBu) << "the same face as a live bar";
    }
}

TEST_F(UtilityButtonBarTest, ADisabledBarDimsTheIconItHasNowAndNoneWhenItWentAway)
{
    MakeAddButton();
    Show();
    bar->setEnabled(false);
    EXPECT_NE(Rgb(Shot(), 16, 15), kGlyph);
    const QRgb withIcon = Rgb(Shot(), 16, 15);
    // The handler now hands over null, so the next paint must show bare face where the dimmed icon
    // stood.
    glyph = nullptr;
    EXPECT_EQ(Rgb(Shot(), 16, 15), 0xEBEBEBu);
    EXPECT_NE(withIcon, 0xEBEBEBu);

    // Another picture of the same size comes in its place: its own dimmed copy shows.
    glyph = Glyph(9);
    // Same size, other colour: a dimmed copy kept from the first icon would show withIcon here and
    // fail. The assertion below rules out that both copies happen to match.
    glyph->Pic->Image().fill(QColor(0x2040E0));
    const QRgb otherDimmed = GlobalImages::MakeDisabledZRQ(glyph->Pic, false)->Image().pixel(0, 0) & 0xFFFFFF;
    ASSERT_NE(otherDimmed, withIcon);
    EXPECT_EQ(Rgb(Shot(), 16, 15), otherDimmed);
}

TEST_F(UtilityButtonBarTest, APlainBarFollowsADragOnlyWhenItsHolderTakesThePress)
{
    bar->setGeometry(0, 0, 100, 23);
    Show();
    Record();
    Press({5, 5});
    Drag({6, 5});
    Release({6, 5});
    // Nobody set the flag, so the press was not taken and neither the drag nor the release is
    // reported.
    EXPECT_EQ(events, QStringList{"MouseDown(5,5)"});

    events.clear();
    clock.AdvanceTicks(100);
    // A direct connection runs during the emit, so the flag is set when the signal returns. The
    // bar is still no button: MouseUp comes, Action does not.
    QObject::connect(bar, &UtilityButtonBar::MouseDown, [](int, int, bool& handled) { handled = true; });
    Press({5, 5});
    Drag({6, 5});
    Release({6, 5});
    EXPECT_EQ(events, (QStringList{"MouseDown(5,5)", "MouseDrag(6,5)", "MouseUp(6,5)"}));
}

TEST_F(UtilityButtonBarTest, TwoPressesWithin30TicksAreADoublePress)
{
    MakeAddButton();
    Show();
    Record();
    struct Step {
        int ticksLater;
        bool doublePress;
    };
    // The third quick press is an ordinary one again; 31 ticks is too late.
    for (const Step& step : {Step{0, false}, Step{30, true}, Step{10, false}, Step{31, false}, Step{30, true}}) {
        // The presses fall at ticks 5000, 5030, 5040, 5071 and 5101. The one at 5040 follows a
        // double press and starts afresh; 5071 is 31 ticks later, and 5101 pairs with it.
        clock.AdvanceTicks(step.ticksLater);
        events.clear();
        Press({5, 5});
        Release({5, 5});
        const QStringList expected = step.doublePress
                                         ? QStringList{"DoubleClick(5,5)", "MouseDown(5,5)", "MouseUp(5,5)", "Action(5,5)"}
                                         : QStringList{"MouseDown(5,5)", "MouseUp(5,5)", "Action(5,5)"};
        EXPECT_EQ(events, expected) << step.ticksLater;
    }
}

TEST_F(UtilityButtonBarTest, PushActsOnlyForAButtonAndKeepsTheLook)
{
    bar->setGeometry(0, 0, 100, 23);
    Show();
    Record();
    bar->Push();
    EXPECT_TRUE(events.isEmpty());
    bar->IsButton = true;
    bar->Push();
    EXPECT_EQ(events, QStringList{"Action(0,0)"});
    EXPECT_FALSE(bar->LooksPressed());
    EXPECT_EQ(Rgb(Shot(), 50, 15), 0xEBEBEBu);
}

TEST_F(UtilityButtonBarTest, AResizerHandleProposesPositionsThatKeepThePressedPointUnderTheMouse)
{
    struct Case {
        QRect geometry;
        QPoint press;
        QPoint dragTo;  // in the bar's coordinates
        int proposal;   // a new Top for a flat bar, a new Left for a tall one
    };
    Show();
    bar->IsResizerHandle = true;
    Record();
    // The proposal is the bar's place plus the drag distance: 100 + 30 - 2 = 128 for the flat
    // bar's Top, 100 - 10 - 2 = 88 for the tall bar's Left.
    for (const Case& c : {Case{{0, 100, 200, 5}, {50, 2}, {50, 30}, 128}, Case{{100, 0, 5, 200}, {2, 50}, {-10, 50}, 88}}) {
        bar->setGeometry(c.geometry);
        events.clear();
        clock.AdvanceTicks(100);
        Press(c.press);
        Drag(c.dragTo);
        Drag(c.press);  // back where it was: the proposal equals the bar's place, none is made
        Drag(c.dragTo);  // the holder did not move the bar: the same proposal again
        Release(c.dragTo);
        const QString drag = QStringLiteral("MouseDrag(%1,%2)").arg(c.dragTo.x()).arg(c.dragTo.y());
        const QString back = QStringLiteral("MouseDrag(%1,%2)").arg(c.press.x()).arg(c.press.y());
        // mid(1) skips MouseDown. Each proposal comes before the MouseDrag that goes with it, and
        // the drag back to the pressed point adds no number. The last entry is compared with
        // itself, so just its presence is checked.
        EXPECT_EQ(events.mid(1), (QStringList{QString::number(c.proposal), drag, back, QString::number(c.proposal),
                                              drag, events.last()}));
        EXPECT_EQ(bar->geometry(), c.geometry);  // the bar never moves itself
    }
    // During the second press of a double press nothing is proposed.
    clock.AdvanceTicks(10);
    events.clear();
    Press({2, 50});
    Drag({-10, 50});
    EXPECT_EQ(events, (QStringList{"DoubleClick(2,50)", "MouseDown(2,50)", "MouseDrag(-10,50)"}));
}

TEST_F(UtilityButtonBarTest, AButtonIsATabStopPressedWithTheSpaceBar)
{
    // A child of host on the stack: it is destroyed before the host and takes itself out of the
    // host's children, so it is not deleted twice.
    QWidget before(&host);
    before.setFocusPolicy(Qt::StrongFocus);
    before.setGeometry(0, 0, 10, 10);
    MakeAddButton();
    Show();
    Record();
    ASSERT_TRUE(Focus(before));
    QTest::keyClick(&before, Qt::Key_Tab);
    ASSERT_TRUE(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Space);
    EXPECT_EQ(events, QStringList{"Action(0,0)"});
    bar->setAccessibleName(QStringLiteral("Add"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name), QStringLiteral("Add"));
}

}  // namespace
