// The kit on the real clock and the real timer, on a shown window of the test display: a
// control glides to its target over a quarter of a second while its window grows, and the
// screen shows it there afterwards.
#include "AnimationTestSupport.h"

#include "animation/AKMoveTask.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

QColor ScreenPixel(const QWidget& window, QPoint place)
{
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    return shot.pixelColor(place * shot.devicePixelRatio());
}

TEST(AnimationRun, AControlAndItsWindowMoveOnTheRealTimer)
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette background = window.palette();
    background.setColor(QPalette::Window, Qt::white);
    window.setPalette(background);
    window.setGeometry(100, 100, 300, 200);
    QWidget* control = new QWidget(&window);
    control->setAutoFillBackground(true);
    QPalette red = control->palette();
    red.setColor(QPalette::Window, Qt::red);
    control->setPalette(red);
    control->setGeometry(10, 10, 40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(ScreenPixel(window, {30, 30}), QColor(Qt::red));

    GeometryRecorder moves(control);
    auto glide = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(120, 200, 50, 60), 0.25, 3);
    AKCore::Run(glide);
    AKCore::Animate(window, AKCore::CreateRect(100, 100, 260, 340), 0.25, 0);
    ASSERT_EQ(AKCore::Tasks().size(), 2u);
    ASSERT_TRUE(QTest::qWaitFor([] { return AKCore::AnimTimer() == nullptr; }, 5000)) << "the tasks never finished";
    EXPECT_TRUE(AKCore::Tasks().empty());

    EXPECT_EQ(control->geometry(), QRect(200, 120, 60, 50));
    // A window manager tells the window its last size a little after the last step asked for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.geometry() == QRect(100, 100, 340, 260); }, 5000))
        << window.geometry().width() << " x " << window.geometry().height();
    // Frames on the way: moves to places between the start and the target, in order.
    int lastLeft = 10;
    int between = 0;
    for (const QString& event : moves.events) {
        if (!event.startsWith(QLatin1String("move ")))
            continue;
        const int left = event.mid(5).section(QLatin1Char(','), 0, 0).toInt();
        EXPECT_GE(left, lastLeft) << qPrintable(moves.events.join(QLatin1String("; ")));
        lastLeft = left;
        between += (left > 10 && left < 200) ? 1 : 0;
    }
    EXPECT_GE(between, 2) << qPrintable(moves.events.join(QLatin1String("; ")));

    // The window repaints when the server has taken the new geometry: on a loaded machine that
    // can take a while, so wait for the picture rather than for a fixed time.
    (void)QTest::qWaitFor([&] {
        return ScreenPixel(window, {230, 145}) == QColor(Qt::red) && ScreenPixel(window, {30, 30}) == QColor(Qt::white);
    }, 5000);
    EXPECT_EQ(ScreenPixel(window, {230, 145}), QColor(Qt::red)) << "the control is drawn at its target";
    EXPECT_EQ(ScreenPixel(window, {30, 30}), QColor(Qt::white)) << "and no longer where it was";
}

}  // namespace
