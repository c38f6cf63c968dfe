// A window's picture of itself given back while nothing of it shows, on a real display: covered
// whole by other windows of the program, or hidden. Covers that leave any of it in sight keep
// it; drawing asked for meanwhile waits, and the window is drawn whole when it shows again.
#include "windowing/CoveredWindowBuffer.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A plain window filled with one colour, counting how often it was drawn.
class Filled : public QWidget {
public:
    explicit Filled(QColor colour, Qt::WindowFlags flags = Qt::Window) : QWidget(nullptr, flags), colour_(colour) {}

    void SetColour(QColor colour)
    {
        colour_ = colour;
        update();
    }
    int Paints() const { return paints_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints_;
        QPainter(this).fillRect(rect(), colour_);
    }

private:
    QColor colour_;
    int paints_ = 0;
};

// The window that is watched, shown where the test's window manager (if any) lets it be.
struct Watched {
    Watched()
    {
        window.resize(300, 200);
        window.move(200, 200);
        buffer = new CoveredWindowBuffer(&window);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    Filled window{Qt::red};
    CoveredWindowBuffer* buffer = nullptr;
};

// Shows a cover exactly where it is put: no window manager places it or frames it, and the
// program's own step aside from a window it would lie over (at each showing) is undone.
void ShowExactly(QWidget& cover, QRect area)
{
    cover.setGeometry(area);
    cover.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&cover));
    cover.setGeometry(area);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cover.geometry() == area; }));
}

std::unique_ptr<Filled> CoverAt(QRect area, Qt::WindowFlags kind = Qt::Window, bool seeThrough = false)
{
    auto cover = std::make_unique<Filled>(Qt::blue, kind | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    cover->setAttribute(Qt::WA_TranslucentBackground, seeThrough);
    ShowExactly(*cover, area);
    return cover;
}

// Whether the screen shows the window's whole area in one colour (a grid of points across it,
// its edges included), as the X server has it.
bool ScreenShowsWhole(const QWidget& window, QColor colour)
{
    const QRect area = window.geometry();
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    if (shown.size() != area.size())
        return false;
    for (int y = 0; y < area.height(); y += (area.height() - 1) / 8)
        for (int x = 0; x < area.width(); x += (area.width() - 1) / 8)
            if (shown.pixelColor(x, y) != colour)
                return false;
    return true;
}

bool HasItsOwnSize(const QWidget& window)
{
    return window.backingStore() && window.backingStore()->size() == window.size();
}

// Lets the event loop handle what is waiting, drawing included.
void HandleWaitingEvents()
{
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

}  // namespace

TEST(CoveredWindowBuffer, CoveredWholeItGivesItsPictureBackAndIsDrawnWholeAgainWhenUncovered)
{
    Watched watched;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenShowsWhole(watched.window, Qt::red); }));
    EXPECT_FALSE(watched.buffer->Released());
    EXPECT_TRUE(HasItsOwnSize(watched.window));

    const QRect over = watched.window.geometry().adjusted(-20, -20, 20, 20);
    auto cover = CoverAt(over);
    EXPECT_TRUE(watched.buffer->Released());
    EXPECT_EQ(watched.window.backingStore()->size(), QSize(1, 1));

    // A change while covered is not drawn, and takes up no picture.
    const int paints = watched.window.Paints();
    watched.window.SetColour(Qt::green);
    HandleWaitingEvents();
    EXPECT_EQ(watched.window.Paints(), paints);
    EXPECT_EQ(watched.window.backingStore()->size(), QSize(1, 1));

    cover->hide();
    EXPECT_FALSE(watched.buffer->Released()) << "taken up again at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenShowsWhole(watched.window, Qt::green); }))
        << "drawn whole, with the change made meanwhile";
    EXPECT_TRUE(HasItsOwnSize(watched.window));

    // Covered again, given back again.
    ShowExactly(*cover, over);
    EXPECT_TRUE(watched.buffer->Released());
    cover.reset();
    EXPECT_FALSE(watched.buffer->Released());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenShowsWhole(watched.window, Qt::green); }));
}

TEST(CoveredWindowBuffer, ItIsGivenBackOnlyWhenNothingOfTheWindowShows)
{
    struct Case {
        const char* what;
        // The covers' places, from the watched window's area.
        std::vector<QRect (*)(QRect)> covers;
        Qt::WindowFlags kind;
        bool seeThrough;
        bool released;
    };
    const std::vector<Case> cases{
        {"exactly over it", {[](QRect a) { return a; }}, Qt::Window, false, true},
        {"two that cover it together",
         {[](QRect a) { return QRect(a.left() - 5, a.top() - 5, a.width() / 2 + 5, a.height() + 10); },
          [](QRect a) { return QRect(a.center().x() - 10, a.top() - 5, a.width() / 2 + 20, a.height() + 10); }},
         Qt::Window,
         false,
         true},
        {"a dialog over it", {[](QRect a) { return a.adjusted(-10, -10, 10, 10); }}, Qt::Dialog, false, true},
        {"one column left in sight", {[](QRect a) { return a.adjusted(1, -10, 10, 10); }}, Qt::Window, false, false},
        {"half of it", {[](QRect a) { return a.adjusted(0, 0, 0, -a.height() / 2); }}, Qt::Window, false, false},
        {"a see-through cover", {[](QRect a) { return a.adjusted(-10, -10, 10, 10); }}, Qt::Window, true, false},
        {"a tool tip over it", {[](QRect a) { return a.adjusted(-10, -10, 10, 10); }}, Qt::ToolTip, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watched watched;
        std::vector<std::unique_ptr<Filled>> covers;
        for (auto place : c.covers)
            covers.push_back(CoverAt(place(watched.window.geometry()), c.kind, c.seeThrough));
        HandleWaitingEvents();
        EXPECT_EQ(watched.buffer->Released(), c.released);
        EXPECT_EQ(HasItsOwnSize(watched.window), !c.released);
    }
}

TEST(CoveredWindowBuffer, HiddenItGivesItsPictureBackAndShownAgainItIsDrawnWhole)
{
    Watched watched;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenShowsWhole(watched.window, Qt::red); }));
    watched.window.hide();
    EXPECT_TRUE(watched.buffer->Released());
    EXPECT_EQ(watched.window.backingStore()->size(), QSize(1, 1));
    watched.window.SetColour(Qt::yellow);

    watched.window.show();
    EXPECT_FALSE(watched.buffer->Released());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&watched.window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenShowsWhole(watched.window, Qt::yellow); }));
    EXPECT_TRUE(HasItsOwnSize(watched.window));
}
