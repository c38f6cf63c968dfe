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

#include <cstdlib>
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
    window->resize(area.size());
    window->move(area.topLeft());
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

// Whether two windows on the screen stand apart: corners and centres more than a title bar
// apart, across and down.
static bool Apart(const QWidget& a, const QWidget& b)
{
    const auto far = [](QPoint d) {
        return std::abs(d.x()) > WindowPlacement::kApartSlack && std::abs(d.y()) > WindowPlacement::kApartSlack;
    };
    return far(a.geometry().topLeft() - b.geometry().topLeft()) && far(a.geometry().center() - b.geometry().center());
}

TEST(WindowArrangement, AWindowPlacedExactlyOverAnotherStepsAsideAndOthersStay)
{
    const auto first = ShownAt(QRect(200, 200, 300, 200));
    const auto second = ShownAt(QRect(first->pos(), QSize(300, 200)));
    EXPECT_TRUE(Apart(*second, *first));
    EXPECT_GT(second->pos().x(), first->pos().x()) << "down and to the right";
    // Centred over the first, in another size.
    const QPoint centre = QRect(first->pos(), first->size()).center();
    const auto centred = ShownAt(QRect(centre - QPoint(99, 49), QSize(200, 100)));
    EXPECT_TRUE(Apart(*centred, *first));
    EXPECT_TRUE(Apart(*centred, *second));
    // Another place: it stays where it was put.
    const QPoint elsewhere = first->pos() + QPoint(400, 300);
    const auto apart = ShownAt(QRect(elsewhere, QSize(300, 200)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(apart->pos().x() - elsewhere.x()) <= 2; }, 2000))
        << "only a window manager's frame may move it";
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
