// How shown windows stand to each other on a real display: a window placed exactly over another
// steps aside; every plain window shown while the window that keeps behind is on the screen is
// noted for the window manager as one that belongs above it; and a closing window waits until
// what it covered has been drawn again.
#include "windowing/CoveredWindows.h"
#include "windowing/WindowArrangement.h"
#include "windowing/WindowPlacement.h"
#include "platform/WindowStacking.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A plain window filled with one colour.
class Filled : public QWidget {
public:
    explicit Filled(QColor colour, Qt::WindowFlags flags = Qt::Window) : QWidget(nullptr, flags), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

std::unique_ptr<Filled> ShownAt(QRect area, QColor colour = Qt::gray, Qt::WindowFlags flags = Qt::Window)
{
    auto window = std::make_unique<Filled>(colour, flags);
    window->setGeometry(area);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// What the screen shows at a point, as the X server has it.
QColor ScreenAt(QPoint at)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

}  // namespace

TEST(WindowArrangement, AWindowPlacedExactlyOverAnotherStepsAsideAndOthersStay)
{
    const int s = WindowPlacement::kApartStep;
    const auto first = ShownAt(QRect(200, 200, 300, 200));
    const QPoint at = first->geometry().topLeft();
    const auto second = ShownAt(QRect(at, QSize(300, 200)));
    EXPECT_EQ(second->geometry().topLeft(), at + QPoint(s, s));
    // Centred over the first, in another size: one step would centre it over the second.
    const auto centred = ShownAt(QRect(0, 0, 200, 100).translated(first->geometry().center() - QPoint(99, 49)));
    EXPECT_EQ(centred->geometry().center(), first->geometry().center() + QPoint(2 * s, 2 * s));
    // Another place: it stays where it was put.
    const auto apart = ShownAt(QRect(at + QPoint(400, 300), QSize(300, 200)));
    EXPECT_EQ(apart->geometry().topLeft(), at + QPoint(400, 300));
}

TEST(WindowArrangement, PlainWindowsShownWhileTheBehindWindowIsUpAreNotedToStayAboveIt)
{
    const auto before = ShownAt(QRect(100, 100, 200, 150));
    EXPECT_EQ(WindowStacking::KeptAbove(before.get()), 0u) << "nothing keeps behind yet";
    auto behind = std::make_unique<Filled>(Qt::black);
    WindowArrangement::SetKeepsBehind(behind.get(), true);
    behind->setGeometry(0, 0, 640, 480);
    behind->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(behind.get()));
    const unsigned long behindId = behind->winId();
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowStacking::KeptAbove(before.get()) == behindId; }))
        << "a window open before it is noted too";
    EXPECT_EQ(WindowStacking::KeptAbove(behind.get()), 0u);

    const auto later = ShownAt(QRect(300, 300, 200, 150));
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowStacking::KeptAbove(later.get()) == behindId; }));
    // Qt clears the note whenever it shows the window: shown again, it is noted again.
    later->hide();
    later->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(later.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowStacking::KeptAbove(later.get()) == behindId; }));
    // A dialog keeps what Qt gives it (above every window of the program).
    const auto dialog = ShownAt(QRect(500, 100, 200, 150), Qt::gray, Qt::Dialog);
    QTest::qWait(50);
    EXPECT_NE(WindowStacking::KeptAbove(dialog.get()), behindId);

    behind->hide();
    const auto afterwards = ShownAt(QRect(700, 500, 200, 150));
    QTest::qWait(50);
    EXPECT_EQ(WindowStacking::KeptAbove(afterwards.get()), 0u) << "nothing keeps behind any more";
}

TEST(CoveredWindows, AClosedWindowAndItsPopUpsAreDrawnOverBeforeTheCallReturns)
{
    const auto beneath = ShownAt(QRect(100, 100, 500, 400), Qt::red);
    const QPoint middle = beneath->geometry().center();
    const QPoint tipPlace = beneath->geometry().topLeft() + QPoint(420, 340);
    auto cover = ShownAt(QRect(middle - QPoint(100, 60), QSize(200, 120)), Qt::blue);
    // A pop-up of the covering window's (a tool tip: it takes no input from the others).
    const auto tip = ShownAt(QRect(tipPlace - QPoint(20, 10), QSize(40, 20)), Qt::green, Qt::ToolTip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenAt(middle) == QColor(Qt::blue) && ScreenAt(tipPlace) == QColor(Qt::green); }));

    CoveredWindows::CloseAndRedrawBeneath(cover.get());
    // No event is handled between the call and the look at the screen.
    EXPECT_FALSE(cover->isVisible());
    EXPECT_FALSE(tip->isVisible()) << "the pop-up went with it";
    EXPECT_EQ(ScreenAt(middle), QColor(Qt::red));
    EXPECT_EQ(ScreenAt(tipPlace), QColor(Qt::red));

    // Nothing beneath: it returns at once.
    auto alone = ShownAt(QRect(800, 700, 100, 80), Qt::blue);
    QElapsedTimer took;
    took.start();
    CoveredWindows::CloseAndRedrawBeneath(alone.get());
    EXPECT_FALSE(alone->isVisible());
    EXPECT_LT(took.elapsed(), 500);
}
